#pragma once
// The settings popup: the music, effects and reminders switches, the profile and the social
// account, the support mail and the privacy policy, the version and the player id.
#include "Engine/Scene/GameObject.h"

namespace Tavorin::Tessaro::Scenes {

class SettingsPopupBuilder {
public:
    static void Build(Engine::GameObject& popupManager);
};

}  // namespace Tavorin::Tessaro::Scenes
