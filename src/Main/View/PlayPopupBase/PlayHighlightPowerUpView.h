#pragma once
// Highlight: dims every tile that is not free yet, also on time levels that do not dim by
// themselves, in a wave running diagonally across the board.
#include "Main/View/PlayPopupBase/PlayPowerUpView.h"

namespace Tavorin::Tessaro::Main::View::PlayPopupBase {

class PlayHighlightPowerUpView final : public PlayPowerUpView {
public:
    Engine::Routine AnimateOnLevelStartCo() override { return PlayStartOnBoardCo(); }

protected:
    Engine::Routine StepCo(Game::View::LevelView& levelView, Engine::GameObject& child) override;
    void ApplyThroughLevel(Game::View::LevelView& levelView) override;
};

}  // namespace Tavorin::Tessaro::Main::View::PlayPopupBase
