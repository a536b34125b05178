#pragma once
// The bomb mode's parts of the level screen in the scene "GameShared": the bottom panel with
// the power-up buttons, the bomb-mode tray and the debug controls, the booster slot's
// container with its template, and the booster beam's arrival effect.
#include "Engine/Scene/GameObject.h"

namespace Tavorin::Tessaro::Scenes {

class BombPanelScenes {
public:
    // Both under the HUD's safe area.
    static void Build(Engine::GameObject& safeArea);
};

}  // namespace Tavorin::Tessaro::Scenes
