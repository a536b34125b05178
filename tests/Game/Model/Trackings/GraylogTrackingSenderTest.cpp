// The remote log's sender against the loopback GELF input: one message in flight, in order,
// the oldest dropped past ten waiting, no retry whatever the input does, and a bounded log
// under a flood of errors.
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>

#include "Engine/Headless/TestApp.h"
#include "Engine/Services/CurlHttpService.h"
#include "Engine/Services/OnlineServices.h"
#include "Engine/Services/Services.h"
#include "FakeGelfInput.h"
#include "Game/Model/Trackings/GraylogTracking.h"
#include "Game/Model/Trackings/GraylogTrackingSender.h"
#include "Shared/Model/CapturedLog.h"
#include "TestSupport/ExpectedErrorLog.h"
#include "TestSupport/PumpHttp.h"
#include "TestSupport/TempDirectory.h"

namespace Tavorin::Tessaro::Game::Model::Trackings {
namespace {

using Tools::FakeServices::FakeGelfInput;
using Tools::FakeServices::LoopbackServer;
using Tools::FakeServices::TestCertificates;
using TestSupport::PumpHttpUntil;

// Runs the tracker over real HTTPS on the loopback. SetUp installs a curl service that is given
// the trusted authority's certificate file, and StartInput then points the online settings at a
// fake input. Tests start the input before they create the tracker, so the host is already set
// when tracking begins.
class GraylogTrackingSenderTest : public ::testing::Test {
protected:
    // The certificates are static and shared by the tests of a suite. The derived failure suite
    // inherits these two functions, so it makes its own set after this suite has released its
    // pair, or the other way round.
    static void SetUpTestSuite() {
        trusted = std::make_unique<TestCertificates>(TestCertificates::Make());
        stranger = std::make_unique<TestCertificates>(TestCertificates::Make("Some other CA"));
    }
    static void TearDownTestSuite() {
        trusted.reset();
        stranger.reset();
    }

    void SetUp() override {
        // The authority file has to exist before the HTTP service is created with its path.
        trusted->WriteAuthority(folder.path() / "ca.pem");
        Engine::Services::SetHttp(
            std::make_shared<Engine::CurlHttpService>(Engine::CurlHttpService::Options{folder.path() / "ca.pem"}));
    }

    // The input, named as this build's host.
    std::unique_ptr<FakeGelfInput> StartInput(const TestCertificates& certificates) {
        auto input = std::make_unique<FakeGelfInput>(certificates);
        // Host and port are known once the input exists. Both host entries get the same address,
        // so the tests work in debug and release builds alike.
        Engine::Services::SetOnlineSettings(Engine::OnlineSettings(
            nlohmann::json{{"graylog", {{"releaseHost", input->Server().HostAndPort()}, {"debugHost", input->Server().HostAndPort()}}}}));
        return input;
    }

    // The level numbers of the accepted messages (each test sends unlock messages).
    static std::vector<int> Levels(const FakeGelfInput& input) {
        std::vector<int> levels;
        // Matches an unquoted number, as unlock messages write it. A message with a quoted level
        // number or none at all is skipped by the loop below.
        const std::regex number(R"re("_levelNumber":(\d+))re");
        for (const auto& message : input.Messages()) {
            std::smatch match;
            if (std::regex_search(message, match, number)) levels.push_back(std::stoi(match[1]));
        }
        return levels;
    }

    // Both conditions are needed: the sender must have finished its queue, and the HTTP service
    // must have no request still open.
    bool Idle(GraylogTracking& tracker) { return !tracker.sender().sending() && Engine::Services::Http().OpenRequests() == 0; }

    static inline std::unique_ptr<TestCertificates> trusted;
    static inline std::unique_ptr<TestCertificates> stranger;
    TestSupport::TempDirectory folder;
    Shared::Model::CapturedLog log;
};

TEST_F(GraylogTrackingSenderTest, sendsOneMessageAtATimeInOrder) {
    const auto input = StartInput(*trusted);
    GraylogTracking tracker;
    for (int level = 1; level <= 5; ++level) tracker.TrackUnlockLevel(level);
    std::size_t mostInFlight = 0;
    ASSERT_TRUE(PumpHttpUntil([&] {
        // Sampled at each evaluation of the condition while the queue drains, so a second request
        // opened in parallel would show up as 2.
        mostInFlight = std::max(mostInFlight, Engine::Services::Http().OpenRequests());
        return Idle(tracker);
    }));
    EXPECT_EQ(mostInFlight, 1u);
    EXPECT_EQ(Levels(*input), (std::vector<int>{1, 2, 3, 4, 5}));
    // The streamed front() is evaluated only when the expectation fails, which means that the list
    // is not empty.
    EXPECT_TRUE(input->Faults().empty()) << input->Faults().front();
    EXPECT_EQ(log.CountContaining("Remote log message answered with 202"), 5);
}

TEST_F(GraylogTrackingSenderTest, pastTenWaitingTheOldestIsDroppedFirst) {
    const auto input = StartInput(*trusted);
    input->Server().SetBehaviour(LoopbackServer::Behaviour::StaySilent, 0, std::chrono::milliseconds(300));
    GraylogTracking tracker;
    tracker.TrackUnlockLevel(100);
    // The first request must have reached the silent input before the behaviour changes, otherwise
    // message 100 would be answered and appear in the result.
    ASSERT_TRUE(PumpHttpUntil([&] { return input->Server().RequestCount() == 1; }));
    input->Server().SetBehaviour(LoopbackServer::Behaviour::Answer);
    // Twelve in one frame while one is in flight: the first of them goes.
    for (int level = 1; level <= 12; ++level) tracker.TrackUnlockLevel(level);
    // Message 1 is dropped when the twelfth arrives, which leaves 2 to 12, eleven messages.
    EXPECT_EQ(tracker.sender().queued(), 11u);
    // A thirteenth drops the second.
    tracker.TrackUnlockLevel(13);
    EXPECT_EQ(log.CountContaining("Dropping oldest tracking due to queue size"), 2);
    ASSERT_TRUE(PumpHttpUntil([&] { return Idle(tracker); }));
    EXPECT_EQ(Levels(*input), (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    // Eleven messages from the queue, 3 to 13, plus the unanswered message 100 make twelve
    // requests.
    EXPECT_EQ(input->Server().RequestCount(), 12u);
}

// One way for the input to fail. The name becomes the test's suffix, so it may hold only letters,
// digits and underscores, and the outcome is searched for as part of a log line.
struct InputFailure {
    const char* name;
    LoopbackServer::Behaviour behaviour;
    const char* outcome;  // as the sender logs it
    // Shorter only for the silent input, and still long enough for a slow (or emulated)
    // machine's TLS handshake, so the message reaches the input before the time-out.
    std::chrono::milliseconds timeout = std::chrono::seconds(10);
};

class GraylogSenderFailureTest : public GraylogTrackingSenderTest, public ::testing::WithParamInterface<InputFailure> {};

TEST_P(GraylogSenderFailureTest, theFailedMessageIsLostAndTheNextGoesWithoutARetry) {
    const auto input = StartInput(*trusted);
    // The 3000 ms of silence outlast the 1000 ms time-out of the silent case, so the client gives
    // up first.
    input->Server().SetBehaviour(GetParam().behaviour, 500, std::chrono::milliseconds(3000));
    GraylogTracking tracker;
    tracker.sender().SetTimeout(GetParam().timeout);
    tracker.TrackUnlockLevel(1);
    // Waiting for idle keeps the first message from meeting the input after it has started to
    // answer.
    ASSERT_TRUE(PumpHttpUntil([&] { return Idle(tracker); }));
    input->Server().SetBehaviour(LoopbackServer::Behaviour::Answer);
    tracker.TrackUnlockLevel(2);
    ASSERT_TRUE(PumpHttpUntil([&] { return Idle(tracker); }));

    EXPECT_EQ(input->Server().RequestCount(), 2u) << "nothing is retried";
    EXPECT_EQ(Levels(*input), std::vector<int>{2});
    EXPECT_EQ(log.CountContaining(GetParam().outcome), 1);
    // The tracker sends logged errors as messages, so a failure logged as an error would feed the
    // queue again.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
    EXPECT_EQ(log.CountContaining("short_message"), 0) << "no message body in the log";
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, GraylogSenderFailureTest,
    ::testing::Values(InputFailure{"Status500", LoopbackServer::Behaviour::FailWithStatus, "Remote log message answered with 500"},
                      InputFailure{"ClosedConnection", LoopbackServer::Behaviour::CloseConnection,
                                   "Remote log message not sent: network error"},
                      InputFailure{"SilentPastTheTimeOut", LoopbackServer::Behaviour::StaySilent,
                                   "Remote log message not sent: timed out", std::chrono::milliseconds(1000)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GraylogTrackingSenderTest, anInputWithACertificateFromAnotherAuthorityIsRefused) {
    const auto impostor = StartInput(*stranger);
    GraylogTracking tracker;
    tracker.TrackUnlockLevel(1);
    ASSERT_TRUE(PumpHttpUntil([&] { return Idle(tracker); }));
    // The handshake fails against the trusted authority file, so no request ever gets through to
    // be counted, and the sender reports it as a network error.
    EXPECT_EQ(impostor->Server().RequestCount(), 0u);
    EXPECT_EQ(log.CountContaining("Remote log message not sent: network error"), 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

TEST_F(GraylogTrackingSenderTest, anErrorEveryFrameForAMinuteAgainstAFailingInputStaysBoundedByTheQueue) {
    TestSupport::ExpectedErrorLog expectedErrors;
    const auto input = StartInput(*trusted);
    input->Server().SetBehaviour(LoopbackServer::Behaviour::FailWithStatus, 500);
    GraylogTracking tracker;
    std::size_t mostQueued = 0;
    // One minute at 60 frames a second, 3600 errors in all.
    constexpr int FRAMES = 60 * 60;
    {
        Engine::Headless::TestApp app;
        for (int frame = 0; frame < FRAMES; ++frame) {
            Engine::Services::Log().Error("frame error " + std::to_string(frame));
            // Measured right after the error is logged and before the frame runs, when the queue
            // is at its fullest.
            mostQueued = std::max(mostQueued, tracker.sender().queued());
            app.RunFrames(1);
        }
        // Everything still waiting has to be posted before the counts below can add up.
        ASSERT_TRUE(PumpHttpUntil([&] { return Idle(tracker); }));
    }
    // The one above the limit matches the eleven waiting messages in the test of the dropping
    // order.
    EXPECT_LE(mostQueued, GraylogTracking::Sender::MAX_QUEUE_SIZE + 1);
    // Every error was either posted once or dropped once: no message made another.
    const int dropped = log.CountContaining("Dropping oldest tracking due to queue size");
    // A retry would push this sum above 3600, and a message lost without a log line would pull it
    // below.
    EXPECT_EQ(static_cast<int>(input->Server().RequestCount()) + dropped, FRAMES);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), FRAMES) << "the sender logs no error of its own";
    EXPECT_EQ(log.CountContaining("frame error"), FRAMES) << "no line went round twice";
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Model::Trackings
