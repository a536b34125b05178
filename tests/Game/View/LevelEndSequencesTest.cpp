// The ends of a level that must not hang: a win animation whose "End" state never comes, and
// a level of no known group.
#include <gtest/gtest.h>

#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Time/Time.h"
#include "Game/View/LevelEndSequences.h"
#include "Game/View/LevelSceneFixture.h"
#include "TestSupport/ExpectedErrorLog.h"

namespace Tavorin::Tessaro::Game::View {
namespace {

using Model::Levels::Testing::FloorRow;
using Testing::LevelSceneFixture;

// Covers two endings that wait on something that may never come; both tests pass only if the
// waiting coroutines finish by themselves.
class LevelEndSequencesTest : public LevelSceneFixture {};

struct Waiter {
    // The animator and the state are taken by value, so they live in the coroutine's own frame
    // across its waits. The two flags are pointers to the test's locals, which must outlive the
    // routine.
    static Engine::Routine Co(Engine::Ref<Engine::Animator> animator, std::string state, float seconds, bool* reached, bool* done) {
        co_await LevelEndSequences::WaitForStateAtMostCo(animator, std::move(state), seconds, reached);
        *done = true;
    }
};

TEST_F(LevelEndSequencesTest, aWaitForAStateTheAnimatorNeverReachesEndsAfterItsLimitWithAWarning) {
    auto& object = Engine::GameObject::Create("Win", app.TestScene());
    auto controller = std::make_shared<Engine::AnimatorController>();
    // "Play" is the only state, so the wait for "End" can finish only through its limit.
    controller->AddLayer(Engine::AnimatorController::BaseLayer).AddState("Play", nullptr);
    auto& animator = object.AddComponent<Engine::Animator>();
    animator.SetController(controller);
    // Starts as true, so the false checked below must have been written by the wait itself.
    bool reached = true, done = false;
    const double start = Engine::Time::GameTime();
    view->StartRoutine(Waiter::Co(Engine::Ref<Engine::Animator>(&animator), "End", 2, &reached, &done));
    ASSERT_TRUE(app.RunUntil([&] { return done; }, 600));
    EXPECT_FALSE(reached);
    // Measured in game time; the tolerance covers the frame on which the limit is noticed.
    EXPECT_NEAR(Engine::Time::GameTime() - start, 2, 0.1);
    EXPECT_EQ(log.CountContaining("State End not reached within"), 1);
}

TEST_F(LevelEndSequencesTest, aWonLevelOfNoKnownGroupLogsItsGroupAndItsSequenceEnds) {
    TestSupport::ExpectedErrorLog expectedErrors;
    // A single pair, so two taps win the level.
    auto* level = Start({{FloorRow(8)}, {"s1 _ s1"}});
    Tap(*TileAt(1, 0, 0));
    // Each entry of a row is two columns wide, so the second s1, after one gap, starts at x = 4.
    Tap(*TileAt(1, 4, 0));
    ASSERT_TRUE(app.RunUntil([&] { return level->finished; }, 60));
    EXPECT_EQ(level->finishReason, Model::Levels::FinishReason::Success);
    // No coroutine left running means the end sequence has returned instead of hanging on the
    // unknown group.
    ASSERT_TRUE(app.RunUntil([&] { return view->runningCoroutinesCount() == 0; }, 120));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "LevelView: Unsupported level group: Unknown"));
    // Input stays blocked after the sequence ends, so a finished board takes no more taps.
    EXPECT_TRUE(view->inputBlocked());
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::View
