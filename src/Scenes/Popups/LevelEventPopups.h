#pragma once
// The level event's popups below the popup manager, on the message layout: its introduction.
#include "Engine/Scene/GameObject.h"

namespace Tavorin::Tessaro::Scenes {

class LevelEventPopups {
public:
    static void Build(Engine::GameObject& popupManager);
};

}  // namespace Tavorin::Tessaro::Scenes
