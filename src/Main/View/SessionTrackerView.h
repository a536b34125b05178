#pragma once
// Measures the current play session and logs its length when the app goes to the background.
// A trip out of the app shorter than five minutes continues the session without counting the
// time away; a longer one starts a new session. A clock set back while away gives a negative
// pause, which counts as no pause at all.
#include "Engine/Core/DateTime.h"
#include "Shared/View/SingletonBaseView.h"

namespace Tavorin::Tessaro::Main::View {

class SessionTrackerView final : public ::Tavorin::Tessaro::Shared::View::SingletonBaseView<SessionTrackerView> {
public:
    static constexpr float NEW_SESSION_PAUSE_SECONDS = 300.0f;

    Engine::DateTime sessionStartedAt() const { return sessionStartedAt_; }
    Engine::DateTime sessionEndedAt() const { return sessionEndedAt_; }
    // Seconds from the session's start to now.
    float sessionLength() const;

protected:
    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    Engine::DateTime sessionStartedAt_ = Engine::DateTimeMin();
    Engine::DateTime sessionEndedAt_ = Engine::DateTimeMin();
};

}  // namespace Tavorin::Tessaro::Main::View
