/*
 * Turns a tap into either a new selection or a solved pair. The earlier selection is read before
 * it is cleared, then both tiles are solved and stored, and the level is told last.
 */
#include "Game/Model/Tiles/PairTile.h"

#include "Game/Model/Levels/Level.h"
#include "Game/Model/Tiles/TileKind.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {

void PairTile::Select() {
    auto* currentLevel = level();
    if (!currentLevel) {
        Tile::Select();
        return;
    }
    auto* previous = currentLevel->selectedTile();
    currentLevel->ClearSelectedTile();
    auto* previousPair = Tiles::TileAs<PairTile>(previous);
    if (!previous || !previous->WillSolve(*this) || !previousPair) {
        Tile::Select();
        return;
    }
    // A negative id means no planned partner. A different planned partner is just logged, and the
    // match still counts.
    if (partnerId >= 0 && partnerId != previous->partnerId) {
        Shared::Model::Log::Of<PairTile>().Debug("Wrong solve: " + ToString() + " with " + previous->ToString());
    }
    previous->Solve(this);
    Solve(this);
    // Stored before TilesSolved because multi blocking tiles read the pair when they handle the
    // move.
    currentLevel->lastSolvedPairTiles = std::array<PairTile*, 2>{previousPair, this};
    currentLevel->TilesSolved(Levels::MoveReason::SolvePair);
}

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
