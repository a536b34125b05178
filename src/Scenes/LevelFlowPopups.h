#pragma once
// The popups of the level flow below the popup manager: the continue offers, the pause popup
// and the level-event map, each a panel with a title, a reason and a leave button.
#include "Engine/Scene/GameObject.h"

namespace Tavorin::Tessaro::Scenes {

class LevelFlowPopups {
public:
    static void Build(Engine::GameObject& popupManager);
};

}  // namespace Tavorin::Tessaro::Scenes
