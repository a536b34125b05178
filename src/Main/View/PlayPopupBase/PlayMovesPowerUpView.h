#pragma once
// Extra moves: one move icon flies from the start animation to the moves counter and adds a
// move when it lands.
#include "Main/View/PlayPopupBase/PlayPowerUpView.h"

namespace Tavorin::Tessaro::Main::View::PlayPopupBase {

class PlayMovesPowerUpView final : public PlayPowerUpView {
public:
    static constexpr int MOVES_COUNT = 1;

    Engine::Routine AnimateOnLevelStartCo() override { return PlayStartOnBoardCo(); }

protected:
    void PrepareStep(Engine::GameObject& child) override;
    Engine::Routine StepCo(Game::View::LevelView& levelView, Engine::GameObject& child) override;
    void ApplyThroughLevel(Game::View::LevelView& levelView) override;
    float holdAnimationSeconds() const override { return 1; }

private:
    Engine::Ref<Engine::GameObject> icon_;
};

}  // namespace Tavorin::Tessaro::Main::View::PlayPopupBase
