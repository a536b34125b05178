/*
 * Checks how goals work out their remaining count, when they report a change and when they count
 * as reached. Apart from one bare goal and one fixture level, the boards are built from short row
 * texts. Tile flags are then set by hand in place of play, and the goal looks again through its
 * own Update or through the level's TilesSolved. The clear goal cases that change tiles after the
 * first look run Validate before the next Update, so the goal judges the board as it now stands.
 */
#include "Game/Model/Goals/Goal.h"

#include <gtest/gtest.h>

#include "Game/Model/Goals/ClearGoal.h"
#include "Game/Model/Goals/KeyGoal.h"
#include "Game/Model/Goals/TilesGoal.h"
#include "Game/Model/Levels/BoardTestSupport.h"
#include "Game/Model/Tiles/FloorTile.h"
#include "Game/Model/Tiles/KeyTile.h"
#include "Game/Model/Tiles/LockTile.h"
#include "Game/Model/Tiles/StandardTile.h"

namespace Tavorin::Tessaro::Game::Model::Goals {
namespace {

using Levels::MoveReason;
using Levels::Testing::MakeLevel;
using Levels::Testing::TileAt;

TEST(GoalTest, remainingCountRaisesItsEventOnlyOnChangeAndReachedLogsEveryAnswer) {
    TilesGoal goal;
    int changes = 0;
    auto subscription = goal.OnRemainingCountChanged.Subscribe([&](Goal&) { ++changes; });
    // -1 keeps a goal that has no count yet apart from a reached one, which stands at 0.
    EXPECT_EQ(goal.remainingCount(), -1);
    EXPECT_FALSE(goal.reached());
    goal.SetRemainingCount(0);
    // Setting the same value again must stay silent: -1 to 0 is one change, 0 to 0 is none.
    goal.SetRemainingCount(0);
    EXPECT_EQ(changes, 1);
    // The capture hears only what is logged after it is built, so the false answer above is not
    // among its lines.
    Levels::Testing::CapturedLog log;
    EXPECT_TRUE(goal.reached());
    EXPECT_TRUE(goal.reached());
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Goal: Goal TilesGoal reached", "Goal: Goal TilesGoal reached"}));
    EXPECT_EQ(goal.name(), "TilesGoal");
}

TEST(ClearGoalTest, numberZeroCountsTheFirstLayerAndOtherNumbersTheirFloorTiles) {
    // A requiredCount of -1 lets the goal work out its number from the board, while 5 is kept as
    // given although only two g tiles exist. The first goal leaves out its number and gets 0, as
    // its name shows.
    auto level = MakeLevel({{"F g g"}, {"s s"}}, "", R"([{"name": "clear", "requiredCount": -1},
                                                         {"name": "clear", "number": 1, "requiredCount": -1},
                                                         {"name": "clear", "number": 1, "requiredCount": 5}])");
    auto& zero = dynamic_cast<ClearGoal&>(*level->goals[0]);
    auto& one = dynamic_cast<ClearGoal&>(*level->goals[1]);
    auto& fixed = dynamic_cast<ClearGoal&>(*level->goals[2]);
    EXPECT_EQ(zero.calculatedRequiredCount, 2);
    EXPECT_EQ(one.calculatedRequiredCount, 2);
    EXPECT_EQ(fixed.calculatedRequiredCount, 5);
    EXPECT_EQ(zero.name(), "ClearGoal_0");
    EXPECT_EQ(one.name(), "ClearGoal_1");
}

TEST(ClearGoalTest, uncoveredFloorTileIsOfferedOnceAndCoveringACollectedOneTakesItBack) {
    // Tiles are two columns wide, so the s at x 0 covers the first g and leaves the second, at x
    // 2, open.
    auto level = MakeLevel({{"g g"}, {"s"}}, "", R"([{"name": "clear", "number": 1, "requiredCount": -1}])");
    auto& goal = dynamic_cast<ClearGoal&>(*level->goals[0]);
    auto* uncovered = TileAt<Tiles::FloorTile>(*level, 0, 2, 0);
    auto* covered = TileAt<Tiles::FloorTile>(*level, 0, 0, 0);
    // The blocked flags are cleared by hand so that only the s on top can hold back an offer.
    uncovered->blocked = false;
    covered->blocked = false;
    std::vector<Tiles::FloorTile*> offered;
    std::vector<Tiles::FloorTile*> takenBack;
    auto s1 = goal.OnFloorTileSolved.Subscribe([&](Tiles::FloorTile& t) { offered.push_back(&t); });
    auto s2 = goal.OnFloorTileUnsolved.Subscribe([&](Tiles::FloorTile& t) { takenBack.push_back(&t); });
    goal.Update(*level);
    // The second look must not offer the same tile again while its first offer is still under way.
    goal.Update(*level);
    EXPECT_EQ(offered, (std::vector<Tiles::FloorTile*>{uncovered}));
    // An offer alone does not lower the count; that waits for solvedCount to rise.
    EXPECT_EQ(goal.remainingCount(), 2);
    // The collection flight ends: the floor tile is solved and counted.
    uncovered->solving = false;
    uncovered->SetSolved(true);
    ++uncovered->solvedCount;
    level->Validate(false);
    goal.Update(*level);
    EXPECT_EQ(goal.remainingCount(), 1);
    // The other floor tile is uncovered, collected, covered again by a spawned tile, and collected again.
    TileAt(*level, 1, 0, 0)->SetRemoved(true);
    level->Validate(false);
    goal.Update(*level);
    EXPECT_EQ(offered.back(), covered);
    covered->solving = false;
    covered->SetSolved(true);
    ++covered->solvedCount;
    // The removed tile comes back and covers a floor tile already collected, which makes the goal
    // take it back.
    TileAt(*level, 1, 0, 0)->SetRemoved(false);
    level->Validate(false);
    goal.Update(*level);
    EXPECT_EQ(takenBack, (std::vector<Tiles::FloorTile*>{covered}));
    // The subscriber only records the tile, so the test clears the solved flag itself. solvedCount
    // stays at 1 and reaches 2 with the next collection.
    covered->SetSolved(false);
    TileAt(*level, 1, 0, 0)->SetRemoved(true);
    level->Validate(false);
    goal.Update(*level);
    covered->solving = false;
    covered->SetSolved(true);
    ++covered->solvedCount;
    level->Validate(false);
    goal.Update(*level);
    EXPECT_EQ(covered->solvedCount, 2);
    EXPECT_EQ(goal.remainingCount(), 0);  // 2 - 3, never below zero
}

TEST(ClearGoalTest, blockedFloorTilesAreNeverOffered) {
    // The gap is two columns wide, so the s stands at x 2, beside the g and not on it. What holds
    // back the offer is the blocked flag, left here as the level set it.
    auto level = MakeLevel({{"g"}, {"_ s"}}, "", R"([{"name": "clear", "number": 1, "requiredCount": -1}])");
    int offered = 0;
    auto& goal = dynamic_cast<ClearGoal&>(*level->goals[0]);
    auto subscription = goal.OnFloorTileSolved.Subscribe([&](Tiles::FloorTile&) { ++offered; });
    goal.Update(*level);
    EXPECT_EQ(offered, 0);
    EXPECT_FALSE(goal.reached());
}

TEST(KeyGoalTest, countsRemovedKeyPairsAndNeverGoesBelowZero) {
    auto level = MakeLevel({{Levels::Testing::FloorRow(8)}, {"k1 _ k1 k2 _ k2 k3 _ k3"}}, "",
                           R"([{"name": "key", "requiredCount": 2}])");
    auto& goal = *level->goals[0];
    EXPECT_EQ(goal.remainingCount(), 2);
    // A bomb takes three keys at once: one whole pair. (With no lock on the board the other
    // keys turn into standard tiles in this pass, and still count when they go.)
    for (int x : {0, 4, 6}) level->GetLayer(1)->GetTileAtPosition(x, 0)->SetRemoved(true);
    // Three removed keys make one whole pair, so 2 - 1 leaves 1.
    level->TilesSolved(MoveReason::NoMove);
    EXPECT_EQ(goal.remainingCount(), 1);
    for (int x : {10, 12, 16}) level->GetLayer(1)->GetTileAtPosition(x, 0)->SetRemoved(true);
    level->TilesSolved(MoveReason::NoMove);
    EXPECT_EQ(goal.remainingCount(), 0);  // three pairs for two: reached, not -1
    EXPECT_TRUE(goal.reached());
}

// Keys that turn into standard tiles once the last lock opened still count when they go, so
// clearing the board reaches the goal.
TEST(KeyGoalTest, keysConvertedAfterTheLastLockOpenedStillCount) {
    // The resources must be set before the level is made, as it is loaded by group and number.
    Levels::Testing::UseFixtureLevels();
    Levels::Level level("Test", 6);
    level.Initialize();
    auto& goal = *level.goals[0];
    auto* lock = TileAt<Tiles::LockTile>(level, 1, 8, 0);
    ASSERT_NE(lock, nullptr);
    // One key pair is matched and its key opens the lock.
    TileAt(level, 1, 0, 0)->FlipSelected();
    TileAt(level, 1, 0, 2)->FlipSelected();
    // The matched pair counts at once, before the lock is solved.
    EXPECT_EQ(goal.remainingCount(), 1);
    lock->Solve(TileAt(level, 1, 0, 0));
    level.TilesSolved(MoveReason::NoMove);  // lock flags refresh in this pass's move
    level.TilesSolved(MoveReason::NoMove);  // the keys without locks become standard tiles
    // Looked up by place, since the converted tile is a new object and no longer the key that was
    // loaded.
    auto* converted = level.GetLayer(1)->GetTileAtPosition(12, 0);
    ASSERT_NE(converted, nullptr);
    // typeid compares the exact type, so a class derived from StandardTile would not pass.
    EXPECT_EQ(typeid(*converted), typeid(Tiles::StandardTile));
    converted->FlipSelected();
    level.GetLayer(1)->GetTileAtPosition(12, 2)->FlipSelected();
    EXPECT_EQ(goal.remainingCount(), 0);
    EXPECT_TRUE(goal.reached());
}

TEST(TilesGoalTest, singleTilesDoNotCount) {
    // No goals are given, yet the level has one to ask. The four floor tiles do not count towards
    // it either.
    auto level = MakeLevel({{Levels::Testing::FloorRow(4)}, {"z _ z"}});
    EXPECT_EQ(level->goals[0]->remainingCount(), 0);
    auto withPair = MakeLevel({{Levels::Testing::FloorRow(4)}, {"z s1 _ s1"}});
    EXPECT_EQ(withPair->goals[0]->remainingCount(), 2);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Model::Goals
