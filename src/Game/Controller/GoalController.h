#pragma once
// Plays on the board what happens when a goal advances. An uncovered floor tile flies as a
// star from the board into its goal's icon, and only on arrival does it count as collected;
// a key or tiles goal whose count changes refreshes its icon and plays the solve effect.
//
// Each collection is a finishable task of the level view, so the level's finish check waits
// for the stars still in the air.
#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Event.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Scene/Vector.h"
#include "Game/Controller/BaseController.h"

namespace Tavorin::Tessaro::Game::Model::Goals {
class Goal;
}
namespace Tavorin::Tessaro::Game::Model::Tiles {
class FloorTile;
}
namespace Tavorin::Tessaro::Game::View::Tiles {
class TileView;
}

namespace Tavorin::Tessaro::Game::Controller {

class GoalController final : public BaseController {
public:
    using FloorTile = Model::Tiles::FloorTile;
    using Goal = Model::Goals::Goal;

    static constexpr const char* FLOOR_TILE_EXPLOSION_ANIMATION = "FloorTileExplosion";
    static constexpr float FLOOR_TILE_EXPLOSION_DURATION = 1;
    static constexpr float GOAL_0_TURN_DEGREES = -900;
    static constexpr const char* CLEAR_GOAL_PREFIX = "ClearGoal_";

    // Set in the scene: a sound per floor tile goal number, and the goal solve effect.
    std::vector<Engine::AudioClip> goalHudSounds;
    Engine::Ref<Engine::GameObject> solveAnimation;

    // How long a star flies when `running` flights are under way, itself included.
    static float FlightDuration(int running);

    void OnFloorTileSolved(FloorTile& floorTile);
    void OnFloorTileUnsolved(FloorTile& floorTile);
    void OnKeyGoalChanged(Goal& goal);
    void OnTilesGoalChanged(Goal& goal);
    // The star of the floor tile's view flies to `targetPosition` (world space) and is gone.
    Engine::Routine SolveToPositionCo(Engine::Ref<View::Tiles::TileView> floorTileView, Engine::Vector3 targetPosition);

    int runningFloorTileSolvedAnimations() const { return runningFloorTileSolvedAnimations_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Counts one running flight for as long as it lives, so a flight stopped half way (its
    // level cleared or given up) gives its count back too. A flight of an earlier level gives
    // nothing back to the count of the next one, which starts at 0.
    class RunningFlight {
    public:
        explicit RunningFlight(GoalController& owner);
        ~RunningFlight();
        RunningFlight(const RunningFlight&) = delete;
        RunningFlight& operator=(const RunningFlight&) = delete;

    private:
        Engine::Ref<GoalController> owner_;
        int levelCount_;
    };

    Engine::Routine OnFloorTileSolvedCo(FloorTile* floorTile);
    void RefreshGoalView(const char* goalName, bool playSolveAnimation);
    void PlayGoalSound(int goalNumber);

    int runningFloorTileSolvedAnimations_ = 0;
    int levelsLoaded_ = 0;
    Engine::Subscription levelLoaded_;
};

}  // namespace Tavorin::Tessaro::Game::Controller
