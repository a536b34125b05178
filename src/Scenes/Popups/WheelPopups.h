#pragma once
// The wheel popup below the popup manager: the free wheel in the middle and the gold-rimmed
// premium wheel beside it, each a disc of eight slices under a needle with its spin button, and
// the two icons that switch between them.
#include "Engine/Scene/GameObject.h"

namespace Tavorin::Tessaro::Scenes {

class WheelPopups {
public:
    static void Build(Engine::GameObject& popupManager);
};

}  // namespace Tavorin::Tessaro::Scenes
