// Session length across trips out of the app: short pauses continue the session without the
// time away, five minutes or more start a new one, a clock set back counts as no pause.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Headless/TestApp.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Services/Services.h"
#include "Main/View/SessionTrackerView.h"
#include "Shared/Model/CapturedLog.h"

namespace Tavorin::Tessaro::Main::View {
namespace {

struct Step {
    enum Kind { Play, Pause, Resume } kind;
    int seconds = 0;  // Play: seconds that pass; Pause: seconds away before the resume (may be negative)
};

struct SessionCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> lines;
    bool startPaused = false;  // the app went to the background before the tracker started
};

class SessionTrackerViewTest : public ::testing::TestWithParam<SessionCase> {};

TEST_P(SessionTrackerViewTest, logsTheLengthOfTheSession) {
    auto clock = std::make_shared<Engine::FakeClock>();
    Engine::Services::SetClock(clock);
    Engine::Headless::TestApp app;
    if (GetParam().startPaused) app.App().SetPaused(true);
    Engine::GameObject::Create("SessionTracker", app.TestScene()).AddComponent<SessionTrackerView>();
    Shared::Model::CapturedLog log;
    app.RunFrames(1);
    for (const auto& step : GetParam().steps) {
        switch (step.kind) {
            case Step::Play: clock->Advance(std::chrono::seconds(step.seconds)); break;
            case Step::Pause:
                app.App().SetPaused(true);
                clock->Advance(std::chrono::seconds(step.seconds));
                break;
            case Step::Resume: app.App().SetPaused(false); break;
        }
    }
    std::vector<std::string> lines;
    for (const auto& line : log.lines)
        if (line.message.find("ession") != std::string::npos && line.message.find("SessionTrackerView") == std::string::npos)
            lines.push_back(line.message);
    EXPECT_EQ(lines, GetParam().lines);
}

using S = Step;

INSTANTIATE_TEST_SUITE_P(
    Sessions, SessionTrackerViewTest,
    ::testing::Values(
        SessionCase{"ShortTripDoesNotCountTheTimeAway",
                    {{S::Play, 120}, {S::Pause, 60}, {S::Resume}, {S::Play, 30}, {S::Pause, 0}},
                    {"Starting new session on start.", "Session length [s]: 120", "Resuming session with pause of [s]: 60",
                     "Session length [s]: 150"}},
        SessionCase{"PauseJustUnderFiveMinutes",
                    {{S::Play, 120}, {S::Pause, 299}, {S::Resume}, {S::Play, 10}, {S::Pause, 0}},
                    {"Starting new session on start.", "Session length [s]: 120", "Resuming session with pause of [s]: 299",
                     "Session length [s]: 130"}},
        SessionCase{"PauseOfExactlyFiveMinutesStartsANewSession",
                    {{S::Play, 120}, {S::Pause, 300}, {S::Resume}, {S::Play, 10}, {S::Pause, 0}},
                    {"Starting new session on start.", "Session length [s]: 120", "Starting new session on resume.",
                     "Session length [s]: 10"}},
        // The clock went back 50 s while away: no pause, and the start stays where it was.
        SessionCase{"ClockSetBackCountsAsNoPause",
                    {{S::Play, 120}, {S::Pause, -50}, {S::Resume}, {S::Play, 10}, {S::Pause, 0}},
                    {"Starting new session on start.", "Session length [s]: 120", "Resuming session with pause of [s]: 0",
                     "Session length [s]: 80"}},
        SessionCase{"ResumeWithoutAPauseChangesNothing",
                    {{S::Play, 40}, {S::Resume}, {S::Play, 10}, {S::Pause, 0}},
                    {"Starting new session on start.", "Session length [s]: 50"},
                    true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Tavorin::Tessaro::Main::View
