/*
 * Move-only guard that pairs one BlockInput with at most one ReleaseInputBlock, passing back the
 * epoch read when the block was taken.
 */
#include "Game/View/InputBlock.h"

#include <utility>

#include "Game/View/LevelView.h"

namespace Tavorin::Tessaro::Game::View {

InputBlock::InputBlock(LevelView& levelView) : levelView_(levelView), epoch_(levelView.inputBlockEpoch()), held_(true) {
    levelView.BlockInput();
}

InputBlock::InputBlock(InputBlock&& other) noexcept
    : levelView_(other.levelView_), epoch_(other.epoch_), held_(std::exchange(other.held_, false)) {}

InputBlock& InputBlock::operator=(InputBlock&& other) noexcept {
    if (this != &other) {
        // The block already held must go back first; overwriting the fields would lose its epoch
        // and leave the view blocked.
        Release();
        levelView_ = other.levelView_;
        epoch_ = other.epoch_;
        held_ = std::exchange(other.held_, false);
    }
    return *this;
}

void InputBlock::Release() noexcept {
    if (!std::exchange(held_, false)) return;
    if (LevelView* view = levelView_.Get()) view->ReleaseInputBlock(epoch_);
}

}  // namespace Tavorin::Tessaro::Game::View
