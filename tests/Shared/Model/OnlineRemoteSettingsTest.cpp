// The remote settings from the publisher's address when the online settings name one: the
// answer replaces the values, reaches the records and is kept for the next run, which starts
// from it; a failed or broken answer keeps what the game had, with a warning only.
#include "Shared/Model/OnlineRemoteSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/Services/CurlHttpService.h"
#include "Engine/Services/OnlineServices.h"
#include "Engine/Services/Services.h"
#include "LoopbackServer.h"
#include "Shared/Model/CapturedLog.h"
#include "Shared/Model/RemoteSettingsModel.h"
#include "Shared/Model/RemoteSettingsService.h"
#include "TestSupport/PumpHttp.h"
#include "TestSupport/TempDirectory.h"

namespace Tavorin::Tessaro::Shared::Model {
namespace {

using Tools::FakeServices::LoopbackServer;
using Tools::FakeServices::TestCertificates;
using TestSupport::PumpHttpUntil;

// Both the route on the server and the address in the settings are built from this path, so they
// must stay the same.
constexpr const char* SETTINGS_PATH = "/remote-settings";
// What the shipped file holds.
constexpr const char* SHIPPED_MINIMUM = "0.0.0";
constexpr int SHIPPED_POLICY = 1;

// Level and text must match on the same line; a warning and an unrelated line holding the text do
// not add up to a match.
bool Warned(const CapturedLog& log, const std::string& part) {
    for (const auto& line : log.lines)
        if (line.level == Engine::LogLevel::Warning && line.message.find(part) != std::string::npos) return true;
    return false;
}

// Each test chooses its setup by calling Serve or leaving it out. Without Serve no address is
// named, and the shipped file stays in use.
class OnlineRemoteSettingsTest : public ::testing::Test {
protected:
    // Made once for the whole suite and shared by its tests; Serve dereferences the pointer, so it
    // must be set before any test body runs.
    static void SetUpTestSuite() { certificates = std::make_unique<TestCertificates>(TestCertificates::Make()); }
    static void TearDownTestSuite() { certificates.reset(); }

    // The publisher's address answering `body` with `status`, named in the online settings.
    void Serve(int status, std::string body) {
        // A second call replaces the server of the first, so a test can go through several answers
        // in a loop. Addresses taken from the earlier server are no longer served.
        server = std::make_unique<LoopbackServer>(*certificates);
        // Status and body are captured by value because the handler answers requests after Serve
        // has returned.
        server->Route("GET", SETTINGS_PATH, [status, body](const httplib::Request&, httplib::Response& response) {
            response.status = status;
            response.set_content(body, "application/json");
        });
        server->Start();
        // The authority file has to exist under this path before the HTTP service uses it to check
        // the server's certificate.
        certificates->WriteAuthority(folder.path() / "ca.pem");
        Engine::Services::SetHttp(
            std::make_shared<Engine::CurlHttpService>(Engine::CurlHttpService::Options{folder.path() / "ca.pem"}));
        // Comes after Start, as the address of the running server goes into the settings, and
        // before the first call of RemoteSettingsService::Current(), which decides by them which
        // service it gives.
        Engine::Services::SetOnlineSettings(Engine::OnlineSettings(nlohmann::json{
            {OnlineRemoteSettings::SECTION, {{OnlineRemoteSettings::URL_KEY, server->BaseUrl() + SETTINGS_PATH}}}}));
    }

    // The pointer form of dynamic_cast gives null for another type, so a wrong service ends the
    // test with a clear message instead of a bad reference.
    static OnlineRemoteSettings& Online() {
        auto* online = dynamic_cast<OnlineRemoteSettings*>(&RemoteSettingsService::Current());
        if (!online) throw std::runtime_error("the remote settings are not the online ones");
        return *online;
    }

    static inline std::unique_ptr<TestCertificates> certificates;
    TestSupport::TempDirectory folder;
    std::unique_ptr<LoopbackServer> server;
    CapturedLog log;
};

TEST_F(OnlineRemoteSettingsTest, theAnswerReachesTheRecordsAndIsKeptForTheNextRun) {
    Serve(200, R"({"MinimumVersion": "1.0.1", "PrivacyPolicyVersion": 3})");
    // The service is already asking from here on, but its answer is taken in only by the pumping
    // below. That leaves room to see the shipped values first.
    OnlineRemoteSettings& online = Online();
    // Made before the answer, as at start-up: the shipped values first, the answer's on its update.
    auto& model = RemoteSettingsModel::instance();
    EXPECT_EQ(model.minimumVersion(), SHIPPED_MINIMUM);
    int updates = 0;
    // Subscribed before pumping, so the one update cannot be missed.
    const auto subscription = online.OnUpdated().Subscribe([&] { ++updates; });
    ASSERT_TRUE(PumpHttpUntil([&] { return !online.asking(); }));
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(model.minimumVersion(), "1.0.1");
    EXPECT_EQ(model.privacyPolicyVersion(), 3);
    EXPECT_EQ(server->RequestCount(), 1u);
    EXPECT_EQ(server->Requests().front().Header("Accept"), "application/json");

    // The next run starts from that answer while its own request is under way.
    server->SetBehaviour(LoopbackServer::Behaviour::StaySilent, 0, std::chrono::seconds(1));
    // A second object built directly stands for the next run. The server now stays silent, so its
    // values can come only from the stored answer.
    OnlineRemoteSettings nextRun(server->BaseUrl() + SETTINGS_PATH);
    EXPECT_TRUE(nextRun.asking());
    // The fallbacks "" and 0 differ from the expected values, so a missing key cannot pass for a
    // stored one.
    EXPECT_EQ(nextRun.GetString("MinimumVersion", ""), "1.0.1");
    EXPECT_EQ(nextRun.GetInt("PrivacyPolicyVersion", 0), 3);
}

TEST_F(OnlineRemoteSettingsTest, aFailedOrBrokenAnswerKeepsThePresentValuesWithAWarning) {
    // Each row fails at another stage: the status, the parsing, and the type of the parsed value.
    // The first has a valid body, which shows that a body sent with status 500 is not used.
    const struct {
        const char* name;
        int status;
        const char* body;
        const char* warning;
    } cases[] = {
        {"serverError", 500, R"({"MinimumVersion": "9.0.0"})", "status 500"},
        {"notJson", 200, "{ MinimumVersion", "keeping the present remote settings"},
        {"notAnObject", 200, R"(["9.0.0"])", "not a JSON object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Stored before the object is built, since it starts from this. The version 1.0.0 differs
        // from the shipped 0.0.0 and from the 9.0.0 in the bad answers, so the check below tells
        // which source won.
        Engine::Services::Settings().SetString(OnlineRemoteSettings::LAST_ANSWER_KEY, R"({"MinimumVersion": "1.0.0"})");
        Serve(c.status, c.body);
        // Built directly instead of through Current(), so each pass starts with a fresh object
        // that reads the stored answer again.
        OnlineRemoteSettings online(server->BaseUrl() + SETTINGS_PATH);
        int updates = 0;
        const auto subscription = online.OnUpdated().Subscribe([&] { ++updates; });
        ASSERT_TRUE(PumpHttpUntil([&] { return !online.asking(); }));
        EXPECT_EQ(updates, 0);
        EXPECT_EQ(online.GetString("MinimumVersion", ""), "1.0.0");
        // The stored text is untouched too; otherwise a bad answer would do its harm at the next
        // run.
        EXPECT_EQ(Engine::Services::Settings().GetString(OnlineRemoteSettings::LAST_ANSWER_KEY, ""),
                  R"({"MinimumVersion": "1.0.0"})");
        EXPECT_TRUE(Warned(log, c.warning)) << c.warning;
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
    }
}

TEST_F(OnlineRemoteSettingsTest, aBrokenStoredAnswerGivesTheShippedValues) {
    Engine::Services::Settings().SetString(OnlineRemoteSettings::LAST_ANSWER_KEY, "[broken");
    Serve(200, "{}");
    // The server never gets to send its "{}", so the values below come from the fallback at start
    // and not from an answer.
    server->SetBehaviour(LoopbackServer::Behaviour::StaySilent, 0, std::chrono::seconds(1));
    OnlineRemoteSettings online(server->BaseUrl() + SETTINGS_PATH);
    // The fallback "none" would show if the shipped file had not been read at all.
    EXPECT_EQ(online.GetString("MinimumVersion", "none"), SHIPPED_MINIMUM);
    EXPECT_EQ(online.GetInt("PrivacyPolicyVersion", 0), SHIPPED_POLICY);
    EXPECT_TRUE(Warned(log, "stored remote settings are broken"));
}

TEST_F(OnlineRemoteSettingsTest, withoutAnAddressTheShippedFileServesAndNothingIsSent) {
    // Serve was not called, so here the null result of the cast is the expected one: the service
    // in use is of another type.
    EXPECT_EQ(dynamic_cast<OnlineRemoteSettings*>(&RemoteSettingsService::Current()), nullptr);
    EXPECT_EQ(RemoteSettingsModel::instance().privacyPolicyVersion(), SHIPPED_POLICY);
    // Checked last, after the service and the model have both been used, so a request started by
    // either would be counted.
    EXPECT_EQ(Engine::Services::Http().RequestsSent(), 0u);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::Model
