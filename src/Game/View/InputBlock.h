#pragma once
// Holds one block of the level view's input for as long as it lives (or until Release), so
// a routine that throws or is stopped half-way never leaves the board blocked. A block taken
// before the level was cleared or continued is dropped with the others and gives nothing back
// when released afterwards, so it can never unblock the next level.
#include "Engine/Scene/Ref.h"

namespace Tavorin::Tessaro::Game::View {

class LevelView;

class InputBlock {
public:
    InputBlock() = default;
    explicit InputBlock(LevelView& levelView);
    InputBlock(InputBlock&& other) noexcept;
    InputBlock& operator=(InputBlock&& other) noexcept;
    InputBlock(const InputBlock&) = delete;
    InputBlock& operator=(const InputBlock&) = delete;
    ~InputBlock() { Release(); }

    // Gives the block back once; later calls do nothing.
    void Release() noexcept;
    bool held() const { return held_; }

private:
    Engine::Ref<LevelView> levelView_;
    int epoch_ = 0;
    bool held_ = false;
};

}  // namespace Tavorin::Tessaro::Game::View
