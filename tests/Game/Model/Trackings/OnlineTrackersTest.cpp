// The trackers over the network once their settings are given: the app-events post on the
// loopback Graph fake, the analytics secret kept to the address, and no secret of these
// tests in any log line.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/Services/CurlHttpService.h"
#include "Engine/Services/OnlineServices.h"
#include "Engine/Services/Services.h"
#include "FakeGraphAppEvents.h"
#include "Game/Model/Trackings/Trackers.h"
#include "Shared/Model/CapturedLog.h"
#include "Shared/Model/Consent.h"
#include "Shared/Model/Trackings/Tracking.h"
#include "TestSupport/PumpHttp.h"
#include "TestSupport/RecordingHttpService.h"
#include "TestSupport/TempDirectory.h"

namespace Tavorin::Tessaro::Game::Model::Trackings {
namespace {

using Shared::Model::Trackings::Tracking;

// The four values TearDown searches the log for. Each is an unusual text, so a plain substring
// search cannot hit one by chance; a further secret used in a test is covered only once it joins
// the list in TearDown.
constexpr const char* CLIENT_TOKEN = "ct-5e6f7a8b9c0d";
constexpr const char* API_SECRET = "as-1a2b3c4d5e6f";
constexpr const char* RECEIPT = "receipt-0f1e2d3c";
constexpr const char* SIGNATURE = "signature-9a8b7c6d";

// The captured log is a member, so it is in place before a test body starts and still there when
// TearDown reads it. A test in this file gets the leak check by using the fixture and needs no
// call of its own.
class OnlineTrackersTest : public ::testing::Test {
protected:
    // Googletest runs this after the body even when an ASSERT ended the body early, so a failing
    // test has its log searched too.
    void TearDown() override {
        for (const auto& line : log.lines)
            for (const char* secret : {CLIENT_TOKEN, API_SECRET, RECEIPT, SIGNATURE})
                EXPECT_EQ(line.message.find(secret), std::string::npos) << line.message;
    }
    Shared::Model::CapturedLog log;
};

// Runs the real curl service against the fake over its test certificates: the authority file is
// written first, and the service is pointed at it so that it accepts the fake's certificate. Two
// events are then reported, one before and one after consent, and the posts the fake received are
// compared field by field.
TEST_F(OnlineTrackersTest, appEventsArePostedToTheGraphEdgeWithTheTokenOnlyInTheHeader) {
    const auto certificates = Tools::FakeServices::TestCertificates::Make();
    TestSupport::TempDirectory folder;
    certificates.WriteAuthority(folder.path() / "ca.pem");
    Engine::Services::SetHttp(std::make_shared<Engine::CurlHttpService>(Engine::CurlHttpService::Options{folder.path() / "ca.pem"}));
    Tools::FakeServices::FakeGraphAppEvents graph(certificates);
    // The fake has to exist before the settings are built, because graphUrl is read from its
    // running server.
    Engine::Services::SetOnlineSettings(Engine::OnlineSettings(nlohmann::json{
        {"facebook", {{"appId", "100000000000001"}, {"clientToken", CLIENT_TOKEN}, {"graphUrl", graph.Server().BaseUrl()}}}}));
    RegisterTrackers();
    Tracking::instance().Initialize();

    // The order of these three calls is what the consent check below rests on: level 3 is reported
    // before Accept and must carry "0", the give-up is reported after it and must carry "1".
    Tracking::instance().TrackUnlockLevel(3);
    Shared::Model::Consent::instance().Accept();
    Tracking::instance().TrackGiveUpInfo("cancel");
    // Two conditions, because the fake can hold a post before the client has finished with its
    // answer; waiting for no open requests lets the replies be handled inside the test. It is an
    // ASSERT since posts[0] and posts[1] are read below.
    ASSERT_TRUE(TestSupport::PumpHttpUntil([&] { return graph.Posts().size() == 2 && Engine::Services::Http().OpenRequests() == 0; }));

    // Two connections: the posts may reach the fake in either order.
    auto posts = graph.Posts();
    // Puts the level event first: if the first post lacks it, the give-up arrived earlier and the
    // two are swapped. The swap works on a local copy, and the checks below can then rely on 0
    // being before consent and 1 after.
    if (posts[0].fields["custom_events"].find("fb_mobile_level_achieved") == std::string::npos) std::swap(posts[0], posts[1]);
    EXPECT_EQ(posts[0].version, "v17.0");
    EXPECT_EQ(posts[0].appId, "100000000000001");
    EXPECT_EQ(posts[0].authorization, std::string("OAuth 100000000000001|") + CLIENT_TOKEN);
    EXPECT_EQ(posts[0].path, "/v17.0/100000000000001/activities");
    EXPECT_EQ(posts[0].fields.at("event"), "CUSTOM_APP_EVENTS");
    // Only the length of the id is pinned, not its text; the next check demands the same id in
    // both posts.
    EXPECT_EQ(posts[0].fields.at("anon_id").size(), 34u);
    EXPECT_EQ(posts[0].fields.at("anon_id"), posts[1].fields.at("anon_id")) << "one stored id per install";
    for (const auto& [name, value] : posts[0].fields) EXPECT_EQ(value.find(CLIENT_TOKEN), std::string::npos) << name;

    // The form field is itself a JSON array in text form, so it is parsed once more here.
    const auto first = nlohmann::json::parse(posts[0].fields.at("custom_events"));
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0]["_eventName"], "fb_mobile_level_achieved");
    EXPECT_EQ(first[0]["_valueToSum"], 1.0);
    EXPECT_EQ(first[0]["fb_level"], 3);
    // The player's consent decides whether the network may use the events for tracking.
    EXPECT_EQ(posts[0].fields.at("application_tracking_enabled"), "0");
    EXPECT_EQ(posts[1].fields.at("application_tracking_enabled"), "1");
    EXPECT_EQ(nlohmann::json::parse(posts[1].fields.at("custom_events"))[0]["state"], "cancel");
}

// Uses a recording service instead of a network, so requests can be counted and read straight
// after each report, with no waiting.
TEST_F(OnlineTrackersTest, theAnalyticsSecretGoesOnlyInTheAddressAndAttributionWaitsForConsent) {
    auto http = std::make_shared<TestSupport::RecordingHttpService>();
    Engine::Services::SetHttp(http);
    // There is no "facebook" entry, so the app-events side adds no request for the level or the
    // purchase, and the counts below belong to analytics and attribution alone.
    Engine::Services::SetOnlineSettings(Engine::OnlineSettings(nlohmann::json{
        {"firebase", {{"appId", "1:2345:android:6789"}, {"apiSecret", API_SECRET}}},
        {"kochava", {{"appId", "kotessaro-abc"}}}}));
    RegisterTrackers();
    Tracking::instance().Initialize();
    const Shared::Model::Store::IapProduct product{"com.tavorin.coins1", "coins_small", "Coins", "4,99 €", 4.99, "EUR"};

    Tracking::instance().TrackUnlockLevel(4);
    Tracking::instance().TrackPurchase(product, "ShopPopup", RECEIPT, SIGNATURE);
    ASSERT_EQ(http->requests.size(), 1u) << "no attribution event before consent";
    // The colons of the app id have to be escaped in the query: 1:2345 becomes 1%3A2345. As the
    // secret is part of this address, a log line quoting the whole address would fail TearDown.
    EXPECT_EQ(http->requests[0].url, std::string("https://www.google-analytics.com/mp/collect?firebase_app_id=1%3A2345%3Aandroid%3A6789&api_secret=") + API_SECRET);
    const auto body = nlohmann::json::parse(http->requests[0].body);
    EXPECT_EQ(body["events"][0]["name"], "level_up");
    EXPECT_EQ(body["events"][0]["params"]["level"], 4);

    Shared::Model::Consent::instance().Accept();
    Tracking::instance().TrackPurchase(product, "ShopPopup", RECEIPT, SIGNATURE);
    // One request from before plus one for this purchase. A count of 3 would mean that the
    // purchase reported before consent had been kept and sent after all.
    ASSERT_EQ(http->requests.size(), 2u);
    EXPECT_EQ(http->requests[1].url, "https://control.kochava.com/track/json");
    const auto event = nlohmann::json::parse(http->requests[1].body);
    EXPECT_EQ(event["kochava_app_id"], "kotessaro-abc");
    // The event is named after the product's second field, "coins_small", and not after its store
    // id, "com.tavorin.coins1".
    EXPECT_EQ(event["data"]["event_data"]["name"], "coins_small");
    EXPECT_EQ(event["data"]["event_data"]["receipt"]["purchaseData"], RECEIPT);
    EXPECT_EQ(event["data"]["event_data"]["receipt"]["dataSignature"], SIGNATURE);
    // Gives answers that are ready a chance to be handled before TearDown reads the log, so lines
    // written while handling them are searched as well.
    for (int i = 0; i < 3; ++i) http->Pump();
    // A receipt quoted in an error text would be masked in every message leaving the device.
    EXPECT_EQ(Engine::Services::Secrets().Mask(std::string("bad ") + RECEIPT), "bad [secret]");
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Model::Trackings
