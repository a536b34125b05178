#pragma once
// Base of components that draw: a sorting layer and order, and what they add to the frame's
// draw list. The draw phase asks every enabled renderer on an active object.
#include <string>

#include "Engine/Rendering/DrawList.h"
#include "Engine/Scene/Component.h"

namespace Engine {

class Renderer : public Component {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    virtual void AppendTo(DrawList& list) const = 0;
};

}  // namespace Engine
