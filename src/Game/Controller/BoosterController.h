#pragma once
// The level's booster pairs: two tiles of the board become booster tiles of the level's
// booster, each reached by a beam from the booster's slot. Solving the pair arms the
// booster's bomb; once that bomb has ended the next pair comes, until the player's booster
// level is used up (the model's spawner counts).
//
// Input stays blocked while beams fly, and every beam counts as ended however its flight
// ends (landed, cut short, its object gone), so a pair can never leave the board blocked. A
// tile that has no view to fly to is replaced without a beam.
#include <optional>
#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Event.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Tweens/AnimationCurve.h"
#include "Game/Controller/BaseController.h"

namespace Tavorin::Tessaro::Game::Model::Boosters {
class Booster;
}

namespace Tavorin::Tessaro::Game::Model::Levels {
class Level;
}

namespace Tavorin::Tessaro::Game::Model::Tiles {
class Tile;
}

namespace Tavorin::Tessaro::Game::View {
class LevelView;
}

namespace Tavorin::Tessaro::Game::Controller {

class BoosterController final : public BaseController {
public:
    static constexpr const char* BEAM_ARRIVAL_EFFECT = "BoosterBeamTileAppear";
    static constexpr float BEAM_ARRIVAL_DURATION = 2;

    Engine::AudioClip boostersSolveSound;
    Engine::AudioClip boostersDisappearSound;
    // Flight time of one beam; the next beam leaves a third of it later.
    float boosterSpawnDuration = 1.5f;
    Engine::AnimationCurve boosterSpawnAnimationCurve = Engine::AnimationCurve::Linear({{0, 0}, {1, 1}});

    // Spawns one pair, onto the given tiles when set (a tutorial's pair).
    Engine::Routine SpawnNextBoosterPairCo(View::LevelView& levelView,
                                           std::optional<std::vector<Model::Tiles::Tile*>> manualBoosterTargetTiles);
    // The same as a finishable task of the level view, started at once.
    void SpawnNextBoosterPair(View::LevelView& levelView, std::optional<std::vector<Model::Tiles::Tile*>> manualBoosterTargetTiles);
    // The booster's pair was solved: its bomb starts.
    void OnSpawnBomb(Model::Boosters::Booster& booster);
    void PlaySolveSound();
    void PlayDisappearSound();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // Listens to the loaded level's booster, so its solved pairs arm bombs whatever the HUD shows.
    void OnLevelLoaded(Model::Levels::Level& level);

    Engine::Subscription levelLoaded_;
    Engine::Subscription spawnBomb_;
};

}  // namespace Tavorin::Tessaro::Game::Controller
