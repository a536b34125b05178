#pragma once
// Magic orbs: the orbs of the start animation fly onto random tiles of the board, which turn
// into single tiles (a tile without a partner, solved alone).
#include <vector>

#include "Main/View/PlayPopupBase/PlayPowerUpView.h"

namespace Tavorin::Tessaro::Main::View::PlayPopupBase {

class PlayMagicOrbsPowerUpView final : public PlayPowerUpView {
public:
    // The orbs in the start animation are named "Activator" and a number.
    static constexpr const char* ACTIVATOR_PREFIX = "Activator";
    static constexpr int DEFAULT_ACTIVATORS_COUNT = 4;
    static constexpr float FLIGHT_SECONDS = 0.5f;

    Engine::Routine AnimateOnLevelStartCo() override { return PlayStartOnBoardCo(); }

protected:
    void PrepareStep(Engine::GameObject& child) override;
    Engine::Routine StepCo(Game::View::LevelView& levelView, Engine::GameObject& child) override;
    void ApplyThroughLevel(Game::View::LevelView& levelView) override;

private:
    // Turns `count` random tiles (whole pairs) into single tiles; the names of the new ones.
    static std::vector<std::string> TurnIntoSingleTiles(Game::View::LevelView& levelView, int count);

    std::vector<Engine::Ref<Engine::GameObject>> activators_;
};

}  // namespace Tavorin::Tessaro::Main::View::PlayPopupBase
