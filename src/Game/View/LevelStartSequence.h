#pragma once
// The level screen's start: it takes the level, deals it, makes every tile's view hidden,
// builds the board up layer by layer, plays the start banner, spawns the first booster pair,
// runs the start effect of a power-up chosen before the level, shows the power-up buttons and
// starts the clock. Input stays blocked until then. A step that fails on a broken level or a
// missing template is logged, the level is cleared and the player handed back to the map.
#include <functional>
#include <memory>
#include <optional>

#include "Engine/Routines/Routine.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
class Level;
}

namespace Tavorin::Tessaro::Game::View {

class LevelView;

class LevelStartSequence {
public:
    using Level = Model::Levels::Level;

    static constexpr float BUILD_UP_LAYER_DURATION = 0.05f;

    explicit LevelStartSequence(LevelView& levelView) : levelView_(levelView) {}

    // Runs on the level view; `coroutineOnLevelStart` runs near the end.
    Engine::Routine StartLevelCo(std::unique_ptr<Level> level, std::optional<Engine::Routine> coroutineOnLevelStart);

private:
    // False when the step threw (logged, the level cleared, the player handed back to the map).
    bool RunStartStep(const char* step, const std::function<void()>& work);
    void AbortStart();
    void InitializeLevel(Level& level);
    void InitializeBackground();
    // Makes every tile's view, hidden, before the build-up shows them layer by layer.
    void AddAllTileViews();
    Engine::Routine AddTileViewsCo();
    Engine::Routine PlayGameStartAnimationCo();

    LevelView& levelView_;
};

}  // namespace Tavorin::Tessaro::Game::View
