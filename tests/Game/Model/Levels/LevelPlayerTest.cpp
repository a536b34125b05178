// Fixture levels played headless, through taps, to every reason the finish check can give.
#include "Game/Model/Levels/LevelPlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "Game/Model/Levels/BoardTestSupport.h"
#include "Game/Model/Levels/LevelClock.h"
#include "Game/Model/Levels/LevelEvents.h"
#include "Game/Model/Tiles/MovesChangerTile.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
namespace {

using Testing::TileAt;

// Installs the fixture levels and a clock that reads the member now. Time therefore stands still
// unless a test changes now, and a countdown cannot run out by itself while a board is played.
class LevelPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Testing::UseFixtureLevels();
        LevelClock::SetSource([this] { return now; });
    }
    // Brings a level to the point where it can be played, in this order: load, initialize, start
    // the timer. The caller owns the level and must keep it alive as long as the player that
    // refers to it.
    std::unique_ptr<Level> Start(int number) {
        auto level = std::make_unique<Level>("Test", number);
        level->Initialize();
        level->UnpauseTimer();  // the level screen starts the clock
        return level;
    }
    double now = 500;
};

// The last pair clears the board and uses up the last move at the same time, so this also shows
// that a win goes before running out of moves.
TEST_F(LevelPlayerTest, threePairsInThreeMovesIsWon) {
    auto level = Start(2);
    LevelPlayer player(*level);
    EXPECT_EQ(player.PlayToEnd(), FinishReason::Success);
    EXPECT_EQ(level->movesCount, 3);
    EXPECT_EQ(level->remainingMovesCount(), 0);
    EXPECT_TRUE(level->remainingTiles().empty());
}

TEST_F(LevelPlayerTest, theSameBoardWithTwoMovesRunsOutOfMoves) {
    auto level = Start(9);
    LevelPlayer player(*level);
    EXPECT_EQ(player.PlayToEnd(), FinishReason::OutOfMoves);
    EXPECT_EQ(level->remainingTiles().size(), 2u);
}

TEST_F(LevelPlayerTest, tapsThatCannotReachATileAreRefused) {
    auto level = Start(2);
    LevelPlayer player(*level);
    auto* covered = TileAt(*level, 1, 2, 0);
    EXPECT_FALSE(player.Tap(*covered));
    // A refused tap must leave the selection as it was, here empty.
    EXPECT_EQ(level->selectedTile(), nullptr);
    // A pair of different icons only moves the selection.
    EXPECT_TRUE(player.PlayPair(*TileAt(*level, 1, 0, 0), *TileAt(*level, 2, 2, 0)));
    EXPECT_EQ(level->movesCount, 0);
    EXPECT_EQ(level->selectedTile(), TileAt(*level, 2, 2, 0));
}

TEST_F(LevelPlayerTest, timeRunsOutWithTilesLeft) {
    auto level = Start(3);
    LevelPlayer player(*level);
    ASSERT_TRUE(player.PlayHint());
    EXPECT_FALSE(level->finished);
    // The level finishes only when Settle lets it look at the clock again, not at the moment now
    // changes.
    now += 31;
    player.Settle();
    EXPECT_TRUE(level->finished);
    EXPECT_EQ(level->finishReason, FinishReason::TimeOver);
    // Continue with extra seconds and finish the board.
    level->InitPausedRemainingSeconds(30.99);
    level->Continue();
    EXPECT_EQ(player.PlayToEnd(), FinishReason::Success);
}

TEST_F(LevelPlayerTest, stuckBoardRaisesUnsolvableAndOnlyTheScreenEndsIt) {
    auto level = Start(4);
    LevelPlayer player(*level);
    // No value means that play stopped without a finish: the player found no pair to go on with,
    // and the level itself did not end.
    EXPECT_EQ(player.PlayToEnd(), std::nullopt);
    EXPECT_EQ(player.unsolvableCount(), 1);
    EXPECT_FALSE(level->finished);
    EXPECT_EQ(level->remainingTiles().size(), 2u);
    level->TriggerFinished(FinishReason::NoMoreSolvableTiles);  // what the level screen does
    EXPECT_EQ(level->finishReason, FinishReason::NoMoreSolvableTiles);
}

TEST_F(LevelPlayerTest, clearedBoardWithTheFloorStillCoveredLosesOnGoals) {
    auto level = Start(7);
    LevelPlayer player(*level);
    EXPECT_EQ(player.PlayToEnd(), FinishReason::GoalsNotReached);
}

TEST_F(LevelPlayerTest, keyLevelIsWonByItsKeyPairsWithTilesLeft) {
    auto level = Start(6);
    LevelPlayer player(*level);
    // The hint prefers the keys while the lock waits; two key pairs reach the goal.
    ASSERT_TRUE(player.PlayPair(*TileAt(*level, 1, 0, 0), *TileAt(*level, 1, 0, 2)));
    ASSERT_TRUE(player.PlayPair(*TileAt(*level, 1, 12, 0), *TileAt(*level, 1, 12, 2)));
    EXPECT_TRUE(level->finished);
    EXPECT_EQ(level->finishReason, FinishReason::Success);
    // Tiles are left over, so the win comes from the goal and not from an empty board.
    EXPECT_FALSE(level->remainingTiles().empty());
}

// The single tile stands at x 4 between the two s1 tiles at x 2 and 6. Once they are matched it
// goes without a partner, and it costs no move: the count ends at 1. The running solves must be
// back at 0, or the removal would still be under way.
TEST_F(LevelPlayerTest, solvedSingleTilesAreTakenOffAndTheLevelCanFinish) {
    auto level = std::make_unique<Level>("Test", 1,
                                         Testing::LevelJson({{Testing::FloorRow(6)}, {"_ s1 z s1"}}, "\"totalMovesCount\": 5"));
    level->Initialize();
    level->UnpauseTimer();
    LevelPlayer player(*level);
    EXPECT_EQ(player.PlayToEnd(), FinishReason::Success);
    EXPECT_EQ(level->runningSingleTileSolves, 0);
    EXPECT_TRUE(TileAt(*level, 1, 4, 0)->removed());
    EXPECT_EQ(level->movesCount, 1);
}

// A solved moves changer pays the modifier it shows at that moment, once; a move add-on on it
// pays its one move instead.
struct ChangerCase {
    const char* name;
    const char* changer;
    // Another pair is matched first, which turns the modifier's sign.
    bool otherPairFirst;
    // The change in bonus moves expected from the whole case; negative when the changer takes
    // moves away.
    int bonusMoves;
    // The add-on's move is paid instead; the changer's own modifier goes unpaid.
    bool addOnPays = false;
};

void PrintTo(const ChangerCase& c, std::ostream* os) { *os << c.name; }

class MovesChangerPaymentTest : public ::testing::TestWithParam<ChangerCase> {};

TEST_P(MovesChangerPaymentTest, paysTheModifierShownWhenSolved) {
    const auto& c = GetParam();
    auto level = Testing::MakeLevel({{"F F", "F F"}, {std::string(c.changer) + " s", "s s"}}, "\"totalMovesCount\": 5",
                                    "[{\"name\": \"tiles\", \"requiredCount\": -1}]");
    level->Initialize();
    // The pairs of the board, whatever the deal gave: the changer's row and the other row.
    for (const auto& [x, y, icon] : {std::tuple{0, 0, 1}, std::tuple{2, 0, 1}, std::tuple{0, 2, 2}, std::tuple{2, 2, 2}})
        TileAt<Tiles::IconTile>(*level, 1, x, y)->iconNumber = icon;
    // Comes after the icons are written, so that the board is checked with the new pairs and not
    // with the dealt ones.
    level->Validate(true);
    LevelPlayer player(*level);
    if (c.otherPairFirst) {
        ASSERT_TRUE(player.PlayPair(*TileAt(*level, 1, 0, 2), *TileAt(*level, 1, 2, 2)));
    }
    EXPECT_EQ(level->bonusMovesCount, 0) << "nothing is paid while the changer is on the board";
    auto* changer = TileAt<Tiles::MovesChangerTile>(*level, 1, 0, 0);
    ASSERT_NE(changer, nullptr);
    ASSERT_TRUE(player.PlayPair(*changer, *TileAt(*level, 1, 2, 0)));
    EXPECT_EQ(level->bonusMovesCount, c.bonusMoves);
    // When the add-on pays, the changer's own modifier is not spent, so there is no 0 to expect.
    if (!c.addOnPays) {
        EXPECT_EQ(changer->movesModifier, 0) << "the modifier is spent";
    }
    // Settling again must find nothing left to pay.
    player.Settle();
    EXPECT_EQ(level->bonusMovesCount, c.bonusMoves) << "paid once";
}

// The turned case starts at 2, and the match before it flips this to -2, which is what gets paid.
// With the move add-on, C2 pays 1: neither its own 2 nor the sum of 3.
INSTANTIATE_TEST_SUITE_P(Changers, MovesChangerPaymentTest,
                         ::testing::Values(ChangerCase{"givesMoves", "C2", false, 2}, ChangerCase{"takesMoves", "C-3", false, -3},
                                           ChangerCase{"turnedByAMatchBefore", "C2", true, -2},
                                           ChangerCase{"withAMoveAddOn", "C2+m", false, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A tile that leaves with a move or time add-on pays its bonus once, however often the board
// settles after; plain tiles going beside it pay nothing.
struct AddOnBonusCase {
    const char* name;
    const char* carrier;
    int bonusMoves;
    int bonusSeconds;
};

void PrintTo(const AddOnBonusCase& c, std::ostream* os) { *os << c.name; }

// Takes the fixture's clock, so the remaining seconds change only through a bonus and can be
// compared exactly. WithParamInterface is used because TestWithParam would bring in a second
// testing::Test base.
class AddOnBonusPaymentTest : public LevelPlayerTest, public ::testing::WithParamInterface<AddOnBonusCase> {};

TEST_P(AddOnBonusPaymentTest, paysTheCarriersBonusOnceAndPlainTilesNothing) {
    const auto& c = GetParam();
    auto level = Testing::MakeLevel({{"F F", "F F"}, {std::string(c.carrier) + " s", "s s"}},
                                    "\"totalMovesCount\": 5, \"totalSeconds\": 100", "[{\"name\": \"tiles\", \"requiredCount\": -1}]");
    level->Initialize();
    level->UnpauseTimer();
    for (const auto& [x, y, icon] : {std::tuple{0, 0, 1}, std::tuple{2, 0, 1}, std::tuple{0, 2, 2}, std::tuple{2, 2, 2}})
        TileAt<Tiles::IconTile>(*level, 1, x, y)->iconNumber = icon;
    level->Validate(true);
    LevelPlayer player(*level);
    // Read before any pair is played, as the base for both comparisons below.
    const int secondsBefore = level->remainingSeconds();
    // The plain pair in the second row goes first, while the carrier is still on the board. A
    // payment for just any removed tile would show up here.
    ASSERT_TRUE(player.PlayPair(*TileAt(*level, 1, 0, 2), *TileAt(*level, 1, 2, 2)));
    EXPECT_EQ(level->bonusMovesCount, 0) << "a plain pair pays nothing";
    EXPECT_EQ(level->remainingSeconds(), secondsBefore);
    ASSERT_TRUE(player.PlayPair(*TileAt(*level, 1, 0, 0), *TileAt(*level, 1, 2, 0)));
    // Settled twice on purpose: a bonus paid on each pass would give more than the expected
    // amount.
    player.Settle();
    player.Settle();
    EXPECT_EQ(level->bonusMovesCount, c.bonusMoves);
    EXPECT_EQ(level->remainingSeconds(), secondsBefore + c.bonusSeconds);
}

// Each case expects 0 for the other kind of bonus, so a payment into the wrong budget fails as
// well.
INSTANTIATE_TEST_SUITE_P(AddOns, AddOnBonusPaymentTest,
                         ::testing::Values(AddOnBonusCase{"moveAddOn", "s+m", 1, 0},
                                           AddOnBonusCase{"timeAddOn", "s+t", 0, LevelPlayer::TIME_BONUS_SECONDS}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Model::Levels
