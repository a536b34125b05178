#pragma once
// The popups that frame the game below the popup manager: the start popup (the title screen
// with Play and the social account), the quit popup, the update-required popup and the news.
#include "Engine/Scene/GameObject.h"

namespace Tavorin::Tessaro::Scenes {

class FramePopups {
public:
    static void Build(Engine::GameObject& popupManager);
};

}  // namespace Tavorin::Tessaro::Scenes
