#pragma once
// The whole game run headless through its scenes as a player sees it: the start popup, the
// map, a level entered from the map's play button and played by taps on the tile views, and
// back. A fresh store, a fixed seed and a release build's app info, and a player who accepted
// the shipped privacy policy (the consent popup that asks from map level 3 on has tests of its
// own, which clear the acceptance).
#include <memory>
#include <string>
#include <vector>

#include "Engine/Headless/TestApp.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Services/AppInfo.h"
#include "Engine/Services/Services.h"
#include "Game/Controller/BombController.h"
#include "Game/Controller/ControllerSingletons.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Levels/LevelHint.h"
#include "Game/Model/Tiles/PairTile.h"
#include "Game/View/LevelView.h"
#include "Game/View/Tiles/TileView.h"
#include "Main/View/MainView.h"
#include "Main/View/PopupManager.h"
#include "Map/View/MapView.h"
#include "Scenes/GameScenes.h"
#include "Scenes/StartPopupSteps.h"
#include "Shared/Model/CapturedLog.h"
#include "Shared/Model/Tutorials/Tutorial.h"

namespace Tavorin::Tessaro::Scenes::Testing {

class GameFlowHarness {
public:
    static constexpr const char* MAP_PLAY_PATH = "MapView/CanvasUI/BottomPanel/PlayButton";

    explicit GameFlowHarness(std::shared_ptr<Engine::AppInfo> appInfo = ReleaseAppInfo(),
                             const GameScenes::Options& options = {}, Engine::ScreenInfo screen = {540, 960, 220})
        : app(screen) {
        Engine::Services::SetApp(std::move(appInfo));
        Engine::Services::SharedRandom().Seed(1);
        AcceptShippedPrivacyPolicy();
        GameScenes::Register(options);
        Engine::SceneManager::LoadScene(GameScenes::BOOT_SCENE);
    }
    ~GameFlowHarness() { Engine::SceneManager::UnregisterAllScenes(); }
    GameFlowHarness(const GameFlowHarness&) = delete;
    GameFlowHarness& operator=(const GameFlowHarness&) = delete;

    static std::shared_ptr<Engine::AppInfo> ReleaseAppInfo() {
        auto info = std::make_shared<Engine::AppInfo>();
        info->systemLanguage = "English";
        info->version = "1.0.0";
        info->debugBuild = false;
        return info;
    }

    // The game ships with its tutorials on. A test about something else than the tutorials
    // switches them off before the first trigger fires, so a tutorial's cover does not stand in
    // the way of what it checks.
    static void SwitchTutorialsOff() { Shared::Model::Tutorials::Tutorial::SetTutorialsEnabled(false); }

    Main::View::MainView* mainView() const { return Main::View::MainView::instance(); }
    Main::View::PopupManager* popups() const { return Main::View::PopupManager::instance(); }
    Map::View::MapView* map() const { return Map::View::MapView::instance(); }
    Game::View::LevelView* levelView() const { return Game::View::LevelView::instance(); }
    Game::Model::Levels::Level* level() const { return levelView() ? levelView()->level() : nullptr; }

    // The map entry has finished: the play button shows and takes taps.
    bool MapTakesTaps() const {
        auto* view = mainView();
        return view && !view->enteringMap() && map() && map()->playButtonVisisble() && popups() &&
               !popups()->hasOpenPopups() && !popups()->hasClosingPopups();
    }
    bool RunUntilMapTakesTaps(int maxFrames = 1200) {
        return app.RunUntil([this] { return MapTakesTaps(); }, maxFrames);
    }
    bool RunUntilPlayable(int maxFrames = 1200) {
        return app.RunUntil([this] {
            auto* view = levelView();
            return view && view->level() && view->levelViewInitialized() && view->levelRunning() && !view->inputBlocked() &&
                   !mainView()->levelStarting();
        }, maxFrames);
    }
    // Taps the hint's pair where the two tile views are drawn; false when the board has none.
    bool TapHintPair() {
        auto* current = level();
        if (!current) return false;
        // A bomb armed on the way is thrown where it aims, as the player's activate press would.
        if (auto* bombs = Game::Controller::ControllerSingletons::TryInstance<Game::Controller::BombController>(); bombs && bombs->aiming())
            return bombs->Activate();
        const auto pair = current->levelHint().GetBestSolvablePair();
        if (!pair) return false;
        for (const Game::Model::Tiles::Tile* tile : *pair) {
            auto* view = Game::View::Tiles::TileView::FindByTile(*tile);
            if (!view) return false;
            app.TapWorld(view->GetTransform().Position());
        }
        return true;
    }
    // Plays the level by hint pairs until it has finished; false when it did not.
    bool PlayLevelToItsEnd(int maxPairs = 300) {
        auto* current = level();
        for (int pairs = 0; current && pairs < maxPairs && !current->finished; ++pairs) {
            if (!RunUntilPlayable(600)) break;
            if (!TapHintPair()) break;
            app.RunFrames(2);
        }
        return current && current->finished;
    }

    std::vector<std::string> ErrorLines() const {
        std::vector<std::string> errors;
        for (const auto& line : log.lines)
            if (line.level >= Engine::LogLevel::Error) errors.push_back(line.message);
        return errors;
    }

    Shared::Model::CapturedLog log;
    Engine::Headless::TestApp app;
};

}  // namespace Tavorin::Tessaro::Scenes::Testing
