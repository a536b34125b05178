/*
 * Counts the removed keys of a level and publishes the pairs still to go.
 */
#include "Game/Model/Goals/KeyGoal.h"

#include <algorithm>

#include "Game/Model/Levels/Level.h"
#include "Game/Model/Tiles/KeyTile.h"
#include "Game/Model/Tiles/TileKind.h"

namespace Tavorin::Tessaro::Game::Model::Goals {

void KeyGoal::Update(Levels::Level& level) {
    int removedKeys = 0;
    for (const auto* tile : level.allTiles()) {
        if (!tile->removed()) continue;
        if (Tiles::TileAs<const Tiles::KeyTile>(tile) || level.IsConvertedKeyTile(*tile)) ++removedKeys;
    }
    // Half a pair counts for nothing: 3 required and 5 keys removed leave 3 - 5 / 2 = 1.
    SetRemainingCount(std::max(0, requiredCount - removedKeys / 2));
}

}  // namespace Tavorin::Tessaro::Game::Model::Goals
