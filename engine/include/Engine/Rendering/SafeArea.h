#pragma once
// Keeps its RectTransform on the screen's safe area (clear of notches, rounded corners and
// system bars), whatever its anchors say; its parent should cover the whole canvas.
#include "Engine/Scene/Component.h"

namespace Engine {

class SafeArea : public Component {
public:
    static constexpr std::uint32_t ENGINE_KIND = EngineKind::SAFE_AREA;
    SafeArea() { AddEngineKind(ENGINE_KIND); }
};

}  // namespace Engine
