#pragma once
// Base of components that draw: a sorting layer and order, and what they add to the frame's
// draw list. The draw phase asks every enabled renderer on an active object.
#include <string>

#include "Engine/Rendering/DrawList.h"
#include "Engine/Scene/Component.h"

namespace Engine {

class Renderer : public Component {
public:
    static constexpr std::uint32_t ENGINE_KIND = EngineKind::RENDERER;
    Renderer() { AddEngineKind(ENGINE_KIND); }

    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    virtual void AppendTo(DrawList& list) const = 0;

protected:
    // Fills what every item of this renderer shares: its object and path, sorting layer and
    // order, depth (the object's world z) and the sorting groups it lies in.
    void FillCommon(DrawItem& item) const;
};

}  // namespace Engine
