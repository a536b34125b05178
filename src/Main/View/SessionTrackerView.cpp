/*
 * Keeps two UTC times, the session's start and the moment the app last went away, and derives the
 * session length from them. Start sets the first time, a pause logs the length and sets the
 * second, and a resume either shifts the start or replaces it. The minimum date in the second time
 * means that no pause is open.
 */
#include "Main/View/SessionTrackerView.h"

#include <algorithm>
#include <charconv>

#include "Engine/Services/Services.h"

namespace Tavorin::Tessaro::Main::View {

namespace {

// to_chars writes no terminating zero, so the string is cut at the returned end pointer.
std::string SecondsText(float seconds) {
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, seconds);
    return std::string(digits, result.ptr);
}

float SecondsBetween(Engine::DateTime from, Engine::DateTime to) {
    return std::chrono::duration<float>(to - from).count();
}

}  // namespace

float SessionTrackerView::sessionLength() const {
    return SecondsBetween(sessionStartedAt_, Engine::Services::Clock().UtcNow());
}

void SessionTrackerView::Start() {
    Engine::Services::Log().Info("Starting new session on start.");
    sessionStartedAt_ = Engine::Services::Clock().UtcNow();
}

void SessionTrackerView::OnApplicationPause(bool paused) {
    auto& log = Engine::Services::Log();
    const Engine::DateTime now = Engine::Services::Clock().UtcNow();
    if (paused) {
        log.Info("Session length [s]: " + SecondsText(sessionLength()));
        sessionEndedAt_ = now;
        return;
    }
    // A resume with no recorded pause has nothing to measure and leaves the start alone.
    if (sessionEndedAt_ == Engine::DateTimeMin()) return;
    // A clock set back while away must not move the start back and count time never played.
    const float pause = std::max(0.0f, SecondsBetween(sessionEndedAt_, now));
    // A pause of exactly 300 seconds already starts a new session.
    if (pause < NEW_SESSION_PAUSE_SECONDS) {
        log.Info("Resuming session with pause of [s]: " + SecondsText(pause));
        // Moving the start forward by the pause keeps the time away out of the length: started at
        // 0 s, left at 100 s and back at 160 s, the start becomes 60 s and the length is still 100
        // s.
        sessionStartedAt_ += std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::duration<float>(pause));
    } else {
        log.Info("Starting new session on resume.");
        sessionStartedAt_ = now;
    }
    sessionEndedAt_ = Engine::DateTimeMin();
}

}  // namespace Tavorin::Tessaro::Main::View
