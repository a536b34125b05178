/*
 * Reacts to the level's moves by taking one hit when the reason and the matched icon allow it. For
 * pairs it depends on lastSolvedPairTiles, which PairTile::Select fills before it reports the
 * move.
 */
#include "Game/Model/Tiles/MultiBlockingTile.h"

#include "Game/Model/Levels/Level.h"
#include "Game/Model/Tiles/IconTile.h"
#include "Game/Model/Tiles/TileKind.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {

void MultiBlockingTile::OnMove(Levels::MoveReason moveReason) {
    BlockingTile::OnMove(moveReason);
    auto* currentLevel = level();
    if (!currentLevel) return;
    bool hit = moveReason == Levels::MoveReason::SingleTile;
    if (moveReason == Levels::MoveReason::SolvePair && currentLevel->lastSolvedPairTiles) {
        // Index 0 is the tile selected first. Icon 6 hits and icon 7 does not; a pair without
        // icons misses too.
        const auto* selected = Tiles::TileAs<const IconTile>((*currentLevel->lastSolvedPairTiles)[0]);
        hit = selected && selected->iconNumber <= MAX_HITTING_ICON_NUMBER;
    }
    if (!hit) return;
    const auto& log = Shared::Model::Log::Of<MultiBlockingTile>();
    if (!originalIsAccessible) {
        log.Debug(name + " not accessible");
        return;
    }
    Solve(this);
    // Reported as NoMove, which the test above does not count as a hit, so one hit cannot set off
    // another.
    currentLevel->TilesSolved(Levels::MoveReason::NoMove);
    log.Debug(name + " requiredSolveCount=" + std::to_string(requiredSolveCount));
}

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
