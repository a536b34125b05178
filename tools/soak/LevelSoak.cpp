/*
 * Plays one level headless with seeded random taps and reports how it ended or what went wrong.
 * Run loads the level scenes into a fresh app, starts the level, then steps frame by frame: it
 * presses or releases the finger, runs the frame and checks the counters, the tile views and the
 * error log. NextTap chooses each point from the state the previous frame left. The settings,
 * models, registered scenes and time scale are shared by the whole process, so Run resets the
 * first two before it starts and puts the scenes and time scale back at its end.
 */
#include "LevelSoak.h"

#include <memory>

#include "Engine/Headless/TestApp.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Services/Services.h"
#include "Engine/Services/SettingsStore.h"
#include "Engine/Time/Time.h"
#include "Engine/UI/EventSystem.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Levels/LevelConfig.h"
#include "Game/Model/Tiles/PairTile.h"
#include "Game/View/Bombs/LevelBottomPanelView.h"
#include "Game/View/LevelView.h"
#include "Game/View/Tiles/TileView.h"
#include "Scenes/Level/LevelScenes.h"
#include "Shared/Model/EnumUtil.h"
#include "Shared/Model/ModelRegistry.h"

#include "LevelScenesAlone.h"

namespace Tavorin::Tessaro::Tools::Soak {

using Game::Model::Levels::Level;
using Game::Model::Tiles::Tile;
using Game::View::LevelView;
using Game::View::Tiles::TileView;

std::string SoakResult::Describe() const {
    // The failure case must come first: finishReason is only sure to be set in a result of Run
    // that has no problems.
    if (!passed()) return level + ": FAILED: " + problems.front();
    return level + ": " + Shared::Model::EnumUtil::Name(*finishReason) + " after " + std::to_string(frames) + " frames, " +
           std::to_string(taps) + " taps";
}

std::vector<std::pair<std::string, int>> LevelSoak::AllLevels() {
    std::vector<std::pair<std::string, int>> levels;
    for (const auto& group : Game::Model::Levels::LevelConfig::FindAllLevelGroups())
        for (int number = 1; number <= Game::Model::Levels::LevelConfig::LevelCount(group); ++number) levels.emplace_back(group, number);
    return levels;
}

namespace {

// Each remaining tile is drawn by exactly one view of the level view.
std::optional<std::string> CheckOneViewPerTile(const LevelView& view, const Level& level) {
    for (const Tile* tile : level.remainingTiles()) {
        int views = 0;
        // Views are matched to tiles by object name among the direct children only, so a view
        // nested deeper or renamed would count as missing. Each comparison adds 0 or 1.
        for (std::size_t i = 0; i < view.GetGameObject().ChildCount(); ++i) views += view.GetGameObject().Child(i).Name() == tile->name;
        if (views != 1) return tile->name + " has " + std::to_string(views) + " views";
    }
    return std::nullopt;
}

}  // namespace

SoakResult LevelSoak::Run(const std::string& group, int number, int frameCap) {
    SoakResult result;
    result.level = group + "/" + std::to_string(number);
    // Every level starts from a fresh player (full energy, no progress), whatever came before.
    Engine::Services::SetSettings(std::make_shared<Engine::MemorySettingsStore>());
    Shared::Model::ModelRegistry::ResetAllForTests();
    std::vector<std::string> errors;
    // The handler writes to errors by reference; errors is declared before the handle and the app,
    // so it is still alive while both are destroyed.
    auto logged = Engine::Services::Log().OnLine().Subscribe([&](const Engine::LogLine& line) {
        if (line.level >= Engine::LogLevel::Error) errors.push_back(line.message);
    });
    Engine::Headless::TestApp app(Engine::ScreenInfo{540, 960, 220});
    LevelView* view = LoadLevelScenesAlone(app);
    if (!view) {
        result.problems.push_back("no level view");
        // This early return has to undo the scene registration itself; the time scale has not been
        // changed yet.
        Engine::SceneManager::UnregisterAllScenes();
        return result;
    }
    // The game's event system hands the taps on the HUD to its buttons, the bomb tray's too.
    Engine::GameObject& events = Engine::GameObject::Create("EventSystem");
    events.AddComponent<Engine::EventSystem>();
    events.AddComponent<Engine::StandaloneInputModule>();
    try {
        view->StartLevel(std::make_unique<Level>(group, number));
    } catch (const std::exception& e) {
        // A level that fails to load leaves a problem behind, which keeps the loop below from
        // running, while the cleanup at the end still takes place.
        result.problems.push_back(std::string("cannot read the level: ") + e.what());
    }
    Engine::Time::SetTimeScale(TIME_SCALE);
    Level* level = nullptr;
    bool fingerDown = false;
    Engine::Vector2 finger;
    for (; result.problems.empty() && result.frames < frameCap; ++result.frames) {
        // A tap takes two frames, down on one and up at the same point on the next. With an
        // interval of 4, a press on frame 4 is released on frame 5 and the next press can come on
        // frame 8. No tap falls on frame 0, as level is still null then.
        if (fingerDown) {
            app.Backend().TouchUp(finger, 0);
            fingerDown = false;
        } else if (level && !level->finished && result.frames % TAP_INTERVAL_FRAMES == 0) {
            finger = NextTap(*view, *level);
            app.Backend().TouchDown(finger, 0);
            fingerDown = true;
            ++result.taps;
        }
        app.RunFrames(1);
        // Read again after every frame, so that the checks and the next tap use the level the view
        // holds now.
        level = view->level();
        if (view->inputBlockedCounter() < 0) result.problems.push_back("input-block counter below 0");
        if (view->runningCoroutinesCount() < 0) result.problems.push_back("finishable-task count below 0");
        if (level && level->pausedCounter < 0) result.problems.push_back("clock pause count below 0");
        // Tiles that appear during an effect get their views by its end: checked once settled.
        if (level && result.frames % 10 == 0 && view->runningCoroutinesCount() == 0)
            if (auto problem = CheckOneViewPerTile(*view, *level)) result.problems.push_back(*problem);
        // Only the first error is reported, since any problem stops the loop before another frame
        // runs.
        if (!errors.empty()) result.problems.push_back("error logged: " + errors.front());
        // Ended once the level finished and its end sequence (1.5 s at most) has run.
        if (level && level->finished && view->runningCoroutinesCount() == 0 && view->coroutineQueueComponent().IsCoroutineQueueEmpty()) {
            result.finishReason = level->finishReason;
            break;
        }
    }
    // Reached without a problem or a finish reason only when the cap ran out. Adding a problem
    // here keeps a result from passing without a reason.
    if (result.problems.empty() && !result.finishReason) {
        // What held the level, for the designer who plays it again with the same seed.
        std::string state = "not ended within " + std::to_string(frameCap) + " frames";
        if (level)
            state += ": " + std::to_string(level->remainingTiles().size()) + " tiles left, " +
                     std::to_string(level->accessibleTiles().size()) + " free, " + std::to_string(level->solvableTiles().size()) +
                     " solvable, " + std::to_string(level->runningSingleTileSolves) + " single solves running, input block " +
                     std::to_string(view->inputBlockedCounter()) + ", tasks " + std::to_string(view->runningCoroutinesCount());
        result.problems.push_back(state);
    }
    Engine::Time::SetTimeScale(1);
    Engine::Destroy(&events);
    Engine::SceneManager::UnregisterAllScenes();
    return result;
}

Engine::Vector2 LevelSoak::NextTap(const LevelView& view, const Level& level) {
    const auto& remaining = level.remainingTiles();
    std::uniform_int_distribution<int> kind(0, 9);
    // One roll decides the kind of tap: 0 to 2 a random point, 3 to 6 a random tile, 7 to 9 the
    // selected tile's partner. While a bomb is aimed, 0 to 3 go to the activate button first, and
    // fall back to the usual split if it isn't showing. The generator carries on from one Run to
    // the next, so a level's taps depend on the seed and on the levels this object played before.
    const int roll = kind(random_);
    const Tile* target = nullptr;
    // While a bomb is aimed, the player throws it now and then (the tray's activate button);
    // the other taps re-aim it.
    if (view.bombModeActive() && roll < 4)
        if (auto* panel = Game::View::Bombs::LevelBottomPanelView::instance())
            if (auto* activate = panel->GetGameObject().Find("Content/BombMode/NormalContent/ActivateButton"); activate && activate->ActiveInHierarchy())
                return Engine::Camera::Main()->WorldToScreen(activate->GetTransform().Position());
    if (roll < 3 || remaining.empty()) {
        // A point anywhere on the screen.
        std::uniform_real_distribution<float> x(0, 540), y(0, 960);
        // The ranges match the 540 by 960 screen that Run sets up.
        return {x(random_), y(random_)};
    }
    if (roll < 7 || !level.selectedTile()) {
        // Picks from all remaining tiles, not just the accessible ones, so blocked tiles get
        // tapped too. The list is not empty here, which keeps size() - 1 from wrapping around.
        std::uniform_int_distribution<std::size_t> pick(0, remaining.size() - 1);
        target = remaining[pick(random_)];
    } else {
        // The selected tile's partner, when one is free: the player who sees the pair.
        const auto* selected = dynamic_cast<const Game::Model::Tiles::PairTile*>(level.selectedTile());
        for (const Tile* tile : level.accessibleTiles()) {
            const auto* pair = dynamic_cast<const Game::Model::Tiles::PairTile*>(tile);
            // A selected tile that is not a PairTile casts to null and matches nothing. If several
            // tiles share the pair id, the last one in the list is taken.
            if (pair && selected && pair != selected && pair->pairId() == selected->pairId()) target = tile;
        }
        // Without a free partner the tap lands on the selected tile itself.
        if (!target) target = level.selectedTile();
    }
    const TileView* tileView = TileView::FindByTile(*target);
    // A tile may have no view at this moment; the tap then goes to the middle of the 540 by 960
    // screen.
    if (!tileView) return {270, 480};
    return Engine::Camera::Main()->WorldToScreen(tileView->GetTransform().Position());
}

}  // namespace Tavorin::Tessaro::Tools::Soak
