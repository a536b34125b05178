#pragma once
// The popups around the social account: connect, its three outcomes and disconnect.
#include "Engine/Scene/GameObject.h"

namespace Tavorin::Tessaro::Scenes {

class ConnectPopups {
public:
    static void Build(Engine::GameObject& popupManager);
};

}  // namespace Tavorin::Tessaro::Scenes
