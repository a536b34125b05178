/*
 * Checks how solved tiles lead to passes over the board and to counted moves. Selecting the second
 * tile of a pair solves both and starts a pass, which raises OnTilesSolved, settles the board and,
 * for a pair or a reshuffle, then counts the move and raises OnMove. Settling can start a nested
 * pass, so the order of the events matters as much as their number. LevelEvents is one instance
 * shared by all levels, so each subscription has to end with its test.
 */
#include <gtest/gtest.h>

#include "Game/Model/Levels/BoardTestSupport.h"
#include "Game/Model/Levels/LevelEvents.h"
#include "Game/Model/Tiles/SingleTile.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
namespace {

using Testing::MakeLevel;
using Testing::TileAt;

const std::string floor8 = Testing::FloorRow(8);

// Records the events in the order they arrive. `events` must stay declared before the
// subscriptions: members are destroyed in reverse order, so the callbacks stop before the list
// they write to is gone. The callbacks hold `this`, so a trace must stay where it was created.
struct MoveTrace {
    std::vector<std::string> events;
    Engine::Subscription tilesSolved = LevelEvents::instance().OnTilesSolved.Subscribe(
        [this](Level&) { events.push_back("TilesSolved"); });
    Engine::Subscription move = LevelEvents::instance().OnMove.Subscribe(
        [this](Level&, MoveReason reason) { events.push_back("Move " + Shared::Model::EnumUtil::Name(reason)); });
};

TEST(MovesTest, onlySolvedPairsAndReshufflesCountAsMoves) {
    auto level = MakeLevel({{floor8}, {"s1 _ s1 _ s2 _ s3 _ s2"}}, "\"totalMovesCount\": 10");
    level->Initialize();
    MoveTrace trace;
    auto* a = TileAt(*level, 1, 0, 0);
    auto* b = TileAt(*level, 1, 4, 0);
    a->FlipSelected();                       // selection only
    TileAt(*level, 1, 12, 0)->FlipSelected();  // another icon: the selection moves
    a->FlipSelected();
    b->FlipSelected();                       // a pair
    EXPECT_EQ(level->movesCount, 1);
    level->TilesSolved(MoveReason::NoMove);  // a bomb, a spawn, a key reaching a lock
    level->TilesSolved(MoveReason::SingleTile);
    EXPECT_EQ(level->movesCount, 1);
    level->TilesSolved(MoveReason::Reshuffle);
    EXPECT_EQ(level->movesCount, 2);
    EXPECT_EQ(level->remainingMovesCount(), 8);
    // The pair gives the first two entries, NoMove and SingleTile one each without a move, and
    // Reshuffle the last two. The first three flips solve nothing and leave no entry.
    EXPECT_EQ(trace.events, (std::vector<std::string>{"TilesSolved", "Move SolvePair", "TilesSolved", "TilesSolved",
                                                      "TilesSolved", "Move Reshuffle"}));
    // Still 2, from the pair alone: calling TilesSolved directly runs a pass but solves no tile.
    EXPECT_EQ(level->solvedTilesCount, 2);
}

TEST(MovesTest, aPairThatFreesASingleTileSolvesItInANestedPassBeforeCountingTheMove) {
    // The single tile at x 4 is boxed in by the two pairs' tiles at x 2 and x 6.
    auto level = MakeLevel({{floor8}, {"_ s1 z s1"}}, "\"totalMovesCount\": 10");
    level->Initialize();
    auto* single = TileAt<Tiles::SingleTile>(*level, 1, 4, 0);
    MoveTrace trace;
    Testing::CapturedLog log;
    TileAt(*level, 1, 2, 0)->FlipSelected();
    TileAt(*level, 1, 6, 0)->FlipSelected();
    EXPECT_TRUE(single->solved());
    EXPECT_FALSE(single->removed());  // its controller takes it off later
    EXPECT_EQ(level->runningSingleTileSolves, 1);
    // A missing line would give a negative index and pass the order check below, so its presence
    // is checked first.
    EXPECT_GE(log.IndexOf("Scheduling solve of single tile: "), 0);
    EXPECT_LT(log.IndexOf("Scheduling solve of single tile: "), log.IndexOf("SolveSingleTiles single tiles solved"));
    // The second TilesSolved is the nested pass for the single tile. It comes before the pair's
    // Move, and the two passes together count as one move.
    EXPECT_EQ(trace.events, (std::vector<std::string>{"TilesSolved", "TilesSolved", "Move SolvePair"}));
    EXPECT_EQ(level->movesCount, 1);
}

TEST(MovesTest, singleTileBetweenSolvedNeighboursStillOnTheBoardSolvesItself) {
    auto level = MakeLevel({{floor8}, {"z z z"}}, "\"totalMovesCount\": 10");
    auto* left = TileAt<Tiles::SingleTile>(*level, 1, 0, 0);
    auto* middle = TileAt<Tiles::SingleTile>(*level, 1, 2, 0);
    auto* right = TileAt<Tiles::SingleTile>(*level, 1, 4, 0);
    EXPECT_TRUE(left->isAccessibleIgnoringSolvedTiles());
    EXPECT_FALSE(middle->isAccessibleIgnoringSolvedTiles());
    // A single tile has no partner, so it is passed to itself. Both neighbours are now solved but
    // not removed, and the middle tile must become accessible all the same.
    left->Solve(left);
    right->Solve(right);
    level->Validate(false);
    EXPECT_TRUE(middle->isAccessibleIgnoringSolvedTiles());
}

TEST(MovesTest, selectedTileCoveredByAFallingTileIsDeselectedAndThePassGoesOn) {
    auto level = MakeLevel({{floor8}, {"_ s4"}, {"_ _"}, {"s5"}}, "\"totalMovesCount\": 10");
    level->Initialize();
    auto* selected = TileAt(*level, 1, 2, 0);
    selected->FlipSelected();
    ASSERT_EQ(level->selectedTile(), selected);
    // A tile that drops from layer 3 to layer 2 lands half over the selected tile.
    auto* falling = TileAt(*level, 3, 0, 0);
    // The tile is taken out of its layer while its x changes, then put back. Tiles are two units
    // wide, so at x 1 it covers 1 to 3 and overlaps the selected tile at x 2. It can therefore
    // fall through the empty layer 2 only as far as that layer, above the selected tile on layer
    // 1.
    falling->SetLayer(nullptr);
    falling->SetX(1);
    falling->SetLayer(level->GetLayer(3));
    MoveTrace trace;
    Testing::CapturedLog log;
    level->TilesSolved(MoveReason::NoMove);
    EXPECT_EQ(falling->layer()->index, 2);
    EXPECT_EQ(level->selectedTile(), nullptr);
    EXPECT_TRUE(log.Contains("Clearing inaccessible selected tile Tile_L1_Y0_X2"));
    // Dropping the selection does not break off the pass or count as a move.
    EXPECT_EQ(trace.events, (std::vector<std::string>{"TilesSolved"}));
}

TEST(LevelEventsTest, subscribersThatGoAwayAreNoLongerCalled) {
    auto level = MakeLevel({{floor8}, {"s1 _ s1"}}, "\"totalMovesCount\": 10");
    int calls = 0;
    {
        auto subscription = LevelEvents::instance().OnMove.Subscribe([&](Level&, MoveReason) { ++calls; });
        level->PerformMove(MoveReason::SolvePair);
    }
    // The subscription ended with the scope above, so this second move must leave `calls` at 1.
    level->PerformMove(MoveReason::SolvePair);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(LevelEvents::instance().OnMove.SubscriberCount(), 0u);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Model::Levels
