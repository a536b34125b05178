// What the map looks like, pinned as picture goldens: the whole game's map at level 1, at
// level 46 (every look of a button, the open Fixer cage, a friend) and after the last level;
// and the map scene alone for a section with its clouds mid-scroll, the bottom panel with its
// upgrade counter, and the free chest ready and counting down.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "Engine/Services/AppInfo.h"
#include "Engine/Services/Clock.h"
#include "Engine/Services/Services.h"
#include "Game/Model/Boosters/Booster.h"
#include "Game/Model/Boosters/BoosterName.h"
#include "Game/Model/Levels/LevelProgress.h"
#include "Map/Model/MapModel.h"
#include "Map/View/FreeChestsContainerView.h"
#include "Map/View/MapSceneFixture.h"
#include "Scenes/GameFlowHarness.h"
#include "Shared/Model/Chests/FreeChest.h"
#include "Shared/Model/SocialNetworks/SocialNetwork.h"
#include "Shared/Model/SocialNetworks/SocialNetworkFriend.h"
#include "Shared/Model/TypeFactory.h"
#include "TestSupport/ExpectedErrorLog.h"
#include "TestSupport/PictureGolden.h"

namespace Tavorin::Tessaro::Scenes {
namespace {

using Game::Model::Levels::LevelProgress;
using Map::Model::MapModel;
using Testing::GameFlowHarness;

class FriendOnLevel44 : public Shared::Model::SocialNetworks::SocialNetwork {
public:
    FriendOnLevel44() {
        SetConnected(true);
        mutableFriends().emplace("ann", Shared::Model::SocialNetworks::SocialNetworkFriend("ann", "Ann")).first->second.SetMapLevel(44);
    }
    std::optional<std::string> userId() const override { return std::string("me"); }
};

void StoreProgress(int current, int lastPlayed) {
    auto& map = MapModel::instance();
    map.SetCurrentLevelNumberUncapped(current);
    map.SetPreviousLevelNumberUncapped(current);
    map.SetLastPlayedLevelNumber(lastPlayed);
    map.Save();
    for (int level = 1; level < std::min(current, 181); ++level) {
        auto& progress = LevelProgress::FindOrInitializeByLevelNumber(level);
        // Every third level won on the first go; level 43 reached by the cloud, never started.
        progress.startedCount = level == 43 ? 0 : 1 + level % 2;
        progress.solvedOnFirstGo = level % 3 == 0;
        progress.Save();
    }
}

bool EnterMap(GameFlowHarness& game) {
    return Testing::TapStartPlay(game.app) && game.RunUntilMapTakesTaps();
}

TEST(MapPicturesTest, theMapOfANewPlayerShowsLevelOneCurrent) {
    GameFlowHarness game;
    ASSERT_TRUE(EnterMap(game));
    // The first map entry's intro scrolls down to level 1 first.
    EXPECT_GT(game.log.CountContaining("ShowMapTutorialView: show intro"), 0);
    game.app.AdvanceGameSeconds(1.5f + Map::View::MapView::INTRO_SECONDS);
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(game.app, "map/level-1"));
}

TEST(MapPicturesTest, theMapAtLevel46ShowsPlayedCurrentAndLockedLevelsTheOpenFixerCageAndAFriend) {
    TestSupport::ExpectedErrorLog expectedErrors;
    GameFlowHarness game;
    // After the game's scenes are registered, which drop a social network without settings.
    Shared::Model::ScopedTypeRegistration<Shared::Model::SocialNetworks::SocialNetwork> facebook(
        Shared::Model::SocialNetworks::SocialNetwork::FACEBOOK_TYPE, [] { return std::make_unique<FriendOnLevel44>(); });
    StoreProgress(46, 45);
    ASSERT_TRUE(EnterMap(game));
    game.app.AdvanceGameSeconds(1.5f);
    EXPECT_TRUE(Engine::SceneManager::FindObject(
                    "MapView/Canvas Map/MapContainer/Content/Boxes/FixerBooster/Open", true)->ActiveInHierarchy());
    EXPECT_EQ(game.map()->GetLevelButtonViewForLevel(44)->friendUid(), std::optional<std::string>("ann"));
    EXPECT_EQ(game.map()->GetLevelButtonViewForLevel(46)->friendUid(), std::optional<std::string>("me"));
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(game.app, "map/level-46"));
}

TEST(MapPicturesTest, afterTheLastLevelNothingIsLockedAndLevel180IsCurrent) {
    TestSupport::ExpectedErrorLog expectedErrors;
    GameFlowHarness game;
    StoreProgress(181, 0);
    ASSERT_TRUE(EnterMap(game));
    game.app.AdvanceGameSeconds(1.5f);
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(game.app, "map/level-181"));
}

// The map scene alone, shown as the map entry shows it: at the player's level, the buttons in
// their looks.
class MapScenePicturesTest : public Map::View::Testing::MapSceneFixture {
protected:
    // The pictures show the panel a player's build shows: without the debug build's level
    // field and frame counter, which a test build has and a release build does not.
    MapScenePicturesTest() : previousApp_(Engine::Services::SetApp(ShippedApp())) {}
    ~MapScenePicturesTest() override { Engine::Services::SetApp(previousApp_); }

    static std::shared_ptr<Engine::IAppInfo> ShippedApp() {
        auto app = std::make_shared<Engine::AppInfo>(Engine::AppInfo::ForThisProcess());
        app->debugBuild = false;
        return app;
    }

    void ShowMapAt(int current) {
        auto& model = MapModel::instance();
        model.SetCurrentLevelNumberUncapped(current);
        model.SetPreviousLevelNumberUncapped(current);
        model.SetLastPlayedLevelNumber(current);
        LoadMap();
        map()->UpdateState();
        map()->GotoCurrentLevel();
    }

private:
    std::shared_ptr<Engine::IAppInfo> previousApp_;
};

TEST_F(MapScenePicturesTest, aSectionWithItsCloudsMidScroll) {
    ShowMapAt(88);
    map()->SetContentY((map()->bottomScrollY() + map()->topScrollY()) / 2 + 410);
    app.RunFrames(2);
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(app, "map/sections-mid-scroll"));
}

TEST_F(MapScenePicturesTest, theBottomPanelWithTheUpgradeCounterAndTheFreeChestReady) {
    auto clock = std::make_shared<Engine::FakeClock>();
    Engine::Services::SetClock(clock);
    auto& moves = *Game::Model::Boosters::Booster::FindByName(Game::Model::Boosters::BoosterName::Moves);
    for (int cards = 0; !moves.upgradeAvailable() && cards < 100000; ++cards) moves.SetCards(cards);
    ShowMapAt(30);
    clock->SetUtc(Shared::Model::Chests::FreeChest::FindAll().front()->readyAt());
    app.AdvanceGameSeconds(1.0f);
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(app, "map/panel-upgrades-chest-ready"));
}

TEST_F(MapScenePicturesTest, theFreeChestCountingDownToTheNextOne) {
    auto clock = std::make_shared<Engine::FakeClock>();
    Engine::Services::SetClock(clock);
    ShowMapAt(1);
    auto& chest = *Shared::Model::Chests::FreeChest::FindAll().front();
    clock->SetUtc(chest.readyAt());
    chest.Delete();
    clock->SetUtc(Shared::Model::Chests::FreeChest::nextReadyAt() - std::chrono::seconds(5400));
    app.AdvanceGameSeconds(1.0f);
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(app, "map/free-chest-counting-down"));
}

}  // namespace
}  // namespace Tavorin::Tessaro::Scenes
