#pragma once
// Clips everything drawn below its object to its RectTransform's rectangle (scroll views,
// progress bars that reveal a picture). Masks inside masks clip to where both overlap.
#include "Engine/Scene/Component.h"

namespace Engine {

class RectMask : public Component {
public:
    static constexpr std::uint32_t ENGINE_KIND = EngineKind::RECT_MASK;
    RectMask() { AddEngineKind(ENGINE_KIND); }
};

}  // namespace Engine
