/*
 * Counts the input blocks held and combines that count with the state of the level to decide
 * whether input is blocked. Blocks nest: two takes need two releases, unless DropAll clears them
 * together and moves the epoch on.
 */
#include "Game/View/LevelInputBlocks.h"

#include <stdexcept>
#include <string>

#include "Game/Model/Levels/Level.h"

namespace Tavorin::Tessaro::Game::View {

using Model::Levels::Mode;

bool LevelInputBlocks::InputBlockedBy(const Model::Levels::Level* level, bool bombModeActive, int inputBlockedCounter,
                                      int queuedBonusMovesCount) {
    if (level) {
        switch (level->mode()) {
            case Mode::Time: return (level->timeOver() && !bombModeActive) || inputBlockedCounter > 0;
            case Mode::Moves:
                // With 0 moves left and 2 bonus moves queued the sum is 2, so only the counter
                // decides; with none queued input is blocked.
                if (level->remainingMovesCount() + queuedBonusMovesCount <= 0 && !bombModeActive) return true;
                return inputBlockedCounter > 0;
            case Mode::Solve: break;
        }
    }
    return inputBlockedCounter > 0;
}

void LevelInputBlocks::BlockInput() {
    ++inputBlockedCounter_;
    log_.Debug("BlockInput new value: " + std::to_string(inputBlockedCounter_));
}

void LevelInputBlocks::UnblockInput() {
    if (inputBlockedCounter_ <= 0) {
        // Kept at 0: a lowered counter would let the next block leave input free.
        inputBlockedCounter_ = 0;
        throw std::logic_error("UnblockInput called without BlockInput first!");
    }
    --inputBlockedCounter_;
    log_.Debug("UnblockInput new value: " + std::to_string(inputBlockedCounter_));
}

void LevelInputBlocks::ReleaseInputBlock(int epoch) noexcept {
    if (epoch != inputBlockEpoch_) return;  // dropped with the others by a clear or continue
    try {
        // The throw of an unmatched unblock must be caught here, because leaving a noexcept
        // function would terminate the program.
        UnblockInput();
    } catch (const std::exception& e) {
        log_.Error(e.what());
    }
}

void LevelInputBlocks::DropAll() {
    inputBlockedCounter_ = 0;
    // A block taken in epoch 0 and released later meets epoch 1 and leaves the newer blocks' count
    // alone.
    ++inputBlockEpoch_;
}

}  // namespace Tavorin::Tessaro::Game::View
