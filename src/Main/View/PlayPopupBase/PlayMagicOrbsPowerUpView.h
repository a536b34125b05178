#pragma once
// Magic orbs: the orbs of the start animation become single-tile activators that fly onto
// random pairs of the board, which turn into single tiles (tiles without a partner, solved
// alone) as they land.
#include <vector>

#include "Main/View/PlayPopupBase/PlayPowerUpView.h"

namespace Tavorin::Tessaro::Main::View::PlayPopupBase {

class PlayMagicOrbsPowerUpView final : public PlayPowerUpView {
public:
    // The orbs in the start animation are named "Activator" and a number.
    static constexpr const char* ACTIVATOR_PREFIX = "Activator";
    // The tiles turned without the animation: as many as the animation holds orbs.
    static constexpr int DEFAULT_ACTIVATORS_COUNT = 4;

    Engine::Routine AnimateOnLevelStartCo() override { return PlayStartOnBoardCo(); }

protected:
    void PrepareStep(Engine::GameObject& child) override;
    Engine::Routine StepCo(Game::View::LevelView& levelView, Engine::GameObject& child) override;
    void ApplyThroughLevel(Game::View::LevelView& levelView) override;

private:
    std::vector<Engine::Ref<Engine::GameObject>> orbs_;
};

}  // namespace Tavorin::Tessaro::Main::View::PlayPopupBase
