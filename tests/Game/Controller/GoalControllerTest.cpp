// Goal collection on the level scenes: stars fly from uncovered floor tiles into their goal
// and count only on arrival, staggered and faster the more fly at once; the finish check
// waits for them; a tile that cannot fly is still counted, and a flight cut short by a clear
// gives its count back.
#include "Game/Controller/GoalController.h"

#include <gtest/gtest.h>

#include <map>

#include "Engine/Time/Time.h"
#include "Game/Controller/ControllerSingletons.h"
#include "Game/Model/Goals/ClearGoal.h"
#include "Game/Model/Tiles/FloorTile.h"
#include "Game/View/Hud/LevelGoalContainerView.h"
#include "Game/View/Hud/LevelGoalView.h"
#include "Game/View/LevelSceneFixture.h"

namespace Tavorin::Tessaro::Game::Controller {
namespace {

using Model::Tiles::FloorTile;

// Pairs over an empty floor: the level places a floor tile of goal 0 under each tile.
const std::vector<std::vector<std::string>> kBoard = {{"_ _ _ _ _ _ _", "_ _ _ _ _ _ _"}, {"s1 _ s1 _ s2 _ s2", "s3 _ s3"}};
// Goal 1 needs a single tile, so one arriving star takes its remaining count to 0.
const char* kGoals = R"([{"name": "clear", "requiredCount": -1}, {"name": "clear", "number": 1, "requiredCount": 1}])";

// Each test begins with a playable level already loaded. Tests call the controller directly
// through Uncover, except the one that taps a pair, and then move game time forward to watch the
// flights.
class GoalControllerTest : public View::Testing::LevelSceneFixture {
protected:
    GoalControllerTest() {
        Start(kBoard, "\"totalMovesCount\": 0", kGoals);
    }
    // Hides the base fixture's Start, so the goals must be given here. The check is an EXPECT
    // because gtest's ASSERT macros cannot be used in a function that returns a value.
    Model::Levels::Level* Start(const std::vector<std::vector<std::string>>& layers, const std::string& settings,
                                const std::string& goals) {
        view->StartLevel(Model::Levels::Testing::MakeLevel(layers, settings, goals));
        EXPECT_TRUE(RunUntilPlayable());
        return view->level();
    }
    Model::Levels::Level* level() const { return view->level(); }
    GoalController& controller() const { return ControllerSingletons::Instance<GoalController>(); }
    // The copy holds plain pointers to the current level's tiles, so it has to be fetched again
    // after another level is started.
    std::vector<FloorTile*> FloorTiles() const {
        std::vector<FloorTile*> tiles(level()->allFloorTiles().begin(), level()->allFloorTiles().end());
        return tiles;
    }
    // The flag goes up before the controller is told. Tests expect it down again once the tile is
    // counted, with or without a flight.
    void Uncover(FloorTile& floor) {
        floor.solving = true;
        controller().OnFloorTileSolved(floor);
    }
    Model::Goals::Goal& goal(int index) const { return *level()->goals[static_cast<std::size_t>(index)]; }
    // Needs both the tile's view and its "Item" child, as neither is checked for null.
    Engine::GameObject& ItemOf(FloorTile& floor) const { return *ViewOf(floor)->GetGameObject().FindChild("Item"); }
};

// The expected values follow 0.8 minus 0.05 for each star: 0.75 for one, 0.7 for two. Twelve stars
// land exactly on the lower limit of 0.2, and forty would give a negative time without it.
TEST(GoalControllerFlightTest, aStarFliesFasterTheMoreFlyButNeverUnderAFifthOfASecond) {
    EXPECT_FLOAT_EQ(GoalController::FlightDuration(1), 0.75f);
    EXPECT_FLOAT_EQ(GoalController::FlightDuration(2), 0.7f);
    EXPECT_FLOAT_EQ(GoalController::FlightDuration(3), 0.65f);
    EXPECT_FLOAT_EQ(GoalController::FlightDuration(12), 0.2f);
    EXPECT_FLOAT_EQ(GoalController::FlightDuration(40), 0.2f);
}

TEST_F(GoalControllerTest, threeStarsOfOneMoveLeaveOneAfterAnotherAndCountOnArrival) {
    auto tiles = FloorTiles();
    ASSERT_GE(tiles.size(), 3u);
    const double start = Engine::Time::GameTime();
    for (int i = 0; i < 3; ++i) Uncover(*tiles[static_cast<std::size_t>(i)]);
    EXPECT_EQ(controller().runningFloorTileSolvedAnimations(), 3);
    EXPECT_GT(view->runningCoroutinesCount(), 0);  // the finish check waits for them
    std::map<int, double> leftAt, arrivedAt;
    const int remainingBefore = goal(0).remainingCount();
    ASSERT_TRUE(app.RunUntil([&] {
        const double now = Engine::Time::GameTime() - start;
        for (int i = 0; i < 3; ++i) {
            auto* tile = tiles[static_cast<std::size_t>(i)];
            // A star has left once the item on its floor tile is hidden. The first tenth of a
            // second is ignored, and after a departure is noted the item is not looked up again.
            if (!leftAt.contains(i) && !ItemOf(*tile).ActiveSelf() && now > 0.1) leftAt[i] = now;
            if (!arrivedAt.contains(i) && tile->solvedCount == 1) arrivedAt[i] = now;
        }
        // The goal must drop in the same frame as each arrival. The full drop of three is checked
        // after the loop.
        if (arrivedAt.size() < 3) {
            EXPECT_EQ(goal(0).remainingCount(), remainingBefore - static_cast<int>(arrivedAt.size()));
        }
        return arrivedAt.size() == 3;
    }, 200));
    const double frame = 1.0 / 60;
    // Each wait equals the star's number times half its own flight: 1 x 0.375, 2 x 0.35 and 3 x
    // 0.325. Adding the flights gives arrivals at 1.125, 1.4 and 1.625 s. Two frames of tolerance
    // are allowed because times are sampled once a frame.
    const double expectedStart[] = {0.375, 0.7, 0.975};
    const double expectedFlight[] = {0.75, 0.7, 0.65};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // A departure that was never noted would read as 0 from the map and fail here.
        EXPECT_NEAR(leftAt[i], expectedStart[i], 2 * frame);
        EXPECT_NEAR(arrivedAt[i], expectedStart[i] + expectedFlight[i], 2 * frame);
        EXPECT_FALSE(tiles[static_cast<std::size_t>(i)]->solving);
    }
    EXPECT_EQ(goal(0).remainingCount(), remainingBefore - 3);
    EXPECT_EQ(controller().runningFloorTileSolvedAnimations(), 0);
}

TEST_F(GoalControllerTest, starsOfGoalZeroTurnOnTheirWayAndThoseOfGoalOneDoNot) {
    auto tiles = FloorTiles();
    tiles[1]->SetGoalNumber(1);
    Uncover(*tiles[0]);
    Uncover(*tiles[1]);
    // Both are in the air from 0.7 s on; look at the level view's stars half way.
    app.AdvanceGameSeconds(0.9f);
    // At 0.9 s the first star has flown 0.525 of its 0.75 s and the second 0.2 of its 0.7 s. The
    // checks below rely on the children's order, with goal 0's star first.
    std::vector<float> turns;
    for (auto* child : view->GetGameObject().Children())
        if (child->Name() == "Item") turns.push_back(child->GetTransform().LocalRotation());
    ASSERT_EQ(turns.size(), 2u);
    EXPECT_LT(turns[0], -100);
    EXPECT_EQ(turns[1], 0);
    app.AdvanceGameSeconds(1);
    EXPECT_EQ(goal(1).remainingCount(), 0);
}

TEST_F(GoalControllerTest, aPairTakenOffTheBoardSendsItsFloorTilesFlying) {
    const int before = goal(0).remainingCount();
    // Each entry in a board row is two units wide, so the third entry, the other s1, stands at x =
    // 4.
    Tap(*TileAt(1, 0, 0));
    Tap(*TileAt(1, 4, 0));
    app.RunFrames(2);
    EXPECT_EQ(controller().runningFloorTileSolvedAnimations(), 2);
    // Two frames on, both stars are counted as running but none has arrived, so the goal has not
    // moved.
    EXPECT_EQ(goal(0).remainingCount(), before);
    app.AdvanceGameSeconds(2);
    EXPECT_EQ(goal(0).remainingCount(), before - 2);
    EXPECT_EQ(view->runningCoroutinesCount(), 0);
}

TEST_F(GoalControllerTest, aFloorTileWithoutAStarOrAGoalViewIsCountedWithoutAFlight) {
    auto tiles = FloorTiles();
    // Two different obstacles: the first tile loses its star, the second keeps it but has no goal
    // view to fly to. Both must be counted within one frame.
    Engine::DestroyImmediate(&ItemOf(*tiles[0]));
    tiles[1]->SetGoalNumber(2);  // the panel has no view "ClearGoal_2"
    Uncover(*tiles[0]);
    Uncover(*tiles[1]);
    app.RunFrames(1);
    for (auto* tile : {tiles[0], tiles[1]}) {
        EXPECT_EQ(tile->solvedCount, 1);
        EXPECT_FALSE(tile->solving);
    }
    EXPECT_EQ(log.CountContaining("counted without its flight"), 2);
    EXPECT_EQ(controller().runningFloorTileSolvedAnimations(), 0);
}

TEST_F(GoalControllerTest, flightsCutShortByAClearGiveTheirCountBackAndTheNextLevelStartsAtZero) {
    auto tiles = FloorTiles();
    Uncover(*tiles[0]);
    Uncover(*tiles[1]);
    app.RunFrames(2);
    ASSERT_EQ(controller().runningFloorTileSolvedAnimations(), 2);
    view->ClearLevel();
    // The stars went with the board: the flights end without flying and give their count back.
    app.AdvanceGameSeconds(1.5f);
    EXPECT_EQ(controller().runningFloorTileSolvedAnimations(), 0);
    // A flight still under way when the next level loads leaves that level's count alone.
    Start(kBoard, "\"totalMovesCount\": 0", kGoals);
    Uncover(*FloorTiles()[0]);
    Uncover(*FloorTiles()[1]);
    app.RunFrames(1);
    view->ClearLevel();
    Start(kBoard, "\"totalMovesCount\": 0", kGoals);
    EXPECT_EQ(controller().runningFloorTileSolvedAnimations(), 0);
    Uncover(*FloorTiles()[0]);
    // Exactly 1 shows that the new level counts its own flight and nothing carried over from the
    // two before.
    EXPECT_EQ(controller().runningFloorTileSolvedAnimations(), 1);
    app.AdvanceGameSeconds(2);
    // The single star lands at about 1.125 s. A late give-back from the old flights would push the
    // count below zero.
    EXPECT_EQ(controller().runningFloorTileSolvedAnimations(), 0);
}

TEST_F(GoalControllerTest, aCollectedFloorTileCoveredAgainIsTakenBackButKeepsItsCount) {
    auto* tile = FloorTiles()[0];
    Uncover(*tile);
    // Long enough for a lone star, which arrives at about 1.125 s, so the tile is already counted
    // when it is taken back.
    app.AdvanceGameSeconds(1.2f);
    ASSERT_EQ(tile->solvedCount, 1);
    controller().OnFloorTileUnsolved(*tile);
    EXPECT_FALSE(tile->solved());
    EXPECT_EQ(tile->solvedCount, 1);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Controller
