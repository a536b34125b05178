/*
 * Checks how the map's progress is loaded from the settings store, moved on by won levels and
 * saved again, and the bonus moves given after a purchase or a booster upgrade. MapModel is a
 * shared instance that loads its values when it is created, so a test writes the store first and
 * calls instance() afterwards. Tests with several cases reset the model registry before each one
 * to force a fresh load. Changes are observed through the store, the level-changed event and the
 * log.
 */
#include "Map/Model/MapModel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Engine/Services/Services.h"
#include "Game/Model/Boosters/Booster.h"
#include "Game/Model/Levels/BoardTestSupport.h"
#include "Game/Model/Levels/LevelEvents.h"
#include "Shared/Model/ModelRegistry.h"
#include "TestSupport/ExpectedErrorLog.h"

namespace Tavorin::Tessaro::Map::Model {
namespace {
using ::testing::Contains;
using ::testing::HasSubstr;

// Asks the services at each call instead of keeping a reference, because one test resets them
// between its cases.
Engine::ISettingsStore& store() { return Engine::Services::Settings(); }

// Collects the log lines written while it lives.
class LogLines {
public:
    // Subscribes to the log service in place at this moment, so it has to be created after any
    // reset of the services and before the action whose lines are wanted.
    LogLines() : subscription_(Engine::Services::Log().OnLine().Subscribe([this](const Engine::LogLine& line) {
        lines.push_back(line.message);
    })) {}
    // Declared before the subscription, so it exists before the first line can arrive and outlives
    // the handler that writes to it.
    std::vector<std::string> lines;

private:
    Engine::Subscription subscription_;
};

TEST(MapModelTest, freshStoreStartsAtLevelOneWithoutBonus) {
    auto& map = MapModel::instance();
    EXPECT_EQ(&map, &MapModel::instance());
    EXPECT_EQ(map.currentLevelNumberUncapped(), 1);
    EXPECT_EQ(map.previousLevelNumberUncapped(), 1);
    EXPECT_EQ(map.lastPlayedLevelNumber(), 1);
    EXPECT_EQ(map.lastNewsIdShown(), 0);
    // With -10 as the default, even level 1 lies 11 levels past the mark, well outside the three
    // levels that earn a bonus.
    EXPECT_EQ(map.levelNumberOfLastPurchase(), -10);
    EXPECT_EQ(map.levelNumberOfLastBoosterUpgrade(), -10);
    EXPECT_EQ(map.currentAreaNumber(), 1);
    for (int level = 1; level <= 181; ++level) EXPECT_EQ(map.GetMovesBonusForLevelNumber(level), 0) << level;
}

TEST(MapModelTest, winningTheCurrentLevelUnlocksTheNextOnce) {
    // Has to be stored before instance() creates the model, which reads it then.
    store().SetInt("Map.CurrentLevelNumber", 7);
    auto& map = MapModel::instance();
    int changes = 0;
    auto subscription = map.OnCurrentLevelNumberChanged().Subscribe([&] { ++changes; });
    LogLines log;

    map.OnMapLevelWon(7);
    EXPECT_EQ(map.currentLevelNumberUncapped(), 8);
    EXPECT_EQ(store().GetInt("Map.CurrentLevelNumber", 0), 8);
    EXPECT_EQ(changes, 1);
    EXPECT_THAT(log.lines, Contains(HasSubstr("TrackUnlockLevel: 8")));
    // The map screen still shows the old level until its unlock animation has run.
    EXPECT_EQ(map.previousLevelNumberUncapped(), 7);

    // Level 5 lies behind the current level 8 and level 9 ahead of it; neither win may move the
    // map or raise the event.
    map.OnMapLevelWon(5);
    map.OnMapLevelWon(9);
    EXPECT_EQ(map.currentLevelNumberUncapped(), 8);
    EXPECT_EQ(changes, 1);
}

// Goes through LevelEvents instead of calling the model, so it also shows that the model listens
// to finished levels by itself.
TEST(MapModelTest, onlyAWonMapLevelMovesTheMapOn) {
    using Game::Model::Levels::FinishReason;
    using Game::Model::Levels::LevelEvents;
    using Game::Model::Levels::Testing::FloorRow;
    using Game::Model::Levels::Testing::MakeLevel;
    store().SetInt("Map.CurrentLevelNumber", 7);
    auto& map = MapModel::instance();
    int changes = 0;
    auto subscription = map.OnCurrentLevelNumberChanged().Subscribe([&] { ++changes; });
    struct Case {
        const char* group;
        FinishReason reason;
        int expectedCurrent;
    };
    // The cases share one model and their order counts: the fourth moves the map from 7 to 8,
    // which is what makes the fifth, again level 7, a win without effect.
    const Case cases[] = {
        {"LevelEvent_Spring", FinishReason::Success, 7},
        {"Map", FinishReason::OutOfMoves, 7},
        {"Map", FinishReason::TimeOver, 7},
        {"Map", FinishReason::Success, 8},
        {"Map", FinishReason::Success, 8},  // the same level again is no longer the current one
    };
    for (const auto& c : cases) {
        auto level = MakeLevel({{FloorRow(4)}, {"s s"}}, "", "[]", c.group, 7);
        // The level is not played here, so its end state is set by hand before the event goes out.
        level->finished = true;
        level->finishReason = c.reason;
        LevelEvents::instance().TriggerFinished(*level);
        EXPECT_EQ(map.currentLevelNumberUncapped(), c.expectedCurrent) << c.group << " " << static_cast<int>(c.reason);
    }
    EXPECT_EQ(changes, 1);
}

TEST(MapModelTest, savingWithoutAChangeOfLevelRaisesNothing) {
    auto& map = MapModel::instance();
    int changes = 0;
    auto subscription = map.OnCurrentLevelNumberChanged().Subscribe([&] { ++changes; });
    map.SetLastPlayedLevelNumber(3);
    map.Save();
    EXPECT_EQ(changes, 0);
    // Saving writes the last played level but leaves the unchanged current level out of the store.
    EXPECT_FALSE(store().HasKey("Map.CurrentLevelNumber"));
    EXPECT_EQ(store().GetInt("Map.LastPlayedLevelNumber", 0), 3);
}

TEST(MapModelTest, theLastLevelCapsTheAreaAndLevel) {
    // 181 is one past the last level, 180, and means that all of them are won. The uncapped number
    // keeps that, while the capped numbers and the area stay on content that exists.
    store().SetInt("Map.CurrentLevelNumber", 181);
    auto& map = MapModel::instance();
    EXPECT_EQ(map.currentLevelNumberUncapped(), 181);
    EXPECT_EQ(map.currentLevelNumberCapped(), 180);
    EXPECT_EQ(map.previousLevelNumberCapped(), 180);
    EXPECT_EQ(map.currentAreaNumber(), 9);
    EXPECT_EQ(map.currentAreaConfig().areaNumber, 9);
    EXPECT_EQ(map.lastPlayedLevelNumber(), 180);
}

TEST(MapModelTest, damagedStoredLevelKeepsThePlayerOnTheMap) {
    TestSupport::ExpectedErrorLog expectedErrors;
    // Pairs of stored and loaded level. Values are clamped to 1 to 181: 0 and -4 become 1 and 5000
    // becomes 181, while 181 itself is valid.
    const std::pair<int, int> cases[] = {{0, 1}, {-4, 1}, {5000, 181}, {181, 181}, {42, 42}};
    for (const auto& [stored, loaded] : cases) {
        // Drops the current model, so that the next instance() loads from the store again.
        Shared::Model::ModelRegistry::ResetAllForTests();
        store().SetInt("Map.CurrentLevelNumber", stored);
        EXPECT_EQ(MapModel::instance().currentLevelNumberUncapped(), loaded) << stored;
    }
}

// The marks left by the last purchase and the last upgrade, the level asked about and the moves it
// gets; -10 stands for a mark that was not set.
struct BonusCase {
    int purchaseAt;
    int upgradeAt;
    int level;
    int bonus;
};

// Each mark gives 3 moves on its own level, 2 on the next, 1 on the one after and then none, and
// the two parts add up. With a purchase at 20 and an upgrade at 21, level 22 gets 1 + 2 = 3.
TEST(MapModelTest, movesBonusFadesOverThreeLevelsAfterAPurchaseOrUpgrade) {
    const BonusCase cases[] = {
        {20, -10, 19, 0}, {20, -10, 20, 3}, {20, -10, 21, 2}, {20, -10, 22, 1}, {20, -10, 23, 0},
        {-10, 30, 30, 3}, {-10, 30, 32, 1}, {-10, 30, 33, 0},
        {20, 20, 20, 6},  {20, 21, 22, 3},
        // A level below the last purchase gets nothing, whatever the upgrade; and a level below
        // the last upgrade gets nothing for it (not more moves the further back it lies).
        {25, 20, 20, 0},  {-10, 30, 29, 0}, {-10, 30, 10, 0}, {5, 30, 10, 0},
    };
    for (const auto& c : cases) {
        Shared::Model::ModelRegistry::ResetAllForTests();
        store().SetInt("Map.LevelNumberOfLastPurchase", c.purchaseAt);
        store().SetInt("Map.LevelNumberOfLastBoosterUpgrade", c.upgradeAt);
        EXPECT_EQ(MapModel::instance().GetMovesBonusForLevelNumber(c.level), c.bonus)
            << "purchase " << c.purchaseAt << ", upgrade " << c.upgradeAt << ", level " << c.level;
    }
    Shared::Model::ModelRegistry::ResetAllForTests();
    store().SetInt("Map.LevelNumberOfLastPurchase", 25);
    store().SetInt("Map.LevelNumberOfLastBoosterUpgrade", 30);
    LogLines log;
    MapModel::instance().GetMovesBonusForLevelNumber(26);
    // The whole line must match, including the two spaces after the 2. Level 26 is one past the
    // purchase at 25, giving 3 - 1 = 2, and lies before the upgrade at 30, giving 0.
    EXPECT_THAT(log.lines, Contains("MapModel: MapModel.GetMovesBonusForLevelNumber: Giving 2  for purchase and 0 "
                                    "moves bonus for booster upgrade"));
}

TEST(MapModelTest, purchaseAndBoosterUpgradeMarkTheCurrentLevel) {
    store().SetInt("Map.CurrentLevelNumber", 20);
    auto& map = MapModel::instance();
    map.OnIapStorePurchase();
    EXPECT_EQ(store().GetInt("Map.LevelNumberOfLastPurchase", 0), 20);

    // Moves the current level to 21, so that the upgrade below leaves a different mark from the
    // purchase.
    map.OnMapLevelWon(20);
    auto& moves = *Game::Model::Boosters::Booster::FindByName(Game::Model::Boosters::BoosterName::Moves);
    moves.SetCards(moves.levels()[2].cards);
    // The map is not called here: it has to notice the upgrade by itself.
    moves.Upgrade();
    EXPECT_EQ(map.levelNumberOfLastBoosterUpgrade(), 21);
    EXPECT_EQ(store().GetInt("Map.LevelNumberOfLastBoosterUpgrade", 0), 21);
    // The purchase at 20 is one level back and still gives 2; the upgrade at 21 gives the full 3.
    EXPECT_EQ(map.GetMovesBonusForLevelNumber(21), 2 + 3);
}

struct FixCase {
    int storedLevel;
    int solvedCount;  // of the stored level
    int loadedLevel;
};

// Covers a stored level of 180 that is already solved at least once: loading moves it to 181. An
// unsolved 180, a solved 179 and a stored 181 are left as they are.
TEST(MapModelTest, wonLastLevelThatDidNotAdvanceIsRepairedOnLoad) {
    const FixCase cases[] = {{180, 1, 181}, {180, 3, 181}, {180, 0, 180}, {179, 1, 179}, {181, 0, 181}};
    for (const auto& c : cases) {
        Shared::Model::ModelRegistry::ResetAllForTests();
        // The services are reset as well, or the solved counts stored by earlier cases would
        // remain; 180 is used three times.
        Engine::Services::ResetToDefaults();
        store().SetInt("Map.CurrentLevelNumber", c.storedLevel);
        store().SetInt("LevelProgress." + std::to_string(c.storedLevel) + ".SolvedCount", c.solvedCount);
        // Created after the reset and before instance(), because the repair and its log line
        // happen while the model loads.
        LogLines log;
        EXPECT_EQ(MapModel::instance().currentLevelNumberUncapped(), c.loadedLevel) << c.storedLevel;
        // The repaired level must also have been written back, so that the next start does not
        // need the repair again.
        EXPECT_EQ(store().GetInt("Map.CurrentLevelNumber", 0), c.loadedLevel);
        const bool fixed = c.loadedLevel != c.storedLevel;
        EXPECT_EQ(std::find(log.lines.begin(), log.lines.end(), "MapModel: Fixed current level uncapped to 181") !=
                      log.lines.end(),
                  fixed)
            << c.storedLevel;
    }
}

}  // namespace
}  // namespace Tavorin::Tessaro::Map::Model
