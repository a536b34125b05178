#pragma once
// The popups a box on the map opens: the freed booster in its cage, and the gift of three
// power-ups, on the shared popup layouts below the popup manager.
#include "Engine/Scene/GameObject.h"

namespace Tavorin::Tessaro::Scenes {

class UnlockBoxPopups {
public:
    static void Build(Engine::GameObject& popupManager);
};

}  // namespace Tavorin::Tessaro::Scenes
