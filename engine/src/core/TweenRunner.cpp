/*
 * Advances the running tweens once a frame and reports when they end. Ending a tween just sets its
 * finished flag; the entry stays in the list until the sweep at the end of RunFramePhase, so
 * queries and cancels have to skip finished ones. States are shared pointers, which lets a
 * snapshot of the list keep them alive while callbacks change the list itself.
 */
#include "TweenRunner.h"

#include <algorithm>

#include "Engine/Time/Time.h"
#include "Runtime.h"

namespace Engine {

std::shared_ptr<Detail::TweenState> TweenRunner::Add(GameObject* target, float duration,
                                                     std::function<std::function<void(float)>()> begin) {
    auto tween = std::make_shared<Detail::TweenState>();
    tween->id = nextId_++;
    tween->target = Ref<GameObject>(target);
    tween->hasTarget = target != nullptr;
    tween->duration = std::max(0.0f, duration);
    // The frame phase skips a tween until a later frame than this one, so it is not charged for
    // time that passed before it existed.
    tween->createdFrame = Time::FrameCount();
    tween->begin = std::move(begin);
    tweens_.push_back(tween);
    return tween;
}

void TweenRunner::Complete(Detail::TweenState& tween, bool callOnComplete) {
    if (tween.finished) return;
    // Set before the callback runs, so a callback that cancels its own tween returns at the check
    // above instead of firing again.
    tween.finished = true;
    if (callOnComplete && tween.onComplete) {
        auto done = std::move(tween.onComplete);
        Runtime::Guarded(done);
    }
}

bool TweenRunner::Cancel(int id, bool callOnComplete) {
    for (const auto& t : tweens_) {
        if (t->id == id && !t->finished) {
            Complete(*t, callOnComplete);
            // Returning at once matters: the callback may have added tweens, which can invalidate
            // this loop's iterators.
            return true;
        }
    }
    return false;
}

int TweenRunner::CancelAll(const GameObject& target, bool callOnComplete) {
    int count = 0;
    // This loop goes on after callbacks have run, so it walks a copy that they cannot change.
    const auto snapshot = tweens_;
    for (const auto& t : snapshot) {
        if (!t->finished && t->hasTarget && t->target.Get() == &target) {
            Complete(*t, callOnComplete);
            ++count;
        }
    }
    return count;
}

bool TweenRunner::IsTweening(int id) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const auto& t) { return t->id == id && !t->finished; });
}

bool TweenRunner::IsTweening(const GameObject& target) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const auto& t) { return !t->finished && t->hasTarget && t->target.Get() == &target; });
}

int TweenRunner::ActiveCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->finished; }));
}

void TweenRunner::RunFramePhase() {
    const long long frame = Time::FrameCount();
    const Runtime& runtime = Runtime::Get();
    const auto snapshot = tweens_;  // callbacks may add or cancel tweens
    for (const auto& t : snapshot) {
        if (t->finished || frame <= t->createdFrame) continue;
        if (const GameObject* target = t->target.Get(); t->hasTarget && (!target || runtime.IsRetired(*target))) {
            t->finished = true;  // its object is gone or going: nothing to move, nothing to report
            continue;
        }
        t->elapsed += t->realTime ? Time::RealDeltaTime() : Time::DeltaTime();
        if (t->elapsed < t->delay) continue;
        if (!t->started) {
            t->started = true;
            Runtime::Guarded([&] { t->apply = t->begin(); });
            // Without a setter there is nothing to drive, so the tween ends here and onComplete is
            // not called.
            if (!t->apply) {
                t->finished = true;
                continue;
            }
        }
        // With delay 0.5, duration 2 and elapsed 1.5, progress is 0.5. A zero duration goes
        // straight to 1, which also avoids dividing by zero.
        const float progress = t->duration > 0 ? std::min(1.0f, (t->elapsed - t->delay) / t->duration) : 1.0f;
        const float eased = t->curve ? t->curve->Evaluate(progress) : Evaluate(t->ease, progress, t->overshoot);
        Runtime::Guarded([&] { t->apply(eased); });
        // The setter has already run with progress 1, so onComplete sees the final value. If the
        // setter cancelled the tween, Complete does nothing.
        if (progress >= 1) Complete(*t, true);
    }
    std::erase_if(tweens_, [](const auto& t) { return t->finished; });
}

}  // namespace Engine
