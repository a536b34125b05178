#pragma once
// The single-tile activator's template, the controllers that fly activators, clear single
// tiles and ripple the board, and the effects they play.
#include "Engine/Scene/GameObject.h"

namespace Tavorin::Tessaro::Scenes {

class AddOnTemplates {
public:
    // The activator template "SingleTileActivator" under the game assets' manager.
    static Engine::GameObject& AddActivator(Engine::GameObject& manager);
    // SingleTilesController and BlastWaveController on "/Scripts/Controllers",
    // SingleTileController on its "Tiles" child.
    static void AddControllers(Engine::GameObject& controllers, Engine::GameObject& tilesControllers);
    // Registers the effects the activators and single tiles play.
    static void RegisterEffects();
};

}  // namespace Tavorin::Tessaro::Scenes
