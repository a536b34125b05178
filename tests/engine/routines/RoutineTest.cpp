// Routine semantics: synchronous first step, nested waits, game against real time, stop on
// deactivate, exception isolation and start-order resumption.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Headless/TestApp.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Services/Services.h"
#include "Engine/Time/Time.h"
#include "TestSupport/ExpectedErrorLog.h"

namespace Engine {
namespace {

// The tests start coroutines on a Runner component of a headless app, then move frames or the
// clock by hand and check how far each routine came. Routines leave their trace in the steps
// vector or in a test's own counters, and log lines are gathered through a subscription. The
// coroutine lambdas capture nothing and take what they need as parameters: parameters are kept in
// the coroutine's frame, while captures would live in a lambda object that is often gone before
// the routine resumes. What is passed by reference must outlive the routine's last step.
class Runner : public Component {};

class RoutineTest : public ::testing::Test {
protected:
    // The app is declared before runner, so it already exists when the initializer list creates
    // the object. Log lines are gathered only from here on.
    RoutineTest() : runner(GameObject::Create("Runner").AddComponent<Runner>()) {
        Services::Log().SetConsoleOutput(false);
        logToken = Services::Log().OnLine().Subscribe([this](const LogLine& line) { log.push_back(line); });
    }
    // This body runs before the members are destroyed, so the app is still alive when the console
    // output is switched on again.
    ~RoutineTest() override { Services::Log().SetConsoleOutput(true); }

    Headless::TestApp app;
    Runner& runner;
    std::vector<std::string> steps;
    std::vector<LogLine> log;
    // Declared last and so destroyed first, before the log vector that its callback writes to.
    Subscription logToken;
};

TEST_F(RoutineTest, theFirstStepRunsInsideStartAndTheNextInALaterFrame) {
    auto handle = runner.StartRoutine([](std::vector<std::string>& steps) -> Routine {
        steps.push_back("first");
        co_await NextFrame{};
        steps.push_back("second");
    }(steps));
    // No frame has run yet: whatever comes before the first co_await is done by the time
    // StartRoutine returns.
    EXPECT_EQ(steps, (std::vector<std::string>{"first"}));
    EXPECT_TRUE(handle.IsRunning());
    app.RunFrames(1);
    EXPECT_EQ(steps, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(handle.IsRunning());
}

// With frames at 0 the loop is skipped and the routine ends without ever suspending. With 2,
// started before the first frame, it resumes in frames 1 and 2 and ends in frame 2.
Routine Child(std::vector<std::string>& steps, int frames) {
    steps.push_back("child starts");
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
    steps.push_back("child ends at " + std::to_string(Time::FrameCount()));
}

Routine Parent(std::vector<std::string>& steps) {
    steps.push_back("parent starts");
    co_await Child(steps, 2);
    steps.push_back("parent goes on at " + std::to_string(Time::FrameCount()));
    co_await Child(steps, 0);  // ends inside its first step: no frame is lost
    steps.push_back("parent ends at " + std::to_string(Time::FrameCount()));
}

TEST_F(RoutineTest, awaitingANestedRoutineWaitsForAllOfItAndGoesOnInTheFrameItEnds) {
    auto handle = runner.StartRoutine(Parent(steps));
    EXPECT_EQ(steps, (std::vector<std::string>{"parent starts", "child starts"}));
    // One frame more than needed, so a resumption that came a frame late would show as a 3 in the
    // texts below.
    app.RunFrames(3);
    EXPECT_EQ(steps, (std::vector<std::string>{"parent starts", "child starts", "child ends at 2", "parent goes on at 2",
                                               "child starts", "child ends at 2", "parent ends at 2"}));
    EXPECT_FALSE(handle.IsRunning());
}

// Unlike a nested routine, the worker is already running on its own when the second routine begins
// to wait for it. It ends in frame 3 and the waiter goes on in that same frame, although a fourth
// is run.
TEST_F(RoutineTest, awaitingAStartedRoutineByItsHandle) {
    auto worker = runner.StartRoutine(Child(steps, 3));
    runner.StartRoutine([](RoutineHandle worker, std::vector<std::string>& steps) -> Routine {
        co_await worker;
        steps.push_back("waiter goes on at " + std::to_string(Time::FrameCount()));
    }(worker, steps));
    app.RunFrames(4);
    EXPECT_EQ(steps.back(), "waiter goes on at 3");
}

struct TimeScaleCase {
    const char* name;
    float timeScale;
    bool realTime;
    // Whether the half second has passed on the chosen clock after 0.6 real seconds.
    bool expectDone;
    // GoogleTest finds this by argument lookup and prints the case's name instead of its raw
    // bytes.
    friend void PrintTo(const TimeScaleCase& c, std::ostream* os) { *os << c.name; }
};

class RoutineTimeScaleTest : public RoutineTest, public ::testing::WithParamInterface<TimeScaleCase> {};

TEST_P(RoutineTimeScaleTest, secondsWaitFollowTheirClock) {
    const auto& c = GetParam();
    bool done = false;
    runner.StartRoutine([](bool realTime, bool& done) -> Routine {
        if (realTime)
            co_await WaitForSecondsRealtime{0.5f};
        else
            co_await WaitForSeconds{0.5f};
        done = true;
    }(c.realTime, done));
    // Set after the wait has begun in the routine's first step, so a wait already under way must
    // follow the new scale.
    Time::SetTimeScale(c.timeScale);
    // No case runs faster than real time, so 0.4 seconds are too short for all of them. After 0.6
    // real seconds, half speed has reached only 0.3 game seconds and scale zero none, while a
    // realtime wait is over at any scale.
    app.AdvanceRealSeconds(0.4f);
    EXPECT_FALSE(done);
    app.AdvanceRealSeconds(0.2f);
    EXPECT_EQ(done, c.expectDone);
}

// The last argument names each test after its case; GoogleTest needs these names to be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Clocks, RoutineTimeScaleTest,
                         ::testing::Values(TimeScaleCase{"gameSecondsAtScaleOne", 1, false, true},
                                           TimeScaleCase{"gameSecondsFrozenAtScaleZero", 0, false, false},
                                           TimeScaleCase{"gameSecondsAtHalfSpeed", 0.5f, false, false},
                                           TimeScaleCase{"realSecondsAtScaleZero", 0, true, true},
                                           TimeScaleCase{"realSecondsAtScaleOne", 1, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The count is 1 from the start plus one for each of the first two frames. It stays at 3 after the
// object is active again, so a stopped routine is not taken up again.
TEST_F(RoutineTest, deactivatingTheObjectStopsItsRoutinesForGood) {
    int ticks = 0;
    auto handle = runner.StartRoutine([](int& ticks) -> Routine {
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    }(ticks));
    app.RunFrames(2);
    runner.GetGameObject().SetActive(false);
    // Checked before another frame runs: the stop takes effect within SetActive.
    EXPECT_FALSE(handle.IsRunning());
    runner.GetGameObject().SetActive(true);
    app.RunFrames(2);
    EXPECT_EQ(ticks, 3);
}

TEST_F(RoutineTest, disablingOnlyTheComponentLeavesItsRoutinesRunning) {
    int ticks = 0;
    runner.StartRoutine([](int& ticks) -> Routine {
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    }(ticks));
    runner.SetEnabled(false);
    app.RunFrames(2);
    // One tick in the start and one in each of the two frames: a disabled component misses none.
    EXPECT_EQ(ticks, 3);
}

TEST_F(RoutineTest, destroyingTheObjectStopsItsRoutines) {
    bool resumed = false;
    runner.StartRoutine([](bool& resumed) -> Routine {
        co_await WaitForSeconds{0.1f};
        resumed = true;
    }(resumed));
    // The wait of 0.1 seconds would be over well within the 0.5 seconds that follow, so resumed
    // would turn true if the routine outlived its object.
    Destroy(&runner.GetGameObject());
    app.AdvanceGameSeconds(0.5f);
    EXPECT_FALSE(resumed);
}

// Here not even the first step runs, though StartRoutine normally runs it at once. The caller
// still gets a handle, which reads as not running.
TEST_F(RoutineTest, startingOnAnInactiveObjectLogsAndRunsNothing) {
    TestSupport::ExpectedErrorLog expectedErrors;
    runner.GetGameObject().SetActive(false);
    bool ran = false;
    auto handle = runner.StartRoutine([](bool& ran) -> Routine {
        ran = true;
        co_return;
    }(ran));
    EXPECT_FALSE(ran);
    EXPECT_FALSE(handle.IsRunning());
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().level, LogLevel::Error);
}

// It throws only after a wait, so the exception arises while a frame resumes the routine and not
// inside StartRoutine.
Routine Thrower(std::vector<std::string>& steps) {
    steps.push_back("thrower");
    co_await NextFrame{};
    throw std::runtime_error("tile view lost");
}

TEST_F(RoutineTest, anExceptionEndsOnlyItsRoutineAndIsLoggedWithTypeAndMessage) {
    TestSupport::ExpectedErrorLog expectedErrors;
    int ticks = 0;
    runner.StartRoutine([](int& ticks) -> Routine {
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    }(ticks));
    auto waiter = runner.StartRoutine([](std::vector<std::string>& steps) -> Routine {
        // The exception does not come out of this co_await: the waiter goes on as if the nested
        // routine had ended normally.
        co_await Thrower(steps);
        steps.push_back("waiter goes on");
    }(steps));
    app.RunFrames(3);
    EXPECT_EQ(steps, (std::vector<std::string>{"thrower", "waiter goes on"}));
    // One tick in the start and one in each of three frames, so the throwing routine cost its
    // neighbour no frame.
    EXPECT_EQ(ticks, 4);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].level, LogLevel::Exception);
    EXPECT_EQ(log[0].message, "std::runtime_error: tile view lost");
}

TEST_F(RoutineTest, routinesDueInOneFrameResumeInTheOrderTheyWereStarted) {
    for (const char* name : {"a", "b", "c"}) {
        // The name is taken by value, so each routine keeps its own copy across the wait.
        runner.StartRoutine([](std::string name, std::vector<std::string>& steps) -> Routine {
            co_await WaitForSeconds{0.1f};
            steps.push_back(name);
        }(name, steps));
    }
    // A routine started later but waiting less still comes after those started earlier.
    runner.StartRoutine([](std::vector<std::string>& steps) -> Routine {
        co_await NextFrame{};
        steps.push_back("d");
    }(steps));
    // One frame is shorter than 0.1 seconds, so only the routine waiting for a frame is due. The
    // other three come due together later, and then the order of their start decides.
    app.RunFrames(1);
    EXPECT_EQ(steps, (std::vector<std::string>{"d"}));
    app.AdvanceGameSeconds(0.2f);
    EXPECT_EQ(steps, (std::vector<std::string>{"d", "a", "b", "c"}));
}

TEST_F(RoutineTest, stopRoutineAndStopAllEndWithoutFurtherSteps) {
    int a = 0, b = 0;
    auto counter = [](int& n) -> Routine {
        for (;;) {
            ++n;
            co_await NextFrame{};
        }
    };
    auto first = runner.StartRoutine(counter(a));
    runner.StartRoutine(counter(b));
    runner.StopRoutine(first);
    app.RunFrames(2);
    runner.StopAllRoutines();
    app.RunFrames(2);
    // The first routine made only its starting step before it was stopped. The second made that
    // one and two more in the frames before StopAllRoutines, and none in the two frames after.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 3);
}

TEST_F(RoutineTest, aRoutineThatStopsItselfEndsAtItsNextWait) {
    int after = 0;
    runner.StartRoutine([](Runner& runner, int& after) -> Routine {
        // The routine is still executing when it is stopped, so the stop can only take hold at the
        // co_await below.
        runner.StopAllRoutines();
        ++after;  // the current step still runs to its end
        co_await NextFrame{};
        ++after;
    }(runner, after));
    app.RunFrames(2);
    EXPECT_EQ(after, 1);
}

TEST_F(RoutineTest, waiterOfAStoppedRoutineGoesOnInTheNextRoutinePhase) {
    // A wait of 100 frames, so that within this test the worker can end only by being stopped.
    auto worker = runner.StartRoutine(Child(steps, 100));
    auto& other = GameObject::Create("Other").AddComponent<Runner>();
    other.StartRoutine([](RoutineHandle worker, std::vector<std::string>& steps) -> Routine {
        co_await worker;
        steps.push_back("waiter goes on at " + std::to_string(Time::FrameCount()));
    }(worker, steps));
    app.RunFrames(1);
    // Called between frames 1 and 2: the waiter is not resumed inside Stop but when frame 2 runs.
    worker.Stop();
    app.RunFrames(1);
    EXPECT_EQ(steps.back(), "waiter goes on at 2");
}

TEST_F(RoutineTest, waitUntilPollsOncePerFrameFromTheNextFrame) {
    int polls = 0;
    bool open = false, done = false;
    runner.StartRoutine([](int& polls, bool& open, bool& done) -> Routine {
        // This predicate captures references only and owns nothing, so it can stand inside
        // co_await, unlike the ones in WaitOnSharedFlag.
        co_await WaitUntil{[&] {
            ++polls;
            return open;
        }};
        done = true;
    }(polls, open, done));
    EXPECT_EQ(polls, 0);
    app.RunFrames(3);
    open = true;
    app.RunFrames(1);
    EXPECT_TRUE(done);
    // Three polls found it closed and the fourth found it open; the routine went on in the frame
    // of that fourth poll.
    EXPECT_EQ(polls, 4);
}

TEST_F(RoutineTest, endOfFrameResumesAfterDrawingInTheSameFrame) {
    std::vector<int> presentedAtResume;
    runner.StartRoutine([](Headless::HeadlessBackend& backend, std::vector<int>& seen) -> Routine {
        // Brings the routine into a frame before it takes the count, so that the first difference
        // is that same frame's own drawing.
        co_await NextFrame{};
        const int before = backend.PresentedFrames();
        co_await WaitForEndOfFrame{};
        seen.push_back(backend.PresentedFrames() - before);
        co_await WaitForEndOfFrame{};  // asked at the end of a frame: the next frame's end
        seen.push_back(backend.PresentedFrames() - before);
    }(app.Backend(), presentedAtResume));
    app.RunFrames(3);
    EXPECT_EQ(presentedAtResume, (std::vector<int>{1, 2}));
}

TEST_F(RoutineTest, invokeAndInvokeRepeatingRunOnGameTimeUntilCancelled) {
    int once = 0, repeated = 0;
    runner.RegisterMethod("Once", [&] { ++once; });
    runner.Invoke("Once", 0.25f);
    // The callable is given directly and the name serves to ask for it or cancel it, while Invoke
    // above looks up a registered method. Calls fall at 0.1, 0.2 and 0.3 seconds, three by the
    // time Once has run at 0.25.
    runner.InvokeRepeating("Tick", [&] { ++repeated; }, 0.1f, 0.1f);
    EXPECT_TRUE(runner.IsInvoking("Tick"));
    app.AdvanceGameSeconds(0.2f);
    EXPECT_EQ(once, 0);
    app.AdvanceGameSeconds(0.1f);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 3);
    runner.CancelInvoke("Tick");
    app.AdvanceGameSeconds(0.5f);
    EXPECT_EQ(repeated, 3);
    EXPECT_EQ(once, 1);
}

TEST_F(RoutineTest, invokeTimersGoWithTheirComponent) {
    int calls = 0;
    runner.Invoke("Late", [&] { ++calls; }, 0.1f);
    // Only the component is destroyed, not its object, and that alone must drop the timer.
    Destroy(&runner);
    app.AdvanceGameSeconds(0.5f);
    EXPECT_EQ(calls, 0);
}

TEST_F(RoutineTest, invokeOfAnUnknownMethodLogsAnError) {
    TestSupport::ExpectedErrorLog expectedErrors;
    runner.Invoke("Missing", 0);
    app.RunFrames(2);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].message, "Invoke: Runner has no method Missing");
}

// A predicate that owns what it captures is awaited by name (the compiler destroys one written
// inside co_await twice). Its captures, too large for std::function's own buffer, live on the
// heap: the wait frees them once (the sanitizers see a second free) and only when it ends.
struct PredicateCapture {
    const char* name;
    // Chooses WaitWhile over WaitUntil in WaitOnSharedFlag.
    bool awaitWhile;
};

class RoutinePredicateCaptureTest : public RoutineTest, public ::testing::WithParamInterface<PredicateCapture> {};

// Waits until the shared flag is no longer 0, with either kind of wait. The weak pointer is set in
// the first step, so the test can watch the flag's lifetime, and change it, without owning it.
Routine WaitOnSharedFlag(std::weak_ptr<int>& watched, bool awaitWhile, std::vector<std::string>& steps) {
    auto flag = std::make_shared<int>(0);
    watched = flag;
    // Captured only to make the predicate larger; its comparison does not decide when the wait
    // ends.
    const double since = Time::GameTime();
    if (awaitWhile) {
        WaitWhile unset{[flag, since] { return *flag == 0 && since >= 0; }};
        co_await unset;
    } else {
        WaitUntil set{[flag, since] { return *flag != 0 && since >= 0; }};
        co_await set;
    }
    steps.push_back("went on");
}

TEST_P(RoutinePredicateCaptureTest, anOwningPredicateIsFreedOnceAndReleasesItsCapturesWhenItsScopeEnds) {
    std::weak_ptr<int> watched;
    auto handle = runner.StartRoutine(WaitOnSharedFlag(watched, GetParam().awaitWhile, steps));
    app.RunFrames(2);
    ASSERT_FALSE(watched.expired()) << "held by the waiting predicate";
    EXPECT_EQ(watched.use_count(), 3) << "the routine's own, the named wait's and the running wait's copy";
    *watched.lock() = 1;
    app.RunFrames(2);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(steps, (std::vector<std::string>{"went on"}));
    // The handle is still in scope here, so holding one does not keep the routine's locals or its
    // predicates alive.
    EXPECT_TRUE(watched.expired());
}

INSTANTIATE_TEST_SUITE_P(Waits, RoutinePredicateCaptureTest,
                         ::testing::Values(PredicateCapture{"until", false}, PredicateCapture{"while", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Engine
