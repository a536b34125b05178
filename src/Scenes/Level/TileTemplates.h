#pragma once
// The tile templates "Tiles/<class>", one per tile class the factory makes, each with the view
// of its kind and every child and animator state that view finds by name; and the tiles'
// effect templates, named animations under BaseView::ANIMATIONS_PATH.
#include <string>

#include "Engine/Scene/GameObject.h"

namespace Tavorin::Tessaro::Scenes {

class TileTemplates {
public:
    // Adds the template of every tile class under `tiles`.
    static void AddAll(Engine::GameObject& tiles);
    static void Add(Engine::GameObject& tiles, const std::string& className);
    // The tile-kind controllers on "/Scripts/Controllers/Tiles", with their sounds and effects.
    // The picture a bomb or booster kind shows ("Hammer" -> its hammer).
    static std::string KindPictureOf(const std::string& kind);
    static void AddTileControllers(Engine::GameObject& tilesControllers);
    // Registers the effects the tile views and tile controllers play.
    static void RegisterEffects();
};

}  // namespace Tavorin::Tessaro::Scenes
