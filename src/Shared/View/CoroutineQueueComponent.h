#pragma once
// Runs routines strictly one after another, in the order they were queued: the next starts
// only once the previous one (and everything it waits for) has ended. A routine may queue
// more; they run after it, never inside it.
#include <deque>
#include <memory>

#include "Engine/Routines/Routine.h"
#include "Engine/Scene/Component.h"

namespace Tavorin::Tessaro::Shared::View {

class CoroutineQueueComponent final : public Engine::Component {
public:
    // On an idle, fresh component the routine's first step runs inside this call.
    void QueueCoroutine(Engine::Routine routine);
    // True when nothing waits; the routine taken last may still be running.
    bool IsCoroutineQueueEmpty() const { return !coroutinesQueue_ || coroutinesQueue_->empty(); }
    // Stops the running routine and discards the queued ones; the next QueueCoroutine starts afresh.
    void Reset();

protected:
    void OnEnable() override;

private:
    Engine::Routine ProcessCoroutinesQueueCo();
    void StartProcessor();

    // Null until the first routine is queued and again after Reset.
    std::unique_ptr<std::deque<Engine::Routine>> coroutinesQueue_;
    Engine::RoutineHandle processor_;
};

}  // namespace Tavorin::Tessaro::Shared::View
