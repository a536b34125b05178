#pragma once
// Pumps the installed HTTP service as the frame loop would, until `done` holds or `timeout`
// passes (the loopback fakes answer on threads of their own).
#include <chrono>
#include <functional>
#include <thread>

#include "Engine/Services/OnlineServices.h"

namespace TestSupport {

inline bool PumpHttpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        Engine::Services::Http().Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace TestSupport
