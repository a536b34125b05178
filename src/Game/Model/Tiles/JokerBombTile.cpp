/*
 * Aims at and removes a single tile. The explosion solves the bomb, takes the one affected tile
 * from the target, solves that through the explosion and then reports to the level. A booster tile
 * leaves its name in the explosion for a following bomb.
 */
#include "Game/Model/Tiles/JokerBombTile.h"

#include <stdexcept>
#include <string>

#include "Game/Model/Levels/Level.h"
#include "Game/Model/Tiles/BombExplosion.h"
#include "Game/Model/Tiles/BoosterTile.h"
#include "Game/Model/Tiles/LockTile.h"
#include "Game/Model/Tiles/MultiBlockingTile.h"
#include "Game/Model/Tiles/TileKind.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {

std::vector<Tile*> JokerBombTile::bombTargetTiles() const {
    std::vector<Tile*> result;
    // Being fully visible is enough: a tile blocked on both sides can be aimed at too.
    for (auto* tile : level()->remainingTiles())
        if (tile->isFullyVisible()) result.push_back(tile);
    return result;
}

void JokerBombTile::Explode(BombExplosion& explosion) {
    const auto& affected = explosion.target().affectedTiles;
    Solve(this);
    // The code below reads the front element, so an empty list must not get past this point.
    if (affected.size() != 1) throw std::logic_error("Not 1 affected tile but " + std::to_string(affected.size()));
    auto& tile = *affected.front();
    if (const auto* booster = Tiles::TileAs<const BoosterTile>(&tile)) explosion.followingBooster = booster->boosterName();
    // A blocking tile goes with this one hit, however many it still needed.
    if (Tiles::TileAs<MultiBlockingTile>(&tile) || Tiles::TileAs<LockTile>(&tile)) tile.requiredSolveCount = 1;
    explosion.SolveTile(tile);
    // NoMove is neither a matched pair nor a single-tile removal, the two reasons that wear down a
    // multi blocking tile.
    level()->TilesSolved(Levels::MoveReason::NoMove);
    explosion.ActivateSingleTiles(1, affected);
}

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
