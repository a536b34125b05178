#pragma once
// Runs frames until `done` holds or `limit` of real time has passed, for waits that end on the
// real clock (a service's time-out): counted in frames, such a wait was too short wherever the
// frames ran faster than the test's author's build, as they do in a Release build.
#include <chrono>
#include <functional>
#include <thread>

#include "Engine/Headless/TestApp.h"

namespace TestSupport {

inline bool RunFramesUntil(Engine::Headless::TestApp& app, const std::function<bool()>& done,
                           std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        app.RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace TestSupport
