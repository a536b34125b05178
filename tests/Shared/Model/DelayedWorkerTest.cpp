#include "Shared/Model/DelayedWorker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "Shared/Model/CapturedLog.h"
#include "TestSupport/ExpectedErrorLog.h"

namespace Tavorin::Tessaro::Shared::Model {
namespace {

using namespace std::chrono_literals;

TEST(DelayedWorkerTest, runsJobsInDueOrderOffTheCallingThread) {
    std::mutex mutex;
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    DelayedWorker worker;
    const auto record = [&](int n) {
        return [&, n] {
            std::lock_guard lock(mutex);
            order.push_back(n);
            threads.push_back(std::this_thread::get_id());
        };
    };
    // The last is scheduled first and far enough ahead that even a slow (or emulated) machine
    // has the other three in before it is due.
    worker.Schedule(300ms, record(3));
    worker.Schedule(0ms, record(1));
    worker.Schedule(10ms, record(2));
    worker.Schedule(10ms, record(22));  // equal due times keep their order
    worker.WaitUntilIdle();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 22, 3}));
    for (const auto& id : threads) EXPECT_NE(id, std::this_thread::get_id());
}

TEST(DelayedWorkerTest, cancelledJobsNeverRunAndDestructionDropsWaitingOnes) {
    std::atomic<int> runs = 0;
    {
        DelayedWorker worker;
        // Due before the job waited for below, so it would have run had the cancel not held.
        const auto cancelled = worker.Schedule(200ms, [&] { ++runs; });
        EXPECT_TRUE(worker.Cancel(cancelled));
        EXPECT_FALSE(worker.Cancel(cancelled));
        worker.Schedule(300ms, [&] { ++runs; });
        worker.WaitUntilIdle();
        EXPECT_EQ(runs, 1);
        worker.Schedule(1h, [&] { ++runs; });
        worker.Schedule(1h, [&] { ++runs; });
        worker.CancelAll();
        worker.WaitUntilIdle();
        worker.Schedule(1h, [&] { ++runs; });
    }  // joins without waiting an hour
    EXPECT_EQ(runs, 1);
}

TEST(DelayedWorkerTest, aFailingJobIsLoggedOnTheMainThreadAndTheWorkerGoesOn) {
    TestSupport::ExpectedErrorLog expectedErrors;
    DelayedWorker worker;
    int after = 0;
    worker.Schedule(0ms, [] { throw std::runtime_error("boom"); });
    worker.Schedule(0ms, [&] { ++after; });
    worker.WaitUntilIdle();
    EXPECT_EQ(after, 1);
    CapturedLog log;
    Engine::Services::Dispatcher().RunPending();
    EXPECT_EQ(log.CountContaining("DelayedWorker: a job failed: std::runtime_error: boom"), 1);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::Model
