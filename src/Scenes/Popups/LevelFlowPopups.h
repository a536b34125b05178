#pragma once
// The level flow's stand-in popups below the popup manager: the level-event map, a panel with
// a title, a reason and a leave button.
#include "Engine/Scene/GameObject.h"

namespace Tavorin::Tessaro::Scenes {

class LevelFlowPopups {
public:
    static void Build(Engine::GameObject& popupManager);
};

}  // namespace Tavorin::Tessaro::Scenes
