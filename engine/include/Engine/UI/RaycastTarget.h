#pragma once
// Something the UI raycaster can hit: a component that says whether a screen point lies on it.
#include "Engine/Scene/Vector.h"

namespace Engine {

class IRaycastTarget {
public:
    virtual ~IRaycastTarget() = default;
    virtual bool RaycastHit(Vector2 screenPoint) const = 0;
};

}  // namespace Engine
