#include "Game/Model/Goals/TilesGoal.h"

#include <stdexcept>

#include "Game/Model/Levels/Level.h"
#include "Game/Model/Tiles/SingleTile.h"
#include "Game/Model/Tiles/TileKind.h"

namespace Tavorin::Tessaro::Game::Model::Goals {

void TilesGoal::Initialize(Levels::Level& /*level*/) {
    if (requiredCount != -1) throw std::invalid_argument("required count must be -1 (auto)");
}

void TilesGoal::Update(Levels::Level& level) {
    int remaining = 0;
    for (const auto* tile : level.remainingTiles())
        if (!Tiles::TileAs<const Tiles::SingleTile>(tile)) ++remaining;
    SetRemainingCount(remaining);
}

}  // namespace Tavorin::Tessaro::Game::Model::Goals
