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
#include "LevelScenesAlone.h"
#include "Scenes/Level/LevelScenes.h"
#include "Shared/Model/CapturedLog.h"

namespace Tavorin::Tessaro::Game::View::Testing {

class LevelSceneFixture : public ::testing::Test {
protected:
    LevelSceneFixture() : app(Engine::ScreenInfo{540, 960, 220}) { view = Tools::Soak::LoadLevelScenesAlone(app); }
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

    // The level view's map from tile to view follows the board: every remaining tile finds its
    // view there, which is the one child standing for it, and no view is kept for a tile that
    // has left the board or for a view on its way out.
    void ExpectTileViewsFollowTheBoard() const {
        const Model::Levels::Level* level = view->level();
        ASSERT_NE(level, nullptr);
        for (const auto* tile : level->remainingTiles()) {
            const Tiles::TileView* found = view->tileViews().Find(*tile);
            ASSERT_NE(found, nullptr) << tile->ToString();
            EXPECT_EQ(found->tile(), tile) << tile->ToString();
            EXPECT_FALSE(found->destroyed()) << tile->ToString();
            int standing = 0;
            for (const auto* child : view->GetGameObject().Children())
                if (const auto* other = child->GetComponent<Tiles::TileView>(); other && child->Name() == tile->name)
                    ++standing;
            EXPECT_EQ(standing, 1) << tile->ToString();
        }
        view->tileViews().ForEach([](const Model::Tiles::Tile& tile, Tiles::TileView& tileView) {
            EXPECT_FALSE(tile.removed()) << tile.ToString();
            EXPECT_FALSE(tileView.destroyed()) << tile.ToString();
        });
        // The floor's tiles have views too; every tile still on the board has exactly one.
        std::size_t onBoard = 0;
        for (const auto* tile : level->allTiles()) onBoard += tile->removed() ? 0 : 1;
        EXPECT_EQ(view->tileViews().count(), onBoard);
    }

    Shared::Model::CapturedLog log;
    Engine::Headless::TestApp app;
    LevelView* view = nullptr;
};

}  // namespace Tavorin::Tessaro::Game::View::Testing
