#pragma once
// The booster popups below the popup manager (the overview of the three reels, a booster's
// details, the purchase of its missing cards) and the bomb pictures of the main assets' "Tiles"
// group they show.
#include <string>

#include "Engine/Scene/GameObject.h"

namespace Tavorin::Tessaro::Scenes {

class BoosterPopups {
public:
    static void Build(Engine::GameObject& popupManager);
    // One template per booster, "<booster>BombTile", whose sprite is the booster's bomb.
    static void AddBombTiles(Engine::GameObject& tilesGroup);
};

}  // namespace Tavorin::Tessaro::Scenes
