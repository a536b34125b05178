/*
 * Keeps one process-wide clock: AdvanceTime writes a frame's values into a shared state, and the
 * Time getters read them back.
 */
#include "Engine/Time/Time.h"

#include <algorithm>

#include "TimeState.h"

namespace Engine {
namespace Detail {

TimeState& MutableTime() {
    static TimeState state;
    return state;
}

void ResetTime() { MutableTime() = TimeState{}; }

void AdvanceTime(float realDeltaSeconds) {
    auto& t = MutableTime();
    // A negative delta counts as zero, so neither clock runs backwards, yet the frame is still
    // counted.
    const float real = std::max(0.0f, realDeltaSeconds);
    ++t.frameCount;
    t.realDeltaTime = real;
    t.realTime += real;
    // The cap comes before the scale, so a long stall adds at most MaximumDeltaTime * timeScale to
    // gameTime, while realTime takes it in full.
    t.deltaTime = std::min(real, Time::MaximumDeltaTime) * t.timeScale;
    t.gameTime += t.deltaTime;
}

}  // namespace Detail

double Time::GameTime() { return Detail::MutableTime().gameTime; }
float Time::DeltaTime() { return Detail::MutableTime().deltaTime; }
double Time::RealTime() { return Detail::MutableTime().realTime; }
float Time::RealDeltaTime() { return Detail::MutableTime().realDeltaTime; }
long long Time::FrameCount() { return Detail::MutableTime().frameCount; }
float Time::TimeScale() { return Detail::MutableTime().timeScale; }
void Time::SetTimeScale(float scale) { Detail::MutableTime().timeScale = std::max(0.0f, scale); }
int Time::TargetFrameRate() { return Detail::MutableTime().targetFrameRate; }
void Time::SetTargetFrameRate(int framesPerSecond) { Detail::MutableTime().targetFrameRate = framesPerSecond; }

}  // namespace Engine
