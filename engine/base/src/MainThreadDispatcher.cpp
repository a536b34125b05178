/*
 * Keeps posted work in a queue under a mutex until RunPending runs it, in the order posted, on the
 * thread that calls it.
 */
#include "Engine/Services/MainThreadDispatcher.h"

#include "Engine/Services/Services.h"

namespace Engine {

void MainThreadDispatcher::Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(work));
}

int MainThreadDispatcher::RunPending() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // The work runs with the mutex free, so it may call Post itself; what it posts waits for
        // the next RunPending.
        batch.swap(queue_);
    }
    for (auto& work : batch) {
        try {
            work();
        } catch (const std::exception& e) {
            Services::Log().WriteException(e);
        }
    }
    // Work that threw and was logged is counted too.
    return static_cast<int>(batch.size());
}

bool MainThreadDispatcher::HasPending() const {
    std::lock_guard lock(mutex_);
    return !queue_.empty();
}

void MainThreadDispatcher::DiscardPending() {
    std::lock_guard lock(mutex_);
    queue_.clear();
}

}  // namespace Engine
