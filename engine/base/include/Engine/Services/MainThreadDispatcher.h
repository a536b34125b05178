#pragma once
// Work posted from any thread (network callbacks) and run on the main thread, in posting
// order, when the frame loop drains the queue.
#include <functional>
#include <mutex>
#include <vector>

namespace Engine {

class MainThreadDispatcher {
public:
    void Post(std::function<void()> work);
    // Runs what was posted before this call; work posted meanwhile waits for the next drain.
    // An exception from one item is logged and does not stop the others.
    int RunPending();
    bool HasPending() const;
    // Drops what is queued without running it (tests start from a clean slate).
    void DiscardPending();

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

}  // namespace Engine
