#pragma once
// Frame time, as the frame loop advances it. Game time is scaled by the time scale (it
// stands still at 0) and its per-frame step is capped at MaximumDeltaTime so that a hitch
// does not make everything jump; real time follows the backend's clock unscaled.
// Without a running Application every value is 0 (time scale 1).
namespace Engine {

class Time {
public:
    static constexpr float MaximumDeltaTime = 1.0f / 3.0f;

    static double GameTime();    // seconds of game time since the Application started
    static float DeltaTime();    // game seconds of this frame
    static double RealTime();    // real seconds since the Application started
    static float RealDeltaTime();
    static long long FrameCount();  // frames begun; the first frame is 1

    static float TimeScale();
    static void SetTimeScale(float scale);  // negative values are taken as 0

    // What the backend paces its frames at; 0 or less means its own default.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
};

}  // namespace Engine
