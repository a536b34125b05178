// The routine queue runs routines strictly one after another, in queue order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Headless/TestApp.h"
#include "Shared/Model/CapturedLog.h"
#include "Shared/View/CoroutineQueueComponent.h"

namespace Tavorin::Tessaro::Shared::View {
namespace {

// Runs one queue component on a headless app and compares a shared trace of start and end entries
// with the expected order. Step builds most of the routines; a test queues them, steps some frames
// and then looks at the whole trace, so two routines overlapping would show up as interleaved
// entries. Further tests disturb the queue midway by resetting it, switching the component off and
// on, or deactivating its object.
class CoroutineQueueComponentTest : public ::testing::Test {
protected:
    // A routine that notes its start, waits `frames` frames and notes its end.
    Engine::Routine Step(std::string name, int frames) {
        // Calling Step runs none of this; the body begins when the queue starts the routine. That
        // is why `name` is taken by value: the coroutine keeps its own copy, while a reference to
        // the caller's temporary would dangle by then.
        trace.push_back(name + " start");
        for (int i = 0; i < frames; ++i) co_await Engine::NextFrame{};
        trace.push_back(name + " end");
    }

    // Declared first so that the app exists when the initialisers below create the object and its
    // component.
    Engine::Headless::TestApp app;
    Engine::GameObject& object = Engine::GameObject::Create("Queue");
    CoroutineQueueComponent& queue = object.AddComponent<CoroutineQueueComponent>();
    std::vector<std::string> trace;
};

TEST_F(CoroutineQueueComponentTest, onAFreshComponentTheFirstStepRunsInsideTheCall) {
    queue.QueueCoroutine(Step("A", 1));
    EXPECT_EQ(trace, std::vector<std::string>{"A start"});
}

TEST_F(CoroutineQueueComponentTest, aRoutineQueuedFromInsideAnotherRunsOnlyAfterItHasEnded) {
    // The coroutine reaches `this` through the lambda object, so the lambda stays in a local that
    // outlives the frames run below. Calling a temporary lambda instead would leave it dangling at
    // the first resume.
    auto outer = [this]() -> Engine::Routine {
        trace.push_back("A start");
        queue.QueueCoroutine(Step("B", 1));
        co_await Engine::NextFrame{};
        co_await Engine::NextFrame{};
        trace.push_back("A end");
    };
    queue.QueueCoroutine(outer());
    app.RunFrames(5);
    EXPECT_EQ(trace, (std::vector<std::string>{"A start", "A end", "B start", "B end"}));
}

TEST_F(CoroutineQueueComponentTest, routinesRunInQueueOrderAndOneQueuedWhileIdleStartsWithinAFrame) {
    queue.QueueCoroutine(Step("A", 2));
    queue.QueueCoroutine(Step("B", 1));
    app.RunFrames(6);
    EXPECT_EQ(trace, (std::vector<std::string>{"A start", "A end", "B start", "B end"}));

    queue.QueueCoroutine(Step("C", 1));
    EXPECT_EQ(trace.size(), 4u);  // the idle processor picks it up at its next step
    app.RunFrames(1);
    EXPECT_EQ(trace.back(), "C start");
}

TEST_F(CoroutineQueueComponentTest, theQueueReadsEmptyWhileItsOnlyRoutineRuns) {
    queue.QueueCoroutine(Step("A", 3));
    // A left the queue when it started, so an empty queue does not mean that nothing is running. B
    // then has to wait behind A and does count.
    EXPECT_TRUE(queue.IsCoroutineQueueEmpty());
    queue.QueueCoroutine(Step("B", 1));
    EXPECT_FALSE(queue.IsCoroutineQueueEmpty());
}

TEST_F(CoroutineQueueComponentTest, resetStopsTheRunningRoutineAndDropsTheQueuedOnes) {
    queue.QueueCoroutine(Step("A", 3));
    queue.QueueCoroutine(Step("B", 1));
    app.RunFrames(1);
    queue.Reset();
    app.RunFrames(5);
    EXPECT_EQ(trace, std::vector<std::string>{"A start"});
    EXPECT_TRUE(queue.IsCoroutineQueueEmpty());

    queue.QueueCoroutine(Step("C", 1));
    app.RunFrames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"A start", "C start", "C end"}));
}

TEST_F(CoroutineQueueComponentTest, disablingAndEnablingTheComponentKeepsOneProcessorAndTheOrder) {
    queue.QueueCoroutine(Step("A", 2));
    queue.QueueCoroutine(Step("B", 2));
    queue.QueueCoroutine(Step("C", 2));
    // A is still waiting here. A second processor started by the enabling would begin B before "A
    // end" and break the order below.
    queue.SetEnabled(false);
    queue.SetEnabled(true);
    app.RunFrames(10);
    EXPECT_EQ(trace, (std::vector<std::string>{"A start", "A end", "B start", "B end", "C start", "C end"}));
}

TEST_F(CoroutineQueueComponentTest, reactivatingTheObjectRestartsTheProcessorWithTheQueuedRoutines) {
    Model::CapturedLog log;
    queue.QueueCoroutine(Step("A", 3));
    queue.QueueCoroutine(Step("B", 1));
    object.SetActive(false);  // the running routine is lost, the queued one stays
    object.SetActive(true);
    app.RunFrames(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"A start", "B start", "B end"}));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "Queue restarting couroutine"));
}

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::View
