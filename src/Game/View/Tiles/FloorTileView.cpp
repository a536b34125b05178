/*
 * Adds a floor tile to its level's floorTilesRevealedCount and plays solveAnimation, at most once
 * per Initialize. Initialize sets the flag that permits this and tries at once; later updates try
 * again.
 */
#include "Game/View/Tiles/FloorTileView.h"

#include "Game/Model/Levels/Level.h"
#include "Game/Model/Tiles/Tile.h"
#include "Game/View/LevelView.h"
#include "Shared/View/SortingLayers.h"

namespace Tavorin::Tessaro::Game::View::Tiles {

void FloorTileView::Initialize(LevelView& levelView, Tile& tile) {
    TileView::Initialize(levelView, tile);
    // Only the newest level of the map pays for revealed floor tiles: replays give nothing.
    giveCoinsOnReveal_ = levelView.isCurrentMapLevelNumberUncapped();
    UpdateRevealCoins();
}

void FloorTileView::PerformUpdate() {
    TileView::PerformUpdate();
    UpdateRevealCoins();
}

void FloorTileView::UpdateRevealCoins() {
    Tile* floor = tile();
    // A covered tile returns with the flag still set, so the reveal stays due for a later update.
    if (!giveCoinsOnReveal_ || !floor || !floor->level() || !floor->isFullyVisible()) return;
    giveCoinsOnReveal_ = false;
    ++floor->level()->floorTilesRevealedCount;
    PlayEffect(solveAnimation, REVEAL_ANIMATION_DURATION, Shared::View::SortingLayers::LEVEL_EFFECTS);
}

}  // namespace Tavorin::Tessaro::Game::View::Tiles
