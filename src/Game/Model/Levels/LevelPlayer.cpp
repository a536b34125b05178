#include "Game/Model/Levels/LevelPlayer.h"

#include <stdexcept>

#include "Game/Model/Levels/Level.h"
#include "Game/Model/Levels/LevelEvents.h"
#include "Game/Model/Levels/LevelHint.h"
#include "Game/Model/Tiles/BombExplosion.h"
#include "Game/Model/Tiles/PairTile.h"
#include "Game/Model/Tiles/SingleTile.h"

namespace Tavorin::Tessaro::Game::Model::Levels {

LevelPlayer::LevelPlayer(Level& level)
    : level_(level), unsolvable_(LevelEvents::instance().OnUnsolvable.Subscribe([this](Level& unsolvable) {
          if (&unsolvable == &level_) ++unsolvableCount_;
      })) {}

bool LevelPlayer::Tap(Tiles::Tile& tile) {
    if (level_.finished || tile.removed() || tile.solved() || !tile.isAccessible()) return false;
    tile.FlipSelected();
    Settle();
    return true;
}

bool LevelPlayer::PlayPair(Tiles::Tile& first, Tiles::Tile& second) {
    const bool tapped = Tap(first);
    return Tap(second) && tapped;
}

bool LevelPlayer::PlayHint() {
    const auto pair = level_.levelHint().GetBestSolvablePair();
    if (!pair) return false;
    if (level_.selectedTile()) level_.ClearSelectedTile();
    return PlayPair(*(*pair)[0], *(*pair)[1]);
}

std::optional<FinishReason> LevelPlayer::PlayToEnd(int maxPairs) {
    Settle();
    for (int played = 0; !level_.finished && played < maxPairs; ++played) {
        const int unsolvableBefore = unsolvableCount_;
        if (!PlayHint() || unsolvableCount_ > unsolvableBefore) break;
    }
    if (!level_.finished) return std::nullopt;
    return level_.finishReason;
}

bool LevelPlayer::Explode(Tiles::BombExplosion& explosion) {
    if (&explosion.level() != &level_) throw std::invalid_argument("The bomb belongs to another level");
    if (level_.finished) return false;
    explosion.Run();
    Settle();
    return true;
}

void LevelPlayer::Settle() {
    // What the single-tile controller does once its animation ends.
    bool removedAny = true;
    while (removedAny) {
        removedAny = false;
        // A solved single tile has left the remaining tiles but is still on the board.
        for (auto* tile : level_.allTiles().Snapshot()) {
            auto* single = dynamic_cast<Tiles::SingleTile*>(tile);
            if (!single || !single->solved() || single->removed()) continue;
            single->SetRemoved(true);
            level_.TilesSolved(MoveReason::SingleTile);
            if (level_.runningSingleTileSolves > 0) --level_.runningSingleTileSolves;
            removedAny = true;
            break;
        }
    }
    level_.CheckFinished();
}

}  // namespace Tavorin::Tessaro::Game::Model::Levels
