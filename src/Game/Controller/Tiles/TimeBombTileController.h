#pragma once
// Pays clocks: a clock flies from its tile to the timer, swelling on the way; when it lands
// the timer bumps and the level gets 4 more seconds. A flight belongs to the level it was
// started for and pays nothing into a level that has gone meanwhile.
//
// Its bomb hands clocks out: each hit tile gets its clock at once, and the clock's view flies
// to it from where the bomb landed, one after another.
#include <memory>
#include <string>

#include "Engine/Routines/Routine.h"
#include "Engine/Scene/Ref.h"
#include "Game/Controller/Tiles/BombTileController.h"
#include "Game/View/LevelHandle.h"

namespace Tavorin::Tessaro::Game::View::AddOns {
class TimeAddOnView;
}

namespace Tavorin::Tessaro::Game::Controller::Tiles {

class TimeBombTileController final : public BombTileController {
public:
    static constexpr int TIME_BONUS_SECONDS = 4;
    static constexpr float SOLVE_ANIMATION_DURATION = 3;
    // A clock that has not landed this long after it should have is paid where it is.
    static constexpr float LANDING_TIME_OUT = 3;
    // The clocks handed out start this small and swell to their size on the way.
    static constexpr float HAND_OUT_START_SCALE = 0.5f;

    // Template settings: where clocks fly (the timer when unset) and the effect where one lands.
    Engine::Ref<Engine::GameObject> solveTarget;
    std::string timeIconSolveAnimation;
    float applyDuration = 0.5f;
    float solveDuration = 1.3f;

    // Pays the clock of a time add-on view: a copy of it flies.
    Engine::Routine SolveTimeAddOnCo(Engine::Ref<View::AddOns::TimeAddOnView> timeAddOnView);
    // Pays a clock object (already under the level view).
    Engine::Routine SolveTimeIconCo(Engine::Ref<Engine::GameObject> iconGameObject);

protected:
    Engine::Routine OnExplodeCo(BombTarget bombTarget) override;

private:
    Engine::GameObject* Target() const;
    Engine::Routine HandOutClockCo(Engine::Ref<Engine::GameObject> clock, Engine::Vector3 landing, float delay,
                                   std::shared_ptr<int> flying);
};

}  // namespace Tavorin::Tessaro::Game::Controller::Tiles
