#pragma once
// The level event's map popup below the popup manager: the panel with its winding path of 8
// level buttons, two gift boxes and the finish, the fox with its balloons, and the animator
// states of the fox's walks.
#include "Engine/Scene/GameObject.h"

namespace Tavorin::Tessaro::Scenes {

class LevelEventMapPopupBuilder {
public:
    static void Build(Engine::GameObject& popupManager);
};

}  // namespace Tavorin::Tessaro::Scenes
