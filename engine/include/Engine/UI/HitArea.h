#pragma once
// An invisible rectangle that takes touches, centred on its object (plus `center`) and `size`
// world units large in the object's own space, so it turns and scales with the object. UI
// controls in world space use it as their touch area; a full-screen one blocks what lies below.
#include "Engine/Scene/Component.h"
#include "Engine/UI/RaycastTarget.h"

namespace Engine {

class HitArea : public Component, public IRaycastTarget {
public:
    Vector2 center;
    Vector2 size{1, 1};

    bool RaycastHit(Vector2 screenPoint) const override;
};

}  // namespace Engine
