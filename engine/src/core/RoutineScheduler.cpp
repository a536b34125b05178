/*
 * Drives coroutines owned by components. Start runs a routine at once up to its first suspension,
 * Suspend records what it waits for, and the two frame phases resume it when IsDue agrees.
 * Coroutines are continued only in Resume, and a started routine's frame is destroyed only in
 * Finish, so Stop merely flags a routine that is still executing. Both phases walk a copy of the
 * list, because a resumed routine may start others.
 */
#include "RoutineScheduler.h"

#include <algorithm>

#include "Engine/Scene/GameObject.h"
#include "Engine/Services/Services.h"
#include "Engine/Time/Time.h"
#include "Runtime.h"

namespace Engine {

using Detail::RoutineState;
using Detail::WaitKind;

namespace {
RoutineScheduler* Scheduler() {
    auto* runtime = Runtime::Current();
    return runtime ? &runtime->routines : nullptr;
}

void LogException(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Services::Log().WriteException(e);
    } catch (...) {
        Services::Log().Write(LogLevel::Exception, "A routine ended with an exception that is not a std::exception");
    }
}
}  // namespace

// ---- the awaitable hooks of Routine.h

bool Detail::Suspend(RoutineState* self, Wait wait) {
    // With a stop requested no wait is recorded: control returns to Resume, which then finishes
    // the routine.
    if (!self || self->stopRequested) return true;
    auto* scheduler = Scheduler();
    self->waitFrame = Time::FrameCount();
    self->waitBeganAtEndOfFrame = scheduler && scheduler->InEndOfFramePhase();
    switch (wait.kind) {
        // At game time 10.0 a wait of 1.5 seconds stores 11.5, and the routine goes on in the
        // first later frame that has reached it.
        case WaitKind::GameSeconds: self->waitUntil = Time::GameTime() + wait.seconds; break;
        case WaitKind::RealSeconds: self->waitUntil = Time::RealTime() + wait.seconds; break;
        case WaitKind::Routine:
            // A finished routine does not go through its waiters again, so registering here would
            // only delay the caller; false reports that there is nothing to wait for.
            if (!wait.routine || wait.routine->finished) {
                self->wait = {};
                return false;
            }
            wait.routine->waiters.push_back(self->weak_from_this());
            break;
        default: break;
    }
    self->wait = std::move(wait);
    return true;
}

// The child gets the parent's owner, so StopAll for that component ends both.
std::shared_ptr<RoutineState> Detail::StartNested(RoutineState* parent, Routine&& child) {
    Component* owner = parent ? parent->owner.Get() : nullptr;
    auto* scheduler = Scheduler();
    if (!owner || !scheduler || parent->stopRequested) return nullptr;  // the frame is destroyed with `child`
    return scheduler->Start(*owner, std::move(child)).State();
}

bool RoutineHandle::IsRunning() const {
    auto state = state_.lock();
    return state && !state->finished;
}

void RoutineHandle::Stop() const {
    if (auto state = state_.lock(); state && !state->finished)
        if (auto* scheduler = Scheduler()) scheduler->Stop(*state);
}

// ---- the scheduler

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    auto state = std::make_shared<RoutineState>();
    state->order = nextOrder_++;
    state->owner = Ref<Component>(&owner);
    state->handle = routine.Release();
    if (!state->handle) return {};
    state->handle.promise().state = state.get();
    state->waitFrame = Time::FrameCount();
    // Listed before its first step, so StopAll can find it during that step and routines it starts
    // come after it.
    routines_.push_back(state);
    Resume(state);
    return RoutineHandle(state);
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& state) {
    if (state->finished || state->running) return;
    state->wait = {};
    state->running = true;
    state->handle.resume();
    state->running = false;
    // Tested before done(): a routine that stops itself and then runs to its end still counts as
    // stopped, and its waiters are not resumed from here.
    if (state->stopRequested)
        Finish(state, true);
    else if (state->handle.done())
        Finish(state, false);
}

void RoutineScheduler::Finish(const std::shared_ptr<RoutineState>& state, bool stopped) {
    if (state->finished) return;
    // Set before the frame is destroyed, so a Stop called from a destructor in that frame returns
    // at once.
    state->finished = true;
    // The exception lives in the promise, which goes with the frame, so it is copied out first.
    std::exception_ptr error = state->handle ? state->handle.promise().exception : nullptr;
    state->wait = {};
    if (state->handle) std::exchange(state->handle, {}).destroy();
    if (error) LogException(error);
    if (stopped) return;  // waiters notice in the next routine phase
    auto waiters = std::move(state->waiters);
    for (const auto& weak : waiters) {
        auto waiter = weak.lock();
        // The waiter may have moved on since it registered, so it is resumed only if it still
        // waits for this very routine. It continues inside this call, not in the next frame.
        if (waiter && !waiter->finished && !waiter->running && waiter->wait.kind == WaitKind::Routine &&
            waiter->wait.routine == state)
            Resume(waiter);
    }
}

void RoutineScheduler::Stop(RoutineState& state) {
    if (state.finished) return;
    state.stopRequested = true;
    if (!state.running) Finish(state.shared_from_this(), true);
    // A running routine is finished by Resume as soon as it suspends.
}

void RoutineScheduler::StopAll(const Component& owner) {
    // Collected first, because destroying a frame can run code that changes routines_. All are
    // flagged before any is finished, so StartNested refuses new children for them meanwhile.
    std::vector<std::shared_ptr<RoutineState>> mine;
    for (const auto& r : routines_)
        if (!r->finished && r->owner.Get() == &owner) mine.push_back(r);
    for (auto& r : mine) r->stopRequested = true;
    for (auto& r : mine) Stop(*r);
}

void RoutineScheduler::StopEverything() {
    auto all = routines_;
    for (auto& r : all) r->stopRequested = true;
    for (auto& r : all) Stop(*r);
    routines_.clear();
}

bool RoutineScheduler::IsDue(RoutineState& s, bool endOfFrame) {
    const long long frame = Time::FrameCount();
    const bool laterFrame = frame > s.waitFrame;
    switch (s.wait.kind) {
        case WaitKind::None: return !endOfFrame && laterFrame;
        case WaitKind::NextFrame: return !endOfFrame && laterFrame;
        case WaitKind::GameSeconds: return !endOfFrame && laterFrame && Time::GameTime() >= s.waitUntil;
        case WaitKind::RealSeconds: return !endOfFrame && laterFrame && Time::RealTime() >= s.waitUntil;
        // A wait begun in the updates of frame 7 ends with frame 7; one begun in the end-of-frame
        // phase of frame 7 ends with frame 8. Otherwise a loop on this wait could come due twice
        // in one frame.
        case WaitKind::EndOfFrame: return endOfFrame && (laterFrame || !s.waitBeganAtEndOfFrame);
        // No later frame is required. This catches the waiters of a stopped routine, which Finish
        // leaves alone.
        case WaitKind::Routine: return !endOfFrame && (!s.wait.routine || s.wait.routine->finished);
        case WaitKind::Until:
            if (endOfFrame || !laterFrame) return false;
            try {
                return !s.wait.until || s.wait.until();
            } catch (...) {
                // A failing condition ends its routine like an exception thrown by the routine.
                s.handle.promise().exception = std::current_exception();
                s.stopRequested = true;
                return false;
            }
    }
    return false;
}

void RoutineScheduler::RunFramePhase() {
    // The copy also keeps each state alive while it is used. Routines started during the phase are
    // not in it; they have already run their first step.
    const auto snapshot = routines_;
    for (const auto& s : snapshot) {
        if (s->finished || s->running) continue;
        Component* owner = s->owner.Get();
        // An inactive owner ends the routine for good; activating the object again does not
        // continue it.
        if (!owner || !owner->GetGameObject().ActiveInHierarchy()) {
            Stop(*s);
            continue;
        }
        // Only held back here: the owner's destruction stops its routines through StopAll.
        if (owner->IsDestroyRequested()) continue;
        const bool due = IsDue(*s, false);
        if (s->stopRequested) {
            Finish(s, false);  // its condition threw: logged, and waiters go on
            continue;
        }
        if (due) Resume(s);
    }
    Compact();
}

void RoutineScheduler::RunEndOfFramePhase() {
    // Suspend reads this through InEndOfFramePhase to mark waits that begin during the phase.
    inEndOfFrame_ = true;
    const auto snapshot = routines_;
    for (const auto& s : snapshot) {
        // Other kinds of wait are skipped before the owner is looked at, so their inactive owners
        // are dealt with by RunFramePhase.
        if (s->finished || s->running || s->wait.kind != WaitKind::EndOfFrame) continue;
        Component* owner = s->owner.Get();
        if (!owner || !owner->GetGameObject().ActiveInHierarchy()) {
            Stop(*s);
            continue;
        }
        if (!owner->IsDestroyRequested() && IsDue(*s, true)) Resume(s);
    }
    inEndOfFrame_ = false;
    Compact();
}

void RoutineScheduler::Compact() {
    std::erase_if(routines_, [](const auto& r) { return r->finished; });
}

std::size_t RoutineScheduler::RunningCount() const {
    // Finished entries stay listed until Compact runs, so the size of the list could be too high.
    return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(), [](const auto& r) { return !r->finished; }));
}

}  // namespace Engine
