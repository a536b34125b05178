#pragma once
// How long the window's frame loop rests after a frame to keep to the target frame rate.
// A frame that leaves a scene load or unload for the next one rests not at all: scenes load
// behind the loading cover, where nothing moves that a steady rate would show, and each
// asynchronous load takes a frame of its own, so resting would add a frame's worth of waiting
// per scene to the start. Where presenting waits for the display (vsync), that wait paces the
// frames anyway.
namespace Engine {

inline constexpr int kDefaultFrameRate = 60;

// Seconds to rest after a frame that took `spentSeconds`; a target of 0 or less is the default rate.
inline double FramePause(double spentSeconds, int targetFrameRate, bool sceneOperationsQueued) {
    if (sceneOperationsQueued) return 0;
    const int rate = targetFrameRate > 0 ? targetFrameRate : kDefaultFrameRate;
    const double budget = 1.0 / rate;
    return spentSeconds < budget ? budget - spentSeconds : 0;
}

}  // namespace Engine
