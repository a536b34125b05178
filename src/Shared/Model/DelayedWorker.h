#pragma once
// One background thread that runs jobs once their delay has passed, in due order. Used for
// work that must not block the main thread and for time-outs; a job that wants to touch the
// models posts to the main-thread dispatcher. The thread starts with the first job and is
// joined when the worker goes away; jobs not yet due are then dropped.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace Tavorin::Tessaro::Shared::Model {

class DelayedWorker {
public:
    using JobId = std::uint64_t;
    using Clock = std::chrono::steady_clock;

    DelayedWorker() = default;
    ~DelayedWorker();
    DelayedWorker(const DelayedWorker&) = delete;
    DelayedWorker& operator=(const DelayedWorker&) = delete;

    // One worker the models share for their time-outs. A model reset drops its waiting jobs, so
    // no time-out of an earlier test reaches the dispatcher of the next one.
    static DelayedWorker& SharedTimeouts();

    JobId Schedule(Clock::duration delay, std::function<void()> job);
    // True when the job was dropped before it started.
    bool Cancel(JobId id);
    void CancelAll();
    // Blocks until no job is waiting or running; for tests and orderly shut-down.
    void WaitUntilIdle();

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable changed_;
    // Keyed by due time, then by id, so equal due times keep their scheduling order.
    std::map<std::pair<Clock::time_point, JobId>, std::function<void()>> jobs_;
    JobId nextId_ = 1;
    JobId running_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace Tavorin::Tessaro::Shared::Model
