// The remote log's messages as exact text, its string encoding, and that it never feeds
// itself: lines raised while it builds or sends a message are not sent.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "Engine/Services/OnlineServices.h"
#include "Engine/Services/Services.h"
#include "Game/Model/Levels/LevelProgress.h"
#include "Game/Model/Trackings/GraylogTracking.h"
#include "Game/Model/Trackings/GraylogTrackingSender.h"
#include "Game/Model/Trackings/Trackers.h"
#include "Map/Model/MapModel.h"
#include "Shared/Model/CapturedLog.h"
#include "Shared/Model/Currencies/CoinsCurrency.h"
#include "Shared/Model/Trackings/Tracking.h"
#include "TestSupport/ExpectedErrorLog.h"
#include "TestSupport/OverlayResources.h"
#include "TestSupport/RecordingHttpService.h"

namespace Tavorin::Tessaro::Game::Model::Trackings {
namespace {

using Shared::Model::Trackings::Tracking;

// Differs from the debug host, so the URL check in Sent also proves which of the two was chosen.
constexpr const char* HOST = "logs.example.test";

// Replaces the network with a recording HTTP service, so a test can compare the exact request
// bodies. Tests set up the player, create the tracker, act, and then call Sent, which pumps the
// answers and checks method, URL, time-out and headers of every request on the way.
class GraylogTrackingTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Services::SetHttp(http);
        Engine::Services::SetOnlineSettings(
            Engine::OnlineSettings(nlohmann::json{{"graylog", {{"releaseHost", HOST}, {"debugHost", "debug.example.test"}}}}));
        // The debug flag keeps its default here, and Sent expects the release host with it.
        auto app = std::make_shared<Engine::AppInfo>();
        app->version = "1.0.0";
        Engine::Services::SetApp(app);
    }

    // The player of the Part's example: level 12 reached, 250 coins, level0011 of area0001
    // started 3 times and won once.
    static void StandardPlayer() {
        // This state feeds the common fields of each message: _userId, _userLevel, _coins and the
        // _lastLevel group.
        Tracking::instance().SetUserId("user-1");
        Map::Model::MapModel::instance().SetCurrentLevelNumberUncapped(12);
        Shared::Model::Currencies::Currency::coins().SetValue(250);
        // The progress is held by reference, so the counts are written into the stored entry.
        // Number 11 is the level that "level0011" refers to, which is how the messages come to
        // show an average of 1.5 for it.
        auto& progress = Levels::LevelProgress::FindOrInitializeByLevelNumber(11);
        progress.startedCount = 3;
        progress.solvedCount = 1;
        // Sets the last area and level. It sends nothing itself as long as no tracker is
        // registered with the manager.
        Tracking::instance().TrackLevelStart("area0001", "level0011");
    }

    // The bodies posted, in order, after the sender had its answers.
    std::vector<std::string> Sent() {
        // The sender posts a message only after the previous one is answered, so a single pump
        // would not empty a queue. Twenty rounds are ample for the few messages of a test.
        for (int i = 0; i < 20; ++i) http->Pump();
        std::vector<std::string> bodies;
        for (const auto& request : http->requests) {
            EXPECT_EQ(request.method, "POST");
            EXPECT_EQ(request.url, std::string("https://") + HOST + "/gelf");
            EXPECT_EQ(request.timeout, std::chrono::seconds(30));
            EXPECT_EQ(request.headers.size(), 1u);
            // This function returns a value, so it cannot use ASSERT. The count check above does
            // not stop it, and the guard keeps headers[0] from being read on an empty list.
            if (!request.headers.empty()) {
                EXPECT_EQ(request.headers[0].name, "Content-Type");
                EXPECT_EQ(request.headers[0].value, "application/json");
            }
            bodies.push_back(request.body);
        }
        return bodies;
    }

    std::shared_ptr<TestSupport::RecordingHttpService> http = std::make_shared<TestSupport::RecordingHttpService>();
};

// One tracker action with the complete body it must produce. An empty userId has to come out as an
// unquoted null, and lastLevelName decides _lastLevel and the average.
struct MessageCase {
    const char* name;
    std::optional<std::string> userId;
    const char* lastLevelName;
    std::function<void(GraylogTracking&)> act;
    std::string expected;
};

// The common block as the cases share it: user-1 (or null), level 12, 250 coins, version 1.0.0.
std::string Head(const std::string& action, int level, const std::string& userId, int lastLevel, const std::string& average) {
    // userId and average are inserted as raw JSON, so the caller supplies the quotes, as in
    // R"("user-1")", or passes null bare. The closing brace is left out because each case appends
    // its own fields and the host.
    return R"({"short_message":")" + action + R"(","level":)" + std::to_string(level) + R"(,"_action":")" + action +
           R"(","_userId":)" + userId + R"(,"_userLevel":12,"_lastLevel":)" + std::to_string(lastLevel) +
           R"(,"_lastArea":"area0001","_lastLevelAverageFail":)" + average + R"(,"_coins":250,"_v":"1.0.0","_os":"Android")";
}

class GraylogMessageTest : public GraylogTrackingTest, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(GraylogMessageTest, writesTheFieldsInOrderWithTheirTypes) {
    TestSupport::ExpectedErrorLog expectedErrors;
    StandardPlayer();
    const auto& param = GetParam();
    // Overrides the user set by StandardPlayer, and the next line does the same for the last
    // level. Both must come before the action, since the fields are read when the message is
    // built.
    Tracking::instance().SetUserId(param.userId);
    Tracking::instance().TrackLevelStart("area0001", param.lastLevelName);
    // The net price comes from the shop catalogue.
    TestSupport::OverlayResources::Install()->Set("Config/Shop", R"({"items": [
        {"type": "iapCurrency", "name": "coins_small", "diamondsPrice": 0, "currency": "diamonds", "amount": 10,
         "productId": "p.small", "friendlyName": "S", "description": "D", "androidNetEurPrice": 4.2, "productType": "consumable"},
        {"type": "noAds", "name": "NoAds", "diamondsPrice": 0, "currency": "diamonds", "amount": 0,
         "productId": "p.noads", "friendlyName": "N", "description": "D", "androidNetEurPrice": 1, "productType": "nonConsumable"}]})");
    // Created after the set-up, so that the tracker hears nothing logged before the action under
    // test. It listens to the log by itself, which is why the error cases never call it.
    GraylogTracking tracker;
    param.act(tracker);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    // The whole text is compared, so a change in field order, number format or quoting breaks the
    // case.
    EXPECT_EQ(sent[0], param.expected);
}

// The item name "coins_small" links the product to the catalogue entry. The reported price follows
// from that entry's net 4.2, since 4.2 x 1.19 = 4.998, and not from the 4.99 given here.
const Shared::Model::Store::IapProduct PRODUCT{"com.tavorin.coins1", "coins_small", "Coins", "4,99 €", 4.99, "EUR"};

// The cases cover the rules that differ between messages. Ordinary events have level 6, errors 2
// and exceptions 3. _lastLevel comes from the digits ending the level's name: "level0042" gives
// 42, "LevelEvent_Spring0003" gives 3 and "Tutorial", having none, gives 0. Unlocking writes
// _levelNumber as a number, while a used power-up writes it as a string. Receipt and signature do
// not appear in a purchase message.
INSTANTIATE_TEST_SUITE_P(
    Messages, GraylogMessageTest,
    ::testing::Values(
        MessageCase{"UnlockLevel", "user-1", "level0011", [](GraylogTracking& t) { t.TrackUnlockLevel(12); },
                    R"({"short_message":"UnlockLevel","level":6,"_action":"UnlockLevel","_userId":"user-1","_userLevel":12,)"
                    R"("_lastLevel":11,"_lastArea":"area0001","_lastLevelAverageFail":1.5,"_coins":250,"_v":"1.0.0",)"
                    R"("_os":"Android","_levelNumber":12,"host":"logs.example.test"})"},
        MessageCase{"PowerUpUsedQuotesTheLevel", "user-1", "level0011", [](GraylogTracking& t) { t.TrackPowerUpUsed("Hammer", 12); },
                    Head("PowerUpUsed", 6, R"("user-1")", 11, "1.5") + R"(,"_type":"Hammer","_levelNumber":"12","host":"logs.example.test"})"},
        MessageCase{"ErrorWithTabAndUmlaut", "user-1", "level0011",
                    [](GraylogTracking&) { Engine::Services::Log().Error("bad\tvalue \xC3\xBC"); },
                    Head("Error", 2, R"("user-1")", 11, "1.5") + R"(,"full_message":"bad\tvalue \u00fc\n","host":"logs.example.test"})"},
        MessageCase{"ExceptionLevel3", "user-1", "level0011",
                    [](GraylogTracking&) { Engine::Services::Log().WriteException(std::runtime_error("boom")); },
                    Head("Exception", 3, R"("user-1")", 11, "1.5") +
                        R"(,"full_message":"std::runtime_error: boom\n","host":"logs.example.test"})"},
        MessageCase{"UnknownUserIsNull", std::nullopt, "level0011", [](GraylogTracking& t) { t.TrackInstall(); },
                    Head("Install", 6, "null", 11, "1.5") + R"(,"host":"logs.example.test"})"},
        MessageCase{"PurchaseWithEuroPrice", "user-1", "level0011",
                    [](GraylogTracking& t) { t.TrackPurchase(PRODUCT, "ShopPopup", "receipt", "signature"); },
                    Head("Purchase", 6, R"("user-1")", 11, "1.5") + R"(,"_reason":"ShopPopup","_eur":4.998,"host":"logs.example.test"})"},
        MessageCase{"PurchaseOfAnUnknownItemIsZero", "user-1", "level0011",
                    [](GraylogTracking& t) {
                        // PRODUCT is const, so the case changes a copy. No catalogue item is
                        // called "gone", and the price falls back to 0 instead of the message
                        // being dropped.
                        auto product = PRODUCT;
                        product.shopItemName = "gone";
                        t.TrackPurchase(product, "ShopPopup", "receipt", "signature");
                    },
                    Head("Purchase", 6, R"("user-1")", 11, "1.5") + R"(,"_reason":"ShopPopup","_eur":0,"host":"logs.example.test"})"},
        MessageCase{"MapLevelName", "user-1", "level0042", [](GraylogTracking& t) { t.TrackPayWithCoins(30, "OutOfMoves"); },
                    Head("PayWithCoins", 6, R"("user-1")", 42, "0") + R"(,"_amount":30,"_payReason":"OutOfMoves","host":"logs.example.test"})"},
        MessageCase{"LevelEventName", "user-1", "LevelEvent_Spring0003", [](GraylogTracking& t) { t.TrackShowVideoAd("Continue", "Ads"); },
                    Head("ShowVideoAd", 6, R"("user-1")", 3, "0") + R"(,"_showReason":"Continue","_provider":"Ads","host":"logs.example.test"})"},
        MessageCase{"NameWithoutDigits", "user-1", "Tutorial", [](GraylogTracking& t) { t.TrackLevelFail("area0001", "Tutorial"); },
                    Head("LevelFail", 6, R"("user-1")", 0, "0") + R"(,"_areaName":"area0001","_levelNumber":"Tutorial","host":"logs.example.test"})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GraylogTrackingTest, aLevelStartThroughTheManagerAlreadyCarriesTheNewLevel) {
    StandardPlayer();
    // Registered after StandardPlayer, so the level start made there is not sent and exactly one
    // message remains.
    RegisterTrackers();
    Tracking::instance().Initialize();
    Tracking::instance().TrackLevelStart("area0002", "level0031");
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    // The manager has to store the new area and level before it calls the trackers. In the
    // opposite order this would still show level 11 of area0001.
    EXPECT_NE(sent[0].find(R"("_lastLevel":31,"_lastArea":"area0002")"), std::string::npos) << sent[0];
    EXPECT_NE(sent[0].find(R"("short_message":"LevelBegin")"), std::string::npos) << sent[0];
    EXPECT_NE(sent[0].find(R"("_areaName":"area0002","_levelNumber":"level0031","host")"), std::string::npos) << sent[0];
}

TEST_F(GraylogTrackingTest, warningsAndInfoLinesAreNotSent) {
    GraylogTracking tracker;
    Engine::Services::Log().Warning("just a warning");
    Engine::Services::Log().Info("just info");
    // Only errors and exceptions from the log become messages, and lower levels stay local.
    EXPECT_TRUE(Sent().empty());
}

TEST_F(GraylogTrackingTest, anErrorLoggedWhileTheMessageIsBuiltIsNotSent) {
    TestSupport::ExpectedErrorLog expectedErrors;
    // A damaged stored level: the map model logs an error when GetFields first loads it.
    Engine::Services::Settings().SetInt("Map.CurrentLevelNumber", 999);
    // Capturing starts before the tracker acts, because the error is raised inside TrackInstall
    // while the fields are gathered.
    Shared::Model::CapturedLog log;
    GraylogTracking tracker;
    tracker.TrackInstall();
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1) << "the damaged value was logged";
    const auto sent = Sent();
    // A second message here would mean that the error raised during building had been sent as
    // well.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find(R"("short_message":"Install")"), std::string::npos);
}

TEST_F(GraylogTrackingTest, anErrorFromAnotherThreadIsSentFromTheMainThreadAtTheNextDrain) {
    TestSupport::ExpectedErrorLog expectedErrors;
    GraylogTracking tracker;
    // The join guarantees that the error has been logged before the next check, so the empty
    // request list shows a deferred message and not a thread that has yet to run.
    std::thread([] { Engine::Services::Log().Error("from a worker"); }).join();
    EXPECT_TRUE(http->requests.empty());
    // The worker's message waits in the dispatcher, and this drain hands it to the tracker on the
    // main thread.
    Engine::Services::Dispatcher().RunPending();
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find(R"("full_message":"from a worker\n")"), std::string::npos) << sent[0];
}

TEST_F(GraylogTrackingTest, everyRegisteredSecretIsMaskedBeforeTheMessageLeaves) {
    TestSupport::ExpectedErrorLog expectedErrors;
    // The secret has to be registered before the line is logged, as masking works from the
    // registered values.
    Engine::Services::Secrets().Register("receipt-77aa99");
    GraylogTracking tracker;
    Engine::Services::Log().Error("store said: bad receipt receipt-77aa99");
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].find("receipt-77aa99"), std::string::npos) << sent[0];
    // The rest of the line survives, with the placeholder standing exactly where the secret was.
    EXPECT_NE(sent[0].find("bad receipt [secret]"), std::string::npos) << sent[0];
}

TEST_F(GraylogTrackingTest, aHugeErrorLineGoesOutCutWithItsSizeAndASecretAtTheCutStaysMasked) {
    TestSupport::ExpectedErrorLog expectedErrors;
    // 15 characters plus 40 make 55. Starting 10 bytes before the limit, the secret would be split
    // after "receipt-77" if the cut came first.
    const std::string secret = "receipt-77aa99-" + std::string(40, 's');
    Engine::Services::Secrets().Register(secret);
    GraylogTracking tracker;
    // The secret straddles the cut: masked first, it cannot leave half of itself.
    const std::string line = std::string(GraylogTracking::MAX_MESSAGE_BYTES - 10, 'v') + secret + std::string(1 << 20, 'w');
    Engine::Services::Log().Error(line);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    // The extra 1024 bytes leave room for the other fields, the size note and the JSON syntax
    // around the cut text.
    EXPECT_LT(sent[0].size(), GraylogTracking::MAX_MESSAGE_BYTES + 1024);
    EXPECT_EQ(sent[0].find("receipt-77aa99"), std::string::npos);
    // The reported size is that of the masked line before the cut: the 55-byte secret is replaced
    // by the 8 bytes of "[secret]", and the newline added at the end counts as 1, so it is 46 less
    // than line.size().
    EXPECT_NE(sent[0].find("... (" + std::to_string(line.size() - secret.size() + 8 + 1) + " bytes)"), std::string::npos)
        << sent[0].substr(sent[0].size() - 200);
}

TEST_F(GraylogTrackingTest, withoutAHostNothingIsSentAndOneLineSaysSo) {
    TestSupport::ExpectedErrorLog expectedErrors;
    // Default settings name no host and replace the ones from SetUp.
    Engine::Services::SetOnlineSettings(Engine::OnlineSettings());
    Shared::Model::CapturedLog log;
    GraylogTracking tracker;
    tracker.TrackInstall();
    Engine::Services::Log().Error("an error");
    tracker.TrackUnlockLevel(3);
    EXPECT_TRUE(Sent().empty());
    // Two tracked events and one logged error still give a single notice, so the missing host is
    // not reported once per message.
    EXPECT_EQ(log.CountContaining("Remote log off"), 1);
    EXPECT_EQ(log.CountContaining("/gelf"), 0);
}

TEST_F(GraylogTrackingTest, aDebugBuildUsesTheDebugHost) {
    // A fresh AppInfo replaces the one from SetUp, and Host() must choose by the current one.
    auto app = std::make_shared<Engine::AppInfo>();
    app->debugBuild = true;
    Engine::Services::SetApp(app);
    EXPECT_EQ(GraylogTracking::Host(), "debug.example.test");
}

// The text is a std::string so that it can hold a zero byte, and the expected form includes the
// surrounding quotes.
struct EncodeCase {
    const char* name;
    std::string text;
    std::string encoded;
};

// Needs neither the services nor the player of the fixture above, because EncodeString is static
// and works on its argument alone.
class GraylogEncodeTest : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(GraylogEncodeTest, writesPlainAsciiJson) { EXPECT_EQ(GraylogTracking::EncodeString(GetParam().text), GetParam().encoded); }

INSTANTIATE_TEST_SUITE_P(
    Texts, GraylogEncodeTest,
    ::testing::Values(EncodeCase{"Printable", "Level 7 ~ok!", R"("Level 7 ~ok!")"},
                      EncodeCase{"QuoteAndBackslash", R"(a"b\c)", R"("a\"b\\c")"},
                      EncodeCase{"NamedControls", "\b\t\n\f\r", R"("\b\t\n\f\r")"},
                      EncodeCase{"OtherControls", std::string("\0\x01\x0b\x1f", 4), R"("\u0000\u0001\u000b\u001f")"},
                      EncodeCase{"Delete", "\x7f", R"("\u007f")"},
                      EncodeCase{"Accent", "caf\xC3\xA9", R"("caf\u00e9")"},
                      EncodeCase{"ThreeByteSign", "\xE2\x82\xAC", R"("\u20ac")"},
                      EncodeCase{"EmojiOutsideTheBasicPlane", "\xF0\x9F\x98\x80", R"("\ud83d\ude00")"},
                      EncodeCase{"BrokenByte", "a\xFF" "b", R"("a\ufffdb")"},
                      EncodeCase{"CutSequence", "\xC3", R"("\ufffd")"},
                      EncodeCase{"OverlongSlash", "\xC0\xAF", R"("\ufffd\ufffd")"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Model::Trackings
