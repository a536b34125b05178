/*
 * Declares the record kept for each routine and the scheduler that owns those records. Handles and
 * waiters refer to a record weakly, so neither keeps a routine alive.
 */
#pragma once
// Runs the routines of all components: start order, waits, nesting, stop and exceptions.
#include <cstdint>
#include <memory>
#include <vector>

#include "Engine/Routines/Routine.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Ref.h"

namespace Engine {

namespace Detail {
struct RoutineState : std::enable_shared_from_this<RoutineState> {
    std::uint64_t order = 0;
    Ref<Component> owner;
    Routine::CoHandle handle;
    Wait wait;
    long long waitFrame = 0;       // frame the current wait began in
    bool waitBeganAtEndOfFrame = false;
    double waitUntil = 0;
    // True while the coroutine is executing; Resume refuses to enter it again and Stop leaves it
    // to finish later.
    bool running = false;
    // Once set, the coroutine frame is gone or going, and the record only waits for Compact.
    bool finished = false;
    bool stopRequested = false;
    std::vector<std::weak_ptr<RoutineState>> waiters;
};
}  // namespace Detail

class RoutineScheduler {
public:
    ~RoutineScheduler();

    // The first step runs inside this call, so the returned handle may already belong to a
    // finished routine.
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(Detail::RoutineState& state);
    void StopAll(const Component& owner);
    void StopEverything();

    void RunFramePhase();
    void RunEndOfFramePhase();
    bool InEndOfFramePhase() const { return inEndOfFrame_; }
    std::size_t RunningCount() const;

private:
    void Resume(const std::shared_ptr<Detail::RoutineState>& state);
    // With `stopped` true the waiters are not resumed at once.
    void Finish(const std::shared_ptr<Detail::RoutineState>& state, bool stopped);
    bool IsDue(Detail::RoutineState& state, bool endOfFrame);
    void Compact();

    std::vector<std::shared_ptr<Detail::RoutineState>> routines_;  // in start order
    std::uint64_t nextOrder_ = 1;
    bool inEndOfFrame_ = false;
};

}  // namespace Engine
