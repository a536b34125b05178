#pragma once
// The game run headless into one level: the start-up scenes, Play on the start popup, then the
// level scenes with the chosen level, and taps on the tile views at their places on the screen, as a player's.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Headless/TestApp.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/DrawList.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Services/AppInfo.h"
#include "Engine/Services/Services.h"
#include "Game/Controller/BombController.h"
#include "Game/Controller/ControllerSingletons.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Levels/LevelHint.h"
#include "Game/Model/Tiles/PairTile.h"
#include "Game/View/LevelScreenServices.h"
#include "Game/View/LevelView.h"
#include "Game/View/Tiles/TileView.h"
#include "Main/View/MainView.h"
#include "Main/View/PopupManager.h"
#include "Scenes/GameScenes.h"
#include "Scenes/StartPopupSteps.h"
#include "Shared/View/CoroutineQueueComponent.h"
#include "Shared/Model/CapturedLog.h"
#include "Shared/Model/Tutorials/Tutorial.h"
#include "Shared/View/SortingLayers.h"

namespace Tavorin::Tessaro::Scenes::Testing {

// What the level screen asked of the models wired in later.
struct RecordingLevelScreenServices final : Game::View::LevelScreenServices {
    int interstitialPenalty = 0;
    void IncreaseInterstitialPenalty(int amount) override { interstitialPenalty += amount; }
};

class LevelScreenHarness {
public:
    explicit LevelScreenHarness(const std::string& group = "Map", int number = 0, Engine::ScreenInfo screen = {540, 960, 220},
                                const std::string& language = "English", bool tutorialsOn = false)
        : app(screen), services(std::make_shared<RecordingLevelScreenServices>()) {
        auto appInfo = std::make_shared<Engine::AppInfo>();
        appInfo->systemLanguage = language;
        Engine::Services::SetApp(appInfo);
        Engine::Services::SharedRandom().Seed(1);
        AcceptShippedPrivacyPolicy();
        // The panels draw over the board as in the game.
        Shared::View::SortingLayers::InstallOrder();
        Game::View::LevelScreenServices::Install(services);
        GameScenes::Options options;
        options.startLevelGroup = group;
        options.startLevelNumber = number;
        GameScenes::Register(options);
        // The game starts with tutorials on. The level screen's own tests are about the screen,
        // so they switch them off; on, the level's own tutorial starts as it is entered.
        Shared::Model::Tutorials::Tutorial::SetTutorialsEnabled(tutorialsOn);
        Engine::SceneManager::LoadScene(GameScenes::BOOT_SCENE);
        // Play on the start popup enters the chosen level (the developer shortcut).
        TapStartPlay(app);
        // The level is dealt one frame after the level screen takes it: seeded here, the deal
        // does not depend on what start-up drew from the shared generator before.
        app.RunUntil([this] { return level() != nullptr; }, 900);
        Engine::Services::SharedRandom().Seed(1);
        // The start popup's close and its backdrop's fade run in the popup manager's queue;
        // until they are done a popup opened by a test would wait behind them.
        app.RunUntil([this] { return PopupQueueIdle(); }, 120);
    }
    ~LevelScreenHarness() {
        Engine::SceneManager::UnregisterAllScenes();
        Engine::SortingLayerOrder::Set({});
    }
    LevelScreenHarness(const LevelScreenHarness&) = delete;
    LevelScreenHarness& operator=(const LevelScreenHarness&) = delete;

    Game::View::LevelView* levelView() const { return Game::View::LevelView::instance(); }
    Game::Model::Levels::Level* level() const { return levelView() ? levelView()->level() : nullptr; }
    Main::View::PopupManager* popups() const { return Main::View::PopupManager::instance(); }
    bool PopupQueueIdle() const {
        auto* manager = popups();
        if (!manager) return true;
        const auto* queue = manager->GetGameObject().GetComponent<Shared::View::CoroutineQueueComponent>();
        return !manager->backdropShown() && !manager->hasClosingPopups() && (!queue || queue->IsCoroutineQueueEmpty());
    }

    // Until the level has been built and taps reach the board.
    bool RunUntilPlayable(int maxFrames = 900) {
        return app.RunUntil([this] {
            auto* view = levelView();
            return view && view->level() && view->levelViewInitialized() && view->levelRunning() && !view->inputBlocked();
        }, maxFrames);
    }

    // A tap on the middle of the tile's view as it is drawn now.
    bool TapTile(const Game::Model::Tiles::Tile& tile) {
        auto* view = Game::View::Tiles::TileView::FindByTile(tile);
        if (!view) return false;
        app.TapWorld(view->GetTransform().Position());
        return true;
    }

    // Taps the hint's pair, one tile after the other; false when the board has none.
    bool TapHintPair() {
        auto* current = level();
        if (!current) return false;
        // A bomb armed on the way is thrown where it aims, as the player's activate press would.
        if (auto* bombs = Game::Controller::ControllerSingletons::TryInstance<Game::Controller::BombController>(); bombs && bombs->aiming())
            return bombs->Activate();
        const auto pair = current->levelHint().GetBestSolvablePair();
        if (!pair) return false;
        return TapTile(*(*pair)[0]) && TapTile(*(*pair)[1]);
    }

    std::vector<std::string> ErrorLines() const {
        std::vector<std::string> errors;
        for (const auto& line : log.lines)
            if (line.level >= Engine::LogLevel::Error) errors.push_back(line.message);
        return errors;
    }

    Shared::Model::CapturedLog log;
    Engine::Headless::TestApp app;
    std::shared_ptr<RecordingLevelScreenServices> services;
};

}  // namespace Tavorin::Tessaro::Scenes::Testing
