/*
 * Keeps delayed jobs in a map sorted by due time and runs them one after another on a single
 * thread. Schedule, Cancel and the waiting calls change or read the map under one mutex, and a
 * shared condition variable tells the thread and the waiters that something changed. Jobs run with
 * the mutex released, so a job may schedule or cancel others.
 */
#include "Shared/Model/DelayedWorker.h"

#include <algorithm>
#include <exception>
#include <string>

#include "Engine/Services/Services.h"
#include "Shared/Model/ModelRegistry.h"

namespace Tavorin::Tessaro::Shared::Model {

DelayedWorker& DelayedWorker::SharedTimeouts() {
    static DelayedWorker worker;
    static const bool registered = [] {
        ModelRegistry::RegisterReset([] { worker.CancelAll(); });
        return true;
    }();
    (void)registered;
    return worker;
}

DelayedWorker::~DelayedWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    // A job already running is not interrupted; the join waits for it.
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

DelayedWorker::JobId DelayedWorker::Schedule(Clock::duration delay, std::function<void()> job) {
    std::lock_guard lock(mutex_);
    const JobId id = nextId_++;
    jobs_.emplace(std::make_pair(Clock::now() + delay, id), std::move(job));
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    // The new job may be due before the one the thread is sleeping for, so it has to look again.
    changed_.notify_all();
    return id;
}

// A running job has already left the map, so cancelling it gives false.
bool DelayedWorker::Cancel(JobId id) {
    std::lock_guard lock(mutex_);
    const auto it = std::find_if(jobs_.begin(), jobs_.end(), [id](const auto& entry) { return entry.first.second == id; });
    if (it == jobs_.end()) return false;
    jobs_.erase(it);
    changed_.notify_all();
    return true;
}

// Must not be called from a job of this worker: it would wait for its own end.
void DelayedWorker::CancelAll() {
    std::unique_lock lock(mutex_);
    jobs_.clear();
    changed_.notify_all();
    // A job already running finishes first, so nothing it posts can come after this call.
    changed_.wait(lock, [this] { return running_ == 0; });
}

void DelayedWorker::WaitUntilIdle() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return jobs_.empty() && running_ == 0; });
}

void DelayedWorker::Run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (jobs_.empty()) {
            changed_.wait(lock);
            continue;
        }
        const auto due = jobs_.begin()->first.first;
        if (Clock::now() < due) {
            // After waking, the loop starts over, because the first job may have been cancelled or
            // overtaken.
            changed_.wait_until(lock, due);
            continue;
        }
        auto job = std::move(jobs_.begin()->second);
        // Set under the same lock as the erase, so WaitUntilIdle can't see an empty map while this
        // job is pending. Ids start at 1, which leaves 0 for "none running".
        running_ = jobs_.begin()->first.second;
        jobs_.erase(jobs_.begin());
        lock.unlock();
        try {
            job();
        } catch (const std::exception& e) {
            // Logging belongs to the main thread; a job's fault must not end the thread.
            const std::string description = Engine::DescribeException(e);
            Engine::Services::Dispatcher().Post([description] {
                Engine::Services::Log().Error("DelayedWorker: a job failed: " + description);
            });
        }
        job = nullptr;  // captured state goes away on this thread, outside the lock
        lock.lock();
        running_ = 0;
        changed_.notify_all();
    }
}

}  // namespace Tavorin::Tessaro::Shared::Model
