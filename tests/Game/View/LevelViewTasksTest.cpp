// The level view's pacing: which states block input, when the finish check runs at the end of
// the finishable tasks, the input-block guard, and what clearing or continuing a level drops.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Headless/TestApp.h"
#include "Engine/Scene/GameObject.h"
#include "Game/Model/Levels/BoardTestSupport.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Levels/LevelClock.h"
#include "Game/Model/Levels/LevelEvents.h"
#include "Game/View/InputBlock.h"
#include "Game/View/LevelView.h"
#include "Shared/View/CoroutineQueueComponent.h"
#include "TestSupport/CaseNames.h"
#include "TestSupport/ExpectedErrorLog.h"

namespace Tavorin::Tessaro::Game::View {
namespace {

using Model::Levels::Level;
using Model::Levels::LevelClock;
using Model::Levels::Testing::CapturedLog;
using Model::Levels::Testing::FloorRow;
using Model::Levels::Testing::MakeLevel;

// Eight floor tiles and two pairs on them; a moves level when `settings` says so.
std::unique_ptr<Level> SmallLevel(const std::string& settings = "\"totalMovesCount\": 0") {
    // Each token is two columns wide and an underscore leaves a gap, so the s1 tiles lie at 0 and
    // 4 and the s2 tiles at 8 and 12, with nothing on top of them.
    return MakeLevel({{FloorRow(8)}, {"s1 _ s1 _ s2 _ s2"}}, settings);
}

// --- the input-block rule ------------------------------------------------------------------

struct BlockCase {
    std::string name;
    std::string settings;  // the level's mode
    // Read for a time level only; the other modes ignore it.
    bool timeOver = false;
    // Number of blocks held at once; any number above zero counts as blocked, whatever the other
    // fields say.
    int counter = 0;
    // Read for a moves level only. The test turns it into the number of moves already played.
    int movesLeft = 0;
    // Bonus moves still on their way; one of these keeps input open although movesLeft is 0.
    int queuedBonusMoves = 0;
    bool bombMode = false;
    // The expected answer, not an input to the rule.
    bool blocked = false;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of its raw bytes.
void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.name; }

class InputBlockedRuleTest : public ::testing::TestWithParam<BlockCase> {};

TEST_P(InputBlockedRuleTest, theModeTheClockTheMovesAndTheCounterDecideTogether) {
    const auto& c = GetParam();
    auto level = SmallLevel(c.settings);
    // A deadline already behind the clock means time over; one 30 ahead leaves ample room for the
    // assertion to run before it passes.
    if (level->mode() == Model::Levels::Mode::Time) level->timeOverAt = LevelClock::Now() + (c.timeOver ? -1 : 30);
    // The level stores moves played, not moves left: with a total of 5 and 2 left, movesCount
    // becomes 3; with 0 left it becomes 5.
    if (level->mode() == Model::Levels::Mode::Moves) level->movesCount = level->totalMovesCount - c.movesLeft;
    // The rule is static and takes the whole state as arguments, so it is checked here without
    // building a view or a scene.
    EXPECT_EQ(LevelView::InputBlockedBy(level.get(), c.bombMode, c.counter, c.queuedBonusMoves), c.blocked);
}

// The level's mode follows from these settings: no moves and no seconds is a solve level, a moves
// total makes a moves level, and seconds without moves make a time level.
const char* kSolve = "\"totalMovesCount\": 0";
const char* kMoves = "\"totalMovesCount\": 5";
const char* kTime = "\"totalMovesCount\": 0, \"totalSeconds\": 60";

// The rows come in groups by mode. Bomb mode lifts the block of a run-out clock or of spent moves,
// and a queued bonus move lifts that of spent moves, but neither lifts a counted block: "time over
// in bomb mode" is free, and the same row with counter 1 is blocked.
INSTANTIATE_TEST_SUITE_P(
    Modes, InputBlockedRuleTest,
    ::testing::Values(
        BlockCase{"solve free", kSolve, false, 0, 0, 0, false, false},
        BlockCase{"solve counted block", kSolve, false, 1, 0, 0, false, true},
        BlockCase{"solve bomb mode with a block", kSolve, false, 1, 0, 0, true, true},
        BlockCase{"time running", kTime, false, 0, 0, 0, false, false},
        BlockCase{"time over", kTime, true, 0, 0, 0, false, true},
        BlockCase{"time over in bomb mode", kTime, true, 0, 0, 0, true, false},
        BlockCase{"time over in bomb mode with a block", kTime, true, 1, 0, 0, true, true},
        BlockCase{"time running with a block", kTime, false, 2, 0, 0, false, true},
        BlockCase{"moves left", kMoves, false, 0, 2, 0, false, false},
        BlockCase{"no moves left", kMoves, false, 0, 0, 0, false, true},
        BlockCase{"no moves left but one in flight", kMoves, false, 0, 0, 1, false, false},
        BlockCase{"no moves left but one in flight with a block", kMoves, false, 1, 0, 1, false, true},
        BlockCase{"no moves left in bomb mode", kMoves, false, 0, 0, 0, true, false},
        BlockCase{"moves left with a block", kMoves, false, 1, 3, 0, false, true}),
    TestSupport::NameFrom<&BlockCase::name>{});

// A null level is a valid argument: there is no clock and no move total to consult, and bomb mode
// does not cancel the counted block here either.
TEST(InputBlockedRuleWithoutLevelTest, onlyTheCounterCounts) {
    EXPECT_FALSE(LevelView::InputBlockedBy(nullptr, false, 0, 0));
    EXPECT_TRUE(LevelView::InputBlockedBy(nullptr, true, 1, 0));
}

// --- finishable tasks ----------------------------------------------------------------------

Engine::Routine WaitFrames(int frames) {
    // Suspends once per frame asked for, so a task of 2 has ended by the third frame the tests
    // run, while one of 4 is still going.
    for (int i = 0; i < frames; ++i) co_await Engine::NextFrame{};
}

// Suspends once before throwing, so the exception comes out of a later resume and not out of the
// call that starts the task.
Engine::Routine Throwing() {
    co_await Engine::NextFrame{};
    throw std::runtime_error("broken effect");
}

class LevelViewTasksTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the log already listens while the scene is
    // set up. The level goes in through TakeLevel rather than StartLevel, which spares these tests
    // the start sequence and its own input blocks.
    LevelViewTasksTest() {
        auto& canvas = Engine::GameObject::Create("CanvasGameAndUi", app.TestScene());
        Engine::GameObject::Create(LevelView::Parts::BACKGROUNDS, &canvas);
        auto& object = Engine::GameObject::Create("LevelView", &canvas);
        object.AddComponent<Shared::View::CoroutineQueueComponent>();
        view = &object.AddComponent<LevelView>();
        view->SetVisible(true);  // hidden when it wakes, until a level is shown
        view->TakeLevel(SmallLevel());
        app.RunFrames(1);  // the view starts and subscribes
    }
    // Finish checks are counted by their log line, so changing that text in the level view would
    // make these counts read zero.
    int checks() const { return log.CountContaining("CheckFinished: Check"); }

    Engine::Headless::TestApp app;
    LevelView* view = nullptr;
    struct Log : CapturedLog {
        int CountContaining(const std::string& text) const {
            int n = 0;
            // Adds one per matching line, however often the text occurs within it.
            for (const auto& line : lines) n += line.find(text) != std::string::npos;
            return n;
        }
    } log;
};

// After 3 frames only the 2-frame task has ended, and its end must not check because the other
// still runs. After 5 both have ended, and the last one to end runs the single check.
TEST_F(LevelViewTasksTest, twoTasksStartedInOneFrameCheckOnceWhenTheSecondEnds) {
    view->StartFinishableCoroutine(WaitFrames(2), "short");
    view->StartFinishableCoroutine(WaitFrames(4), "long");
    EXPECT_EQ(view->runningCoroutinesCount(), 2);
    app.RunFrames(3);
    EXPECT_EQ(view->runningCoroutinesCount(), 1);
    EXPECT_EQ(checks(), 0);
    app.RunFrames(2);
    EXPECT_EQ(view->runningCoroutinesCount(), 0);
    EXPECT_EQ(checks(), 1);
}

// A queued task counts as running only once its turn comes, hence 1 and not 2 at the start. After
// 4 frames the first has ended and the second has taken its place, so the count is 1 again and the
// check is still due.
TEST_F(LevelViewTasksTest, aTaskEndingWhileAnotherIsQueuedLeavesTheCheckToTheQueuedOne) {
    view->QueueFinishableCoroutine(WaitFrames(3), "first");
    view->QueueFinishableCoroutine(WaitFrames(3), "second");
    EXPECT_EQ(view->runningCoroutinesCount(), 1);
    app.RunFrames(4);
    EXPECT_EQ(checks(), 0);
    EXPECT_EQ(view->runningCoroutinesCount(), 1);
    app.RunFrames(4);
    EXPECT_EQ(checks(), 1);
    EXPECT_EQ(view->runningCoroutinesCount(), 0);
}

// The check passed over in bomb mode is not made up later: the total after the second task is 1,
// not 2.
TEST_F(LevelViewTasksTest, aTaskEndingInBombModeChecksNothingUntilALaterTaskEndsWithBombModeOff) {
    view->ActivateBombMode();
    view->StartFinishableCoroutine(WaitFrames(1), "in bomb mode");
    app.RunFrames(3);
    EXPECT_EQ(checks(), 0);
    view->DeactivateBombMode();
    view->StartFinishableCoroutine(WaitFrames(1), "after");
    app.RunFrames(3);
    EXPECT_EQ(checks(), 1);
}

TEST_F(LevelViewTasksTest, aThrowingTaskStillEndsAndChecks) {
    TestSupport::ExpectedErrorLog expectedErrors;
    view->StartFinishableCoroutine(Throwing(), "throwing");
    app.RunFrames(3);
    EXPECT_EQ(view->runningCoroutinesCount(), 0);
    EXPECT_EQ(checks(), 1);
}

// Seven frames are enough for the old 5-frame task to have ended had it survived the clear, yet
// too few for the new 10-frame one. A surviving task would show as a count of 0 or an early check.
TEST_F(LevelViewTasksTest, tasksOfAClearedLevelStopAndNeverCountForTheNextLevel) {
    view->StartFinishableCoroutine(WaitFrames(5), "old level's effect");
    view->QueueFinishableCoroutine(WaitFrames(5), "old level's queued effect");
    view->ClearLevel();
    EXPECT_EQ(view->runningCoroutinesCount(), 0);
    view->TakeLevel(SmallLevel());
    view->StartFinishableCoroutine(WaitFrames(10), "new level's effect");
    app.RunFrames(7);
    // The old tasks neither decremented the new count nor ran a check for the new level.
    EXPECT_EQ(view->runningCoroutinesCount(), 1);
    EXPECT_EQ(checks(), 0);
    app.RunFrames(5);
    EXPECT_EQ(view->runningCoroutinesCount(), 0);
    EXPECT_EQ(checks(), 1);
}

// A task's body (and whatever the body awaits, which the engine runs beside it) stops with
// the level: not one of its remaining steps runs after the clear, however the task started.
Engine::Routine CountSteps(int steps, int* done) {
    for (int i = 0; i < steps; ++i) {
        co_await Engine::NextFrame{};
        // Counted after the resume, so the number tells how many steps really ran. The caller's
        // counter must outlive the routine.
        ++*done;
    }
}
// Does no counting of its own, so a step seen after the clear can only come from the awaited
// routine.
Engine::Routine AwaitCountSteps(int steps, int* done) { co_await CountSteps(steps, done); }

// Which of the view's three ways of starting a task is used, and whether the body does its steps
// itself or through a routine it awaits.
struct ClearedBodyCase {
    std::string name;
    enum class Start { Finishable, PayOut, Queued } start;
    bool nested;
};
void PrintTo(const ClearedBodyCase& c, std::ostream* os) { *os << c.name; }

class ClearedTaskBodyTest : public LevelViewTasksTest, public ::testing::WithParamInterface<ClearedBodyCase> {};

TEST_P(ClearedTaskBodyTest, noStepLeftInTheBodyRunsAfterTheLevelIsCleared) {
    const auto& c = GetParam();
    int done = 0;
    Engine::Routine body = c.nested ? AwaitCountSteps(5, &done) : CountSteps(5, &done);
    switch (c.start) {
        case ClearedBodyCase::Start::Finishable: view->StartFinishableCoroutine(std::move(body), "effect"); break;
        case ClearedBodyCase::Start::PayOut: view->StartPayOutCoroutine(std::move(body), "moves icon"); break;
        case ClearedBodyCase::Start::Queued: view->QueueFinishableCoroutine(std::move(body), "queued effect"); break;
    }
    app.RunFrames(2);
    // The clear has to fall in the middle of the body. With no step done or all 5 done, the
    // comparison at the end would hold even if clearing stopped nothing.
    ASSERT_GT(done, 0);
    ASSERT_LT(done, 5);
    const int stepsAtClear = done;
    view->ClearLevel();
    // At most 4 steps are left, so 10 frames would let a body that was still alive finish them.
    app.RunFrames(10);
    EXPECT_EQ(done, stepsAtClear);
    EXPECT_EQ(view->runningCoroutinesCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Starts, ClearedTaskBodyTest,
    ::testing::Values(ClearedBodyCase{"started", ClearedBodyCase::Start::Finishable, false},
                      ClearedBodyCase{"started awaiting another", ClearedBodyCase::Start::Finishable, true},
                      ClearedBodyCase{"pay out", ClearedBodyCase::Start::PayOut, false},
                      ClearedBodyCase{"pay out awaiting another", ClearedBodyCase::Start::PayOut, true},
                      ClearedBodyCase{"queued", ClearedBodyCase::Start::Queued, false},
                      ClearedBodyCase{"queued awaiting another", ClearedBodyCase::Start::Queued, true}),
    TestSupport::NameFrom<&ClearedBodyCase::name>{});

// A pay-out (moves or seconds on their way to the HUD) changes no tile: a board left without a
// free tile is noticed while it flies, but the win or loss waits until it has landed.
class PayOutInFlightTest : public LevelViewTasksTest {
protected:
    // Puts in a started level whose board `setUp` changed, then lets a pay-out of `payOutFrames`
    // fly while the last pair's solve (two frames) ends.
    void PlayWithPayOut(std::unique_ptr<Level> level, const std::function<void(Level&)>& setUp, int payOutFrames) {
        // The order matters: the tiles exist only after Initialize, setUp then changes them, and
        // TilesSolved comes last so the level judges the changed board. The pay-out starts before
        // the solve, so it is already in flight when the solve ends.
        level->Initialize();
        setUp(*level);
        level->TilesSolved(Model::Levels::MoveReason::NoMove);
        view->ClearLevel();
        view->TakeLevel(std::move(level));
        view->StartPayOutCoroutine(FlagWhenDone(payOutFrames, landed), "moves icon");
        view->StartFinishableCoroutine(WaitFrames(2), "the last pair's solve");
    }
    // The routine keeps this reference across frames, so the flag must outlive it; the fixture's
    // own member does.
    static Engine::Routine FlagWhenDone(int frames, bool& done) {
        for (int i = 0; i < frames; ++i) co_await Engine::NextFrame{};
        done = true;
    }
    bool landed = false;
};

TEST_F(PayOutInFlightTest, aStuckBoardIsNoticedBeforeTheIconLands) {
    int unsolvable = 0;
    auto subscription = Model::Levels::LevelEvents::instance().OnUnsolvable.Subscribe([&](Level&) { ++unsolvable; });
    // The two tiles left are stacked on one cell: only the top one is free.
    PlayWithPayOut(MakeLevel({{FloorRow(8)}, {"s1 s2 s1"}, {"_ s2"}}, "\"totalMovesCount\": 3"), [](Level& level) {
        // The s1 tiles stand at columns 0 and 4. With both gone, the s2 at column 2 is left under
        // the other s2, so the pair cannot be matched.
        Model::Levels::Testing::TileAt(level, 1, 0, 0)->SetRemoved(true);
        Model::Levels::Testing::TileAt(level, 1, 4, 0)->SetRemoved(true);
    }, 30);
    ASSERT_TRUE(view->level()->stuck());
    // Four frames see the 2-frame solve end while the 30-frame pay-out is still far from landing.
    app.RunFrames(4);
    EXPECT_FALSE(landed);
    EXPECT_EQ(unsolvable, 1) << "the stuck board is noticed while the icon flies";
}

TEST_F(PayOutInFlightTest, aWinWaitsUntilTheIconHasLanded) {
    TestSupport::ExpectedErrorLog expectedErrors;
    PlayWithPayOut(SmallLevel(), [](Level& level) {
        // Walks a copy, so the loop does not depend on the level's own list staying unchanged
        // while tiles are removed.
        for (auto* tile : std::vector<Model::Tiles::Tile*>(level.remainingTiles())) tile->SetRemoved(true);
    }, 10);
    app.RunFrames(4);
    EXPECT_FALSE(landed);
    EXPECT_FALSE(view->level()->finished) << "the icon has not landed";
    EXPECT_EQ(checks(), 0) << "only the stuck-board check ran";
    // Twelve frames in total, past the pay-out's 10; its end now brings the finish check that the
    // solve's end left undone.
    app.RunFrames(8);
    EXPECT_TRUE(landed);
    ASSERT_TRUE(view->level()->finished);
    EXPECT_EQ(view->level()->finishReason, Model::Levels::FinishReason::Success);
}

// --- blocking --------------------------------------------------------------------------------

TEST_F(LevelViewTasksTest, anUnmatchedUnblockRaisesItsErrorButTheNextBlockStillBlocks) {
    // The inner catch compares the message and rethrows, so that the outer macro still sees the
    // exception.
    EXPECT_THROW(
        {
            try {
                view->UnblockInput();
            } catch (const std::logic_error& e) {
                EXPECT_STREQ(e.what(), "UnblockInput called without BlockInput first!");
                throw;
            }
        },
        std::logic_error);
    // The failed call must leave the counter at 0. At -1, the next BlockInput would only bring it
    // back to 0 and input would stay open.
    EXPECT_EQ(view->inputBlockedCounter(), 0);
    view->BlockInput();
    EXPECT_TRUE(view->inputBlocked());
    view->UnblockInput();
    EXPECT_FALSE(view->inputBlocked());
}

TEST_F(LevelViewTasksTest, theGuardGivesItsBlockBackOnceWhenItGoesOrIsReleased) {
    {
        InputBlock block(*view);
        EXPECT_TRUE(view->inputBlocked());
        InputBlock moved = std::move(block);
        EXPECT_FALSE(block.held());
        EXPECT_TRUE(moved.held());
        moved.Release();
        // A second release must do nothing; giving the block back again would be an unmatched
        // unblock, which throws.
        moved.Release();
        EXPECT_EQ(view->inputBlockedCounter(), 0);
    }
    // Both guards have been destroyed by now, the moved-from one and the released one, and neither
    // gave back a further block.
    EXPECT_EQ(view->inputBlockedCounter(), 0);
    {
        InputBlock outer(*view);
        InputBlock inner(*view);
        EXPECT_EQ(view->inputBlockedCounter(), 2);
    }
    EXPECT_FALSE(view->inputBlocked());
}

TEST_F(LevelViewTasksTest, aGuardFromBeforeAClearOrAContinueGivesNothingBackToTheNextLevel) {
    // Held by pointer so the test can choose the moment the guard goes: after the level it
    // belonged to has been cleared.
    auto beforeClear = std::make_unique<InputBlock>(*view);
    view->ClearLevel();
    view->TakeLevel(SmallLevel());
    view->BlockInput();
    beforeClear.reset();
    // The one block left is the new level's own. Had the old guard given its block back, this
    // would be 0.
    EXPECT_EQ(view->inputBlockedCounter(), 1);
    auto beforeContinue = std::make_unique<InputBlock>(*view);
    // The new level's block, the guard and the finish make three blocks here, and Continue drops
    // them together. The guard is then outdated and must not take away the block made after it.
    view->level()->TriggerFinished(Model::Levels::FinishReason::OutOfMoves);
    view->Continue();
    EXPECT_EQ(view->inputBlockedCounter(), 0);
    view->BlockInput();
    beforeContinue.reset();
    EXPECT_TRUE(view->inputBlocked());
}

TEST_F(LevelViewTasksTest, aStoppedRoutineGivesItsGuardedBlockBack) {
    struct Guarded {
        // The view comes in as a parameter, which is copied into the coroutine's frame and so
        // stays valid across suspensions.
        static Engine::Routine Co(LevelView* levelView) {
            InputBlock block(*levelView);
            // Never ends by itself, so only destroying the suspended frame can run the guard's
            // destructor.
            for (;;) co_await Engine::NextFrame{};
        }
    };
    const auto handle = view->StartRoutine(Guarded::Co(view));
    app.RunFrames(2);
    EXPECT_TRUE(view->inputBlocked());
    view->StopRoutine(handle);
    app.RunFrames(1);
    EXPECT_FALSE(view->inputBlocked());
}

TEST_F(LevelViewTasksTest, theFinishBlocksInputAndStopsTheLevelUntilContinueDropsEveryBlock) {
    view->BlockInput();
    view->level()->TriggerFinished(Model::Levels::FinishReason::OutOfMoves);
    // One block from the call above and one from the finish.
    EXPECT_EQ(view->inputBlockedCounter(), 2);
    EXPECT_FALSE(view->levelRunning());
    view->Continue();
    // Continue resets the counter instead of taking off only the finish's block, so whoever called
    // BlockInput before it must not call UnblockInput afterwards: with the counter at 0 that
    // throws.
    EXPECT_EQ(view->inputBlockedCounter(), 0);
    EXPECT_TRUE(view->levelRunning());
    EXPECT_FALSE(view->level()->finished);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::View
