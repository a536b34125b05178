#pragma once
// The level scenes alone (templates and the level screen, no start-up scenes), with a level
// made from row texts started on them, and taps on the screen as a player's.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Headless/TestApp.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Scene/SceneManager.h"
#include "Game/Model/Levels/BoardTestSupport.h"
#include "Game/Model/Levels/Level.h"
#include "Game/View/LevelView.h"
#include "Game/View/Tiles/TileView.h"
#include "Scenes/Level/LevelScenes.h"
#include "Shared/Model/CapturedLog.h"

namespace Tavorin::Tessaro::Game::View::Testing {

class LevelSceneFixture : public ::testing::Test {
protected:
    LevelSceneFixture() : app(Engine::ScreenInfo{540, 960, 220}) {
        Engine::SceneManager::RegisterScene("GameAssets", Scenes::LevelScenes::BuildGameAssets);
        Engine::SceneManager::RegisterScene("GameShared", Scenes::LevelScenes::BuildGameShared);
        Engine::SceneManager::LoadSceneAsync("GameAssets");
        Engine::SceneManager::LoadSceneAsync("GameShared");
        app.RunFrames(2);
        view = LevelView::instance();
        view->SetVisible(true);
    }
    ~LevelSceneFixture() override { Engine::SceneManager::UnregisterAllScenes(); }

    // Starts a level of the rows given (floor first) and runs until taps reach the board.
    Model::Levels::Level* Start(const std::vector<std::vector<std::string>>& layers,
                                const std::string& settings = "\"totalMovesCount\": 0") {
        view->StartLevel(Model::Levels::Testing::MakeLevel(layers, settings));
        EXPECT_TRUE(RunUntilPlayable());
        return view->level();
    }
    bool RunUntilPlayable() {
        return app.RunUntil([this] { return view->level() && view->levelViewInitialized() && view->levelRunning() && !view->inputBlocked(); },
                            600);
    }
    Model::Tiles::Tile* TileAt(int layer, int x, int y) const { return Model::Levels::Testing::TileAt(*view->level(), layer, x, y); }
    Tiles::TileView* ViewOf(const Model::Tiles::Tile& tile) const { return Tiles::TileView::FindByTile(tile); }
    Engine::Vector2 ScreenOf(const Model::Tiles::Tile& tile) const {
        return Engine::Camera::Main()->WorldToScreen(ViewOf(tile)->GetTransform().Position());
    }
    void Tap(const Model::Tiles::Tile& tile) { app.TapScreen(ScreenOf(tile)); }

    Shared::Model::CapturedLog log;
    Engine::Headless::TestApp app;
    LevelView* view = nullptr;
};

}  // namespace Tavorin::Tessaro::Game::View::Testing
