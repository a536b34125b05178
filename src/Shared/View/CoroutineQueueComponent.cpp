/*
 * Keeps one endless processor routine that takes queued routines from the front and waits for each
 * to end. The first QueueCoroutine creates the queue and starts the processor; later calls only
 * append. Reset drops both, and OnEnable starts a new processor for a queue that outlived its old
 * one.
 */
#include "Shared/View/CoroutineQueueComponent.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/Services/Services.h"

namespace Tavorin::Tessaro::Shared::View {

void CoroutineQueueComponent::QueueCoroutine(Engine::Routine routine) {
    if (coroutinesQueue_) {
        coroutinesQueue_->push_back(std::move(routine));
        return;
    }
    coroutinesQueue_ = std::make_unique<std::deque<Engine::Routine>>();
    // Filled before the processor starts, whose first step would otherwise find an empty queue and
    // wait a frame.
    coroutinesQueue_->push_back(std::move(routine));
    StartProcessor();
}

void CoroutineQueueComponent::Reset() {
    StopAllRoutines();
    processor_ = {};
    coroutinesQueue_.reset();
}

void CoroutineQueueComponent::OnEnable() {
    if (!coroutinesQueue_) return;
    // Disabling the component alone leaves its routines running: a second processor would
    // take routines out of order, so one is started only when none runs.
    if (processor_.IsRunning()) return;
    Engine::Services::Log().Info(GetGameObject().Name() + " restarting couroutine");
    StartProcessor();
}

void CoroutineQueueComponent::StartProcessor() { processor_ = StartRoutine(ProcessCoroutinesQueueCo()); }

Engine::Routine CoroutineQueueComponent::ProcessCoroutinesQueueCo() {
    while (true) {
        if (coroutinesQueue_ && !coroutinesQueue_->empty()) {
            // Taken out before it runs, so routines it queues itself simply join the end.
            Engine::Routine next = std::move(coroutinesQueue_->front());
            coroutinesQueue_->pop_front();
            const Engine::RoutineHandle running = StartRoutine(std::move(next));
            co_await running;
        } else {
            co_await Engine::NextFrame{};
        }
    }
}

}  // namespace Tavorin::Tessaro::Shared::View
