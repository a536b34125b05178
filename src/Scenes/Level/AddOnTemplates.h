#pragma once
// The add-ons' templates (each with its view and the children it finds by name), the
// single-tile activator's template, the controllers that fly activators, clear single tiles,
// ripple the board and pay moves icons and clocks, and the effects they all play.
#include "Engine/Scene/GameObject.h"

namespace Tavorin::Tessaro::Scenes {

class AddOnTemplates {
public:
    // The add-on templates "AddOns/<add-on class>" under the game assets' manager.
    static void AddAddOns(Engine::GameObject& manager);
    // The activator template "SingleTileActivator" under the game assets' manager.
    static Engine::GameObject& AddActivator(Engine::GameObject& manager);
    // SingleTilesController and BlastWaveController on "/Scripts/Controllers"; the single
    // tile, moves and time controllers on its "Tiles" child.
    static void AddControllers(Engine::GameObject& controllers, Engine::GameObject& tilesControllers);
    // Registers the effects the activators and single tiles play.
    static void RegisterEffects();
};

}  // namespace Tavorin::Tessaro::Scenes
