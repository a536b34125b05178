#pragma once
// Extra time: three clocks leave the start animation 0.3 s apart and fly to the timer, each
// adding 4 seconds when it lands.
#include "Main/View/PlayPopupBase/PlayPowerUpView.h"

namespace Tavorin::Tessaro::Main::View::PlayPopupBase {

class PlayTimePowerUpView final : public PlayPowerUpView {
public:
    static constexpr int TIME_POWER_UPS_COUNT = 3;
    static constexpr float ICONS_APART_SECONDS = 0.3f;

    Engine::Routine AnimateOnLevelStartCo() override { return PlayStartOnBoardCo(); }

protected:
    Engine::Routine StepCo(Game::View::LevelView& levelView, Engine::GameObject& child) override;
    void ApplyThroughLevel(Game::View::LevelView& levelView) override;
};

}  // namespace Tavorin::Tessaro::Main::View::PlayPopupBase
