/*
 * Turns a game level into the plain tiles the solver searches, and compares the two sides' answers
 * on which tiles are free. Both public functions walk the same filtered list, so position i in
 * that list is also the solver's tile index i. That match holds only while the level's remaining
 * tiles stay as they were when the solver was built, so compare before any tile is played.
 */
#include "SolverBoard.h"

#include "Game/Model/Levels/Layer.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Tiles/BlockingTile.h"
#include "Game/Model/Tiles/IceTile.h"
#include "Game/Model/Tiles/IconTile.h"
#include "Game/Model/Tiles/KeyTile.h"
#include "Game/Model/Tiles/LockTile.h"
#include "Game/Model/Tiles/MultiBlockingTile.h"
#include "Game/Model/Tiles/PairTile.h"
#include "Game/Model/Tiles/SingleTile.h"

namespace Tavorin::Tessaro::Tools::Levels {

namespace Tiles = Game::Model::Tiles;

namespace {

// The tiles the solver plays with, in the level's order: everything remaining that is
// opaque and of a kind that leaves the board by play.
std::vector<const Tiles::Tile*> PlayedTiles(const Game::Model::Levels::Level& level) {
    std::vector<const Tiles::Tile*> result;
    for (const Tiles::Tile* tile : level.remainingTiles()) {
        // Order matters here: the null test on the layer must come before its index is read. Tiles
        // on layer 0 are dropped too.
        if (!tile->layer() || tile->layer()->index == 0 || !tile->opaque()) continue;
        const bool played = dynamic_cast<const Tiles::PairTile*>(tile) || dynamic_cast<const Tiles::SingleTile*>(tile) ||
                            dynamic_cast<const Tiles::LockTile*>(tile) || dynamic_cast<const Tiles::MultiBlockingTile*>(tile);
        if (played) result.push_back(tile);
    }
    return result;
}

}  // namespace

std::vector<SolverTile> SolverTilesFromLevel(const Game::Model::Levels::Level& level) {
    std::vector<SolverTile> tiles;
    for (const Tiles::Tile* tile : PlayedTiles(level)) {
        SolverTile copy;
        copy.name = tile->name;
        copy.layer = tile->layer()->index;
        copy.x = tile->x();
        copy.y = tile->y();
        copy.solves = tile->requiredSolveCount;
        // Keys and ice are looked for only inside this branch, so either one pairs by its icon
        // like a plain icon tile.
        if (const auto* iconTile = dynamic_cast<const Tiles::IconTile*>(tile)) {
            copy.kind = SolverKind::Pair;
            copy.iconNumber = iconTile->iconNumber;
            copy.pairKey = "icon/" + std::to_string(iconTile->iconNumber);
            copy.isKey = dynamic_cast<const Tiles::KeyTile*>(tile) != nullptr;
            // Ice drops the both-sides rule only when both flags are set; with just the left one
            // set, the value is still true.
            if (const auto* ice = dynamic_cast<const Tiles::IceTile*>(tile))
                copy.needsBothSidesOpen = !(ice->isManuallyUnblockedLeft && ice->isManuallyUnblockedRight);
        } else if (dynamic_cast<const Tiles::SingleTile*>(tile)) {
            copy.kind = SolverKind::Single;
        } else if (dynamic_cast<const Tiles::LockTile*>(tile)) {
            copy.kind = SolverKind::Lock;
        } else if (dynamic_cast<const Tiles::MultiBlockingTile*>(tile)) {
            copy.kind = SolverKind::MultiBlocking;
        } else {
            // Booster and viral spawn tiles pair with their own kind only.
            copy.kind = SolverKind::Pair;
            // The prefixes keep the two sorts of key apart: icon 7 gives "icon/7", which no
            // "kind/" key can equal.
            copy.pairKey = "kind/" + tile->shortClassName();
        }
        tiles.push_back(std::move(copy));
    }
    return tiles;
}

std::vector<std::string> FreeRuleDisagreements(const Game::Model::Levels::Level& level, const Solver& solver) {
    std::vector<std::string> result;
    const auto tiles = PlayedTiles(level);
    // Stops at the shorter list, so a difference in length is not itself reported.
    for (std::size_t i = 0; i < tiles.size() && i < solver.tiles().size(); ++i) {
        const Tiles::Tile& tile = *tiles[i];
        const auto* blocking = dynamic_cast<const Tiles::BlockingTile*>(&tile);
        // Blocking tiles are compared by their separate flag, which matches the rule-only answer
        // wanted from the solver.
        const bool gameFree = blocking ? blocking->originalIsAccessible : tile.isAccessible();
        const bool solverFree = solver.IsFreeAtStart(static_cast<int>(i));
        if (gameFree != solverFree)
            result.push_back(tile.name + ": the game says " + (gameFree ? "free" : "not free") + ", the solver " +
                             (solverFree ? "free" : "not free"));
    }
    return result;
}

}  // namespace Tavorin::Tessaro::Tools::Levels
