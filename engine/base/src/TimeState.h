#pragma once
// The clock values behind Engine::Time, advanced by the frame loop.
namespace Engine::Detail {

struct TimeState {
    double gameTime = 0;
    float deltaTime = 0;
    double realTime = 0;
    float realDeltaTime = 0;
    long long frameCount = 0;
    float timeScale = 1;
    int targetFrameRate = 60;
};

TimeState& MutableTime();
void ResetTime();
void AdvanceTime(float realDeltaSeconds);

}  // namespace Engine::Detail
