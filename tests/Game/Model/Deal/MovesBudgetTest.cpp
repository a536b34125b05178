// The budget a map level's start stores: the first start adds the moves bonus of a recent
// purchase; later starts drop that bonus again but keep moves or seconds a treasure added.
#include <gtest/gtest.h>

#include <memory>

#include "DealTestSupport.h"
#include "Engine/Services/AppInfo.h"
#include "Game/Model/Levels/LevelProgress.h"
#include "Map/Model/MapModel.h"

namespace Tavorin::Tessaro::Game::Model::Deal::Testing {
namespace {

using Levels::LevelProgress;

const std::string MOVES_LEVEL = LevelText({{}, {"s s s s"}}, "\"totalMovesCount\": 20");
const std::string TIMED_LEVEL = LevelText({{}, {"s s s s"}}, "\"totalSeconds\": 90");

// The rules outside debug builds, whatever build the tests run in.
class MovesBudgetTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Services::SetApp(std::make_shared<Engine::AppInfo>()); }
};

LevelProgress& StartMapLevel(const std::string& text) {
    Level level("Map", 1, text);
    level.Initialize();
    return LevelProgress::FindOrInitializeByLevelNumber(1);
}

TEST_F(MovesBudgetTest, theFirstStartStoresTheFilesBudgetAndThePurchaseBonus) {
    Map::Model::MapModel::instance().OnIapStorePurchase();  // on level 1: three extra moves there
    const auto& progress = StartMapLevel(MOVES_LEVEL);
    EXPECT_EQ(progress.totalMovesCount, 23);
    EXPECT_EQ(progress.movesBonusCount, 3);
}

TEST_F(MovesBudgetTest, aLaterStartDropsThePurchaseBonusButKeepsATreasuresMoves) {
    Map::Model::MapModel::instance().OnIapStorePurchase();
    auto& progress = StartMapLevel(MOVES_LEVEL);
    progress.totalMovesCount += 1;  // an extra-move treasure after some losses
    progress.Save();

    StartMapLevel(MOVES_LEVEL);
    EXPECT_EQ(progress.totalMovesCount, 21);
    EXPECT_EQ(progress.movesBonusCount, 0);
    StartMapLevel(MOVES_LEVEL);
    EXPECT_EQ(progress.totalMovesCount, 21);

    // The stored record says the same after a reload.
    LevelProgress reloaded(1);
    reloaded.Load();
    EXPECT_EQ(reloaded.totalMovesCount, 21);
    EXPECT_EQ(reloaded.movesBonusCount, 0);
}

TEST_F(MovesBudgetTest, aLaterStartNeverGoesBelowTheFilesBudget) {
    auto& progress = StartMapLevel(MOVES_LEVEL);
    progress.totalMovesCount = 12;  // stored by an older file with a smaller budget
    progress.Save();
    StartMapLevel(MOVES_LEVEL);
    EXPECT_EQ(progress.totalMovesCount, 20);
}

TEST_F(MovesBudgetTest, aTimedLevelKeepsStoredSecondsAboveTheFiles) {
    auto& progress = StartMapLevel(TIMED_LEVEL);
    EXPECT_EQ(progress.totalSeconds, 90);
    progress.totalSeconds = 100;  // an extra-time treasure
    progress.Save();
    StartMapLevel(TIMED_LEVEL);
    EXPECT_EQ(progress.totalSeconds, 100);
    EXPECT_EQ(progress.totalMovesCount, 0);
}

TEST_F(MovesBudgetTest, aDebugBuildStoresTheFilesBudgetAtEveryStart) {
    auto app = std::make_shared<Engine::AppInfo>();
    app->debugBuild = true;
    Engine::Services::SetApp(app);
    Map::Model::MapModel::instance().OnIapStorePurchase();
    auto& progress = StartMapLevel(MOVES_LEVEL);
    EXPECT_EQ(progress.totalMovesCount, 20);
    progress.totalMovesCount = 25;
    progress.Save();
    StartMapLevel(MOVES_LEVEL);
    EXPECT_EQ(progress.totalMovesCount, 20);

    StartMapLevel(TIMED_LEVEL);
    progress.totalSeconds = 120;
    StartMapLevel(TIMED_LEVEL);
    EXPECT_EQ(progress.totalSeconds, 90);
}

TEST_F(MovesBudgetTest, levelsOutsideTheMapStoreNothing) {
    Level level("LevelEvent_Spring", 1, MOVES_LEVEL);
    level.Initialize();
    EXPECT_EQ(LevelProgress::FindOrInitializeByLevelNumber(1).totalMovesCount, 0);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Model::Deal::Testing
