/*
 * Checks the countdown of timed levels against a clock that moves only when a test changes `now`.
 * While pausedCounter is above zero the level keeps a frozen remainder; at zero the remainder is
 * timeOverAt minus the clock. Initialize leaves the level paused once, so a test has to unpause
 * before time can run. The tests at the end cover levels without a time limit and the start from
 * stored seconds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "Engine/Services/Services.h"

#include "Game/Model/Levels/BoardTestSupport.h"
#include "Game/Model/Levels/LevelClock.h"
#include "Game/Model/Levels/LevelProgress.h"
#include "TestSupport/ExpectedErrorLog.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
namespace {

class LevelTimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The lambda reads `now` at each call, so adding to `now` moves the level's time at once.
        LevelClock::SetSource([this] { return now; });
        level = Testing::MakeLevel({{"F"}, {"s"}}, "\"totalMovesCount\": 0, \"totalSeconds\": 60");
        level->Initialize();  // paused once, frozen at the starting seconds
    }
    // The starting value is arbitrary, since only differences between clock readings matter.
    double now = 1000;
    std::unique_ptr<Level> level;
};

TEST_F(LevelTimerTest, initialisedLevelIsPausedAtItsStartingSeconds) {
    EXPECT_EQ(level->pausedCounter, 1);
    EXPECT_EQ(level->remainingSeconds(), 60);
    now += 100;
    EXPECT_EQ(level->remainingSeconds(), 60);
}

// Ten running seconds leave 50. Two pauses and one unpause keep the counter at 1, so the next 20
// seconds do not count; after the last unpause 5 more seconds leave 45.
TEST_F(LevelTimerTest, pausesNestAndOnlyTheLastUnpauseRestartsTheClock) {
    level->UnpauseTimer();
    now += 10;
    level->PauseTimer();
    level->PauseTimer();
    level->UnpauseTimer();
    now += 20;
    EXPECT_EQ(level->remainingSeconds(), 50);
    level->UnpauseTimer();
    now += 5;
    EXPECT_EQ(level->remainingSeconds(), 45);
}

struct RoundingCase {
    double secondsLeft;
    int reads;
};

void PrintTo(const RoundingCase& c, std::ostream* out) { *out << c.secondsLeft << " seconds left read as " << c.reads; }

// The base fixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class LevelTimerRoundingTest : public LevelTimerTest, public ::testing::WithParamInterface<RoundingCase> {};

TEST_P(LevelTimerRoundingTest, runningRemainderRoundsHalvesToEvenAndNeverGoesNegative) {
    level->UnpauseTimer();
    // Placing the clock relative to the end gives an exact remainder, including one past the end.
    now = level->timeOverAt - GetParam().secondsLeft;
    EXPECT_EQ(level->remainingSeconds(), GetParam().reads);
}

// Halves go to the even neighbour: 10.5 reads 10, but 11.5 reads 12. A remainder of -3 is held at
// 0.
INSTANTIATE_TEST_SUITE_P(Rounding, LevelTimerRoundingTest,
                         ::testing::Values(RoundingCase{10.5, 10}, RoundingCase{11.5, 12}, RoundingCase{10.49, 10},
                                           RoundingCase{0.4, 0}, RoundingCase{-3.0, 0}));

TEST_F(LevelTimerTest, pausedRemainderIsTruncated) {
    // A paused remainder drops its fraction, unlike a running one, which would read 13 here.
    level->InitPausedRemainingSeconds(12.9);
    EXPECT_EQ(level->remainingSeconds(), 12);
}

TEST_F(LevelTimerTest, timeBonusGoesToTheFrozenRemainderOrMovesTheEnd) {
    level->InitPausedRemainingSeconds(3);
    // While paused, the bonus is added to the frozen 3 seconds, giving 7. Once the timer runs
    // there is no frozen value to change, so the second bonus moves timeOverAt instead, giving 11.
    level->GiveTimeBonus(4);
    level->UnpauseTimer();
    EXPECT_EQ(level->remainingSeconds(), 7);
    const double end = level->timeOverAt;
    level->GiveTimeBonus(4);
    EXPECT_DOUBLE_EQ(level->timeOverAt, end + 4);
    EXPECT_EQ(level->remainingSeconds(), 11);
}

TEST_F(LevelTimerTest, continueAfterTimeOverResumesWithTheGivenSeconds) {
    level->UnpauseTimer();
    now += 61;
    EXPECT_TRUE(level->timeOver());
    level->CheckFinished();
    ASSERT_TRUE(level->finished);
    EXPECT_EQ(level->finishReason, FinishReason::TimeOver);
    // InitPausedRemainingSeconds works only on a paused level, which holds here because finishing
    // has paused it. Continue then releases that pause. The fraction is kept: 30.99 would read 30
    // while paused, but reads 31 once the timer runs.
    level->InitPausedRemainingSeconds(30.99);
    level->Continue();
    EXPECT_FALSE(level->finished);
    EXPECT_EQ(level->pausedCounter, 0);
    EXPECT_EQ(level->remainingSeconds(), 31);
    EXPECT_FALSE(level->timeOver());
}

TEST_F(LevelTimerTest, misuseIsRefusedAndChangesNothing) {
    level->UnpauseTimer();
    // Written out instead of EXPECT_THROW, to check the message as well.
    try {
        level->UnpauseTimer();
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "UnpauseTimer without PauseTimer");
    }
    EXPECT_EQ(level->pausedCounter, 0);
    EXPECT_THROW(level->InitPausedRemainingSeconds(5), std::logic_error);  // "Not paused!"
    level->PauseTimer();
    EXPECT_THROW(level->InitPausedRemainingSeconds(-1), std::invalid_argument);
}

TEST_F(LevelTimerTest, aThrowWhileAPauseIsHeldLeavesTheTimerRunning) {
    level->UnpauseTimer();  // play starts with 60 s
    try {
        // Unwinding destroys `pause` before the handler runs, which brings the counter back to 0.
        // Only the 10 seconds after that count, so 60 - 10 = 50.
        LevelTimer::Pause pause(*level);
        EXPECT_EQ(level->pausedCounter, 1);
        now += 30;  // frozen: these seconds do not count
        throw std::runtime_error("the popup failed to open");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(level->pausedCounter, 0);
    now += 10;
    EXPECT_EQ(level->remainingSeconds(), 50);
}

TEST_F(LevelTimerTest, aHeldPauseInsideAnotherReleasesOnlyItsOwn) {
    {
        LevelTimer::Pause pause(*level);
        EXPECT_EQ(level->pausedCounter, 2);
    }
    EXPECT_EQ(level->pausedCounter, 1);  // the start's pause is still in force
    now += 100;
    EXPECT_EQ(level->remainingSeconds(), 60);
}

TEST_F(LevelTimerTest, aHeldPauseReleasedByHandDoesNotThrowAtTheEndOfItsScope) {
    TestSupport::ExpectedErrorLog expectedErrors;
    level->UnpauseTimer();
    {
        LevelTimer::Pause pause(*level);
        // Leaves the counter at 0 before the destructor runs. An exception leaving a destructor
        // would end the program, so the failed release must stay inside it.
        level->UnpauseTimer();
    }  // a second release would be "UnpauseTimer without PauseTimer"
    EXPECT_EQ(level->pausedCounter, 0);
}

TEST(LevelTimerUntimedTest, untimedLevelReadsMinusOneAndNeverRunsOut) {
    auto level = Testing::MakeLevel({{"F"}, {"s"}});
    EXPECT_EQ(level->remainingSeconds(), -1);
    level->Initialize();
    // Zero on an untimed level does not mean that time has run out, so callers must ask timeOver()
    // and not compare the seconds.
    EXPECT_EQ(level->remainingSeconds(), 0);
    EXPECT_FALSE(level->timeOver());
}

TEST(LevelTimerMapTest, mapLevelStartsFromItsStoredSeconds) {
    // Outside debug builds the deal keeps stored seconds above the file's (an extra-time treasure).
    Engine::Services::SetApp(std::make_shared<Engine::AppInfo>());
    // Set before the level is built, and read from the record in memory without a save. The stored
    // 75 seconds win over the file's 60.
    LevelProgress::FindOrInitializeByLevelNumber(9).totalSeconds = 75;
    auto level = Testing::MakeLevel({{"F"}, {"s"}}, "\"totalMovesCount\": 0, \"totalSeconds\": 60", "[]", "Map", 9);
    EXPECT_EQ(level->remainingSeconds(), 75);
    level->Initialize();
    EXPECT_EQ(level->remainingSeconds(), 75);
}

TEST(LevelContinueTest, continueWithMovesSetsTheRemainingMoves) {
    auto level = Testing::MakeLevel({{"F"}, {"s"}}, "\"totalMovesCount\": 5");
    level->Initialize();
    // Uses up the whole budget of 5. Continuing with 3 must leave exactly 3 moves, whatever was
    // played before.
    level->movesCount = 5;
    level->TriggerFinished(FinishReason::OutOfMoves);
    level->ContinueWithMoves(3);
    EXPECT_EQ(level->remainingMovesCount(), 3);
    EXPECT_FALSE(level->finished);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Model::Levels
