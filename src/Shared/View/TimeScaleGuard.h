#pragma once
// Sets the game's time scale for as long as it lives and puts the previous one back when it
// goes, on every path: an early return, an exception, or a routine stopped while it waits.
#include "Engine/Time/Time.h"

namespace Tavorin::Tessaro::Shared::View {

class TimeScaleGuard {
public:
    explicit TimeScaleGuard(float timeScale) : previous_(Engine::Time::TimeScale()) {
        Engine::Time::SetTimeScale(timeScale);
    }
    ~TimeScaleGuard() { Restore(); }
    TimeScaleGuard(const TimeScaleGuard&) = delete;
    TimeScaleGuard& operator=(const TimeScaleGuard&) = delete;

    void Restore() {
        if (restored_) return;
        restored_ = true;
        Engine::Time::SetTimeScale(previous_);
    }

private:
    float previous_;
    bool restored_ = false;
};

}  // namespace Tavorin::Tessaro::Shared::View
