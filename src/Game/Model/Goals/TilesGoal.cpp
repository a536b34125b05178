#include "Game/Model/Goals/TilesGoal.h"

#include <algorithm>
#include <stdexcept>

#include "Game/Model/Levels/Level.h"
#include "Game/Model/Tiles/SingleTile.h"
#include "Game/Model/Tiles/TileKind.h"

namespace Tavorin::Tessaro::Game::Model::Goals {

void TilesGoal::Initialize(Levels::Level& /*level*/) {
    if (requiredCount != -1) throw std::invalid_argument("required count must be -1 (auto)");
}

void TilesGoal::Update(Levels::Level& level) {
    // Single tiles do not count; on a board that never held one, every remaining tile does.
    const auto& tiles = level.remainingTiles();
    int remaining = static_cast<int>(tiles.size());
    if (level.HoldsTileKind<Tiles::SingleTile>()) {
        remaining = static_cast<int>(std::count_if(tiles.begin(), tiles.end(), [](const Tiles::Tile* tile) {
            return !Tiles::TileAs<const Tiles::SingleTile>(tile);
        }));
    }
    SetRemainingCount(remaining);
}

}  // namespace Tavorin::Tessaro::Game::Model::Goals
