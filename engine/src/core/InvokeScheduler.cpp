/*
 * Keeps a list of timers and, once per frame phase, calls those whose game time has come.
 * Cancelling only marks a timer; RunFramePhase skips marked ones and erases them after its loop,
 * so a called method may cancel timers without shifting the list under it. Timers hold their owner
 * through a Ref and end when it is gone.
 */
#include "InvokeScheduler.h"

#include <algorithm>

#include "Engine/Services/Services.h"
#include "Engine/Time/Time.h"
#include "Runtime.h"

namespace Engine {

void InvokeScheduler::Add(Component& owner, std::string name, std::function<void()> method, float delay, float repeat) {
    // A negative delay counts as zero, and a zero or negative repeat means a single call.
    timers_.push_back({Ref<Component>(&owner), std::move(name), std::move(method), Time::GameTime() + std::max(0.0f, delay),
                       std::max(0.0f, repeat), Time::FrameCount(), false});
}

void InvokeScheduler::Cancel(const Component& owner, std::string_view name) {
    for (auto& t : timers_)
        if (t.owner.Get() == &owner && t.name == name) t.cancelled = true;
}

void InvokeScheduler::CancelAll(const Component& owner) {
    for (auto& t : timers_)
        if (t.owner.Get() == &owner) t.cancelled = true;
}

bool InvokeScheduler::IsInvoking(const Component& owner, std::string_view name) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& t) {
        return !t.cancelled && t.owner.Get() == &owner && t.name == name;
    });
}

void InvokeScheduler::RunFramePhase() {
    const double now = Time::GameTime();
    const long long frame = Time::FrameCount();
    const Runtime& runtime = Runtime::Get();
    // Timers added by a call run from the next frame on; the list may grow while it runs.
    const std::size_t count = timers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (timers_[i].cancelled || frame <= timers_[i].startFrame || now < timers_[i].next) continue;
        Component* owner = timers_[i].owner.Get();
        // A retired owner is as good as destroyed: its timers end as its destruction would end them.
        if (!owner || runtime.IsRetired(owner->GetGameObject())) {
            timers_[i].cancelled = true;
            continue;
        }
        // Settled before the call, so inside its own method a one-shot timer no longer counts as
        // invoking. A repeat steps from the due time, not from now: due at 2.0 with repeat 0.5 and
        // run at 2.1, it is next due at 2.5. A late timer runs once per frame until it has caught
        // up.
        if (timers_[i].repeat > 0)
            timers_[i].next += timers_[i].repeat;
        else
            timers_[i].cancelled = true;
        // Copied because the call may add timers, and a growing vector would move the function out
        // from under its own call.
        auto method = timers_[i].method;
        const std::string name = timers_[i].name;
        Runtime::Guarded([&] {
            if (method)
                method();
            else if (!owner->CallMethod(name))
                Services::Log().Error("Invoke: " + owner->TypeName() + " has no method " + name);
        });
    }
    std::erase_if(timers_, [](const Timer& t) { return t.cancelled || !t.owner; });
}

}  // namespace Engine
