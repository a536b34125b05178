#pragma once
// The level screen's input blocks: a counter of the blocks held (see InputBlock) with an epoch
// that changes whenever every block is dropped at once, and the rule that also blocks input
// once a timed level's time is over or a moves level has no moves left.
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
class Level;
}

namespace Tavorin::Tessaro::Game::View {

class LevelInputBlocks {
public:
    explicit LevelInputBlocks(const Shared::Model::Log& log) : log_(log) {}

    // The counter is above 0, or a timed level's time is over or a moves level has no moves
    // left (queued bonus moves counted) while bomb mode is off.
    static bool InputBlockedBy(const Model::Levels::Level* level, bool bombModeActive, int inputBlockedCounter,
                               int queuedBonusMovesCount);
    void BlockInput();
    // Below 0 the counter stays at 0 and "UnblockInput called without BlockInput first!" is
    // thrown: an unmatched unblock must never leave the next block without effect.
    void UnblockInput();
    // Gives back a block of that epoch; logs instead of throwing.
    void ReleaseInputBlock(int epoch) noexcept;
    // Every outstanding block is dropped (clear, continue); none taken before gives anything back.
    void DropAll();

    int inputBlockedCounter() const { return inputBlockedCounter_; }
    int inputBlockEpoch() const { return inputBlockEpoch_; }

private:
    const Shared::Model::Log& log_;
    int inputBlockedCounter_ = 0;
    int inputBlockEpoch_ = 0;
};

}  // namespace Tavorin::Tessaro::Game::View
