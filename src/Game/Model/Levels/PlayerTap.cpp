/*
 * Answers a tap in a read-only check first, and changes the board only when that answer is
 * Flipped.
 */
#include "Game/Model/Levels/PlayerTap.h"

#include "Game/Model/Levels/Level.h"
#include "Game/Model/Tiles/Tile.h"

namespace Tavorin::Tessaro::Game::Model::Levels {

TapAnswer PlayerTap::Judge(const Level& level, const Tiles::Tile& tile) {
    // The order decides between overlapping cases: a removed tile in a finished level answers
    // LevelFinished, not TileGone.
    if (level.finished) return TapAnswer::LevelFinished;
    if (tile.removed() || tile.solved()) return TapAnswer::TileGone;
    if (!tile.isAccessible()) return TapAnswer::TileBlocked;
    return TapAnswer::Flipped;
}

TapAnswer PlayerTap::Apply(Level& level, Tiles::Tile& tile) {
    const TapAnswer answer = Judge(level, tile);
    if (answer == TapAnswer::Flipped) tile.FlipSelected();
    return answer;
}

}  // namespace Tavorin::Tessaro::Game::Model::Levels
