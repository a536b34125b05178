// The four service trackers behind the tracking manager: which report sends what to which
// service, with the last started level and area, and a tracker's failure kept to itself.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Services/OnlineServices.h"
#include "Engine/Services/Services.h"
#include "Game/Model/Trackings/EngineAnalyticsTracking.h"
#include "Game/Model/Trackings/Trackers.h"
#include "Game/Model/Trackings/TrackingBase.h"
#include "RecordingTrackerServices.h"
#include "Shared/Model/CapturedLog.h"
#include "Shared/Model/Consent.h"
#include "Shared/Model/Trackings/Tracking.h"
#include "Shared/Model/TypeFactory.h"
#include "TestSupport/ExpectedErrorLog.h"
#include "TestSupport/RecordingHttpService.h"

namespace Tavorin::Tessaro::Game::Model::Trackings {
namespace {

using Shared::Model::Trackings::Tracking;
using Strings = std::vector<std::string>;

class TrackersTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppEventsService::Set(appEvents);
        AnalyticsService::Set(analytics);
        AttributionService::Set(attribution);
        EngineAnalyticsService::Set(engineAnalytics);
        RegisterTrackers();
    }
    // Starts the trackers and drops what attribution recorded meanwhile, so a report case compares
    // only its own events. A test about the set-up calls must call
    // Tracking::instance().Initialize() directly, as the consent test at the end does.
    void Initialize() {
        Tracking::instance().Initialize();
        attribution->events.clear();  // the set-up calls have their own test
    }

    std::shared_ptr<RecordingAppEvents> appEvents = std::make_shared<RecordingAppEvents>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<RecordingAttribution> attribution = std::make_shared<RecordingAttribution>();
    std::shared_ptr<RecordingEngineAnalytics> engineAnalytics = std::make_shared<RecordingEngineAnalytics>();
};

// One report, or a short run of them, with the full list each service must have recorded
// afterwards. An empty list is a demand too: that service must have heard nothing.
struct ReportCase {
    // Becomes part of the googletest name, so it has to be unique in the suite and made of
    // letters, digits and underscores.
    const char* name;
    std::function<void(Tracking&)> report;
    Strings appEvents;
    Strings analytics;
    Strings attribution;
    Strings engineAnalytics;
};

class TrackersReportTest : public TrackersTest, public ::testing::WithParamInterface<ReportCase> {};

// Compares whole lists, so an extra event, a missing one or a changed order fails as well as a
// wrong text.
TEST_P(TrackersReportTest, eachServiceGetsItsEvents) {
    Initialize();
    GetParam().report(Tracking::instance());
    EXPECT_EQ(appEvents->events, GetParam().appEvents);
    EXPECT_EQ(analytics->events, GetParam().analytics);
    EXPECT_EQ(attribution->events, GetParam().attribution);
    EXPECT_EQ(engineAnalytics->events, GetParam().engineAnalytics);
}

// Lives at namespace scope so that the lambdas in the cases can use it without capturing it.
const Shared::Model::Store::IapProduct PRODUCT{"com.tavorin.coins1", "coins_small", "Coins", "4,99 €", 4.99, "EUR"};

// The same amount differs by service: 12 diamonds reach app events as the double 12.0, since its
// value to sum is a double, while the analytics parameters keep the whole number 12.
INSTANTIATE_TEST_SUITE_P(
    Reports, TrackersReportTest,
    ::testing::Values(
        ReportCase{"DiamondsAfterALevelStart",
                   [](Tracking& t) {
                       // The level start comes first because the payment's own call names no level
                       // or area: both are taken from the last start. Engine analytics hears the
                       // start as an event of its own, hence its two lines. The next case leaves
                       // the start out and gets empty texts in both places.
                       t.TrackLevelStart("area0001", "level0007");
                       t.TrackPayWithDiamonds(12, "UpgradeBooster");
                   },
                   {R"(pay_with_diamonds 12.0 {"fb_level":"level0007","Area":"area0001","fb_content_type":"inGamePurchase","fb_content_id":"UpgradeBooster"})"},
                   {R"(spend_virtual_currency {"item_name":"UpgradeBooster","value":12,"virtual_currency_name":"diamonds"})"},
                   {},
                   {R"(LevelStart {"area":"area0001","level":"level0007"})",
                    R"(PayWithDiamonds {"amount":12,"payReason":"UpgradeBooster","area":"area0001","level":"level0007"})"}},
        ReportCase{"DiamondsOnAFreshInstall", [](Tracking& t) { t.TrackPayWithDiamonds(5, "RefillEnergy"); },
                   {R"(pay_with_diamonds 5.0 {"fb_level":"","Area":"","fb_content_type":"inGamePurchase","fb_content_id":"RefillEnergy"})"},
                   {R"(spend_virtual_currency {"item_name":"RefillEnergy","value":5,"virtual_currency_name":"diamonds"})"},
                   {},
                   {R"(PayWithDiamonds {"amount":5,"payReason":"RefillEnergy","area":"","level":""})"}},
        ReportCase{"CoinGainSendsNothing", [](Tracking& t) { t.TrackIncreaseCoins(100, "Won"); }, {}, {}, {}, {}},
        ReportCase{"InstallSendsNothingHere", [](Tracking& t) { t.TrackInstall(); }, {}, {}, {}, {}},
        ReportCase{"UnlockLevel", [](Tracking& t) { t.TrackUnlockLevel(5); },
                   {R"(fb_mobile_level_achieved 1.0 {"fb_level":5})"},
                   {R"(level_up {"level":5})"},
                   {},
                   {R"(UnlockLevel {"levelNumber":5})"}},
        ReportCase{"Init", [](Tracking& t) { t.TrackInit(9, 300, 20); },
                   {R"(init 1.0 {"fb_level":9,"coins":300,"diamonds":20})"}, {}, {}, {}},
        ReportCase{"PowerUpUsed", [](Tracking& t) { t.TrackPowerUpUsed("Hammer", 14); },
                   {R"(powerup_used 1.0 {"fb_level":14,"fb_content_type":"Hammer"})"}, {}, {}, {}},
        ReportCase{"SocialRequestSent", [](Tracking& t) { t.TrackSocialRequestSent("askFriends", "energy", 3); },
                   {R"(social_request_sent 3.0 {"fb_content_type":"energy","fb_content_id":"askFriends"})"}, {}, {}, {}},
        ReportCase{"Purchase",
                   [](Tracking& t) {
                       // The price 4.99 reaches app events as 4.989999771118164, which is the
                       // nearest float widened back to a double, while attribution gets the double
                       // untouched and prints 4.99. Engine analytics records the level start and
                       // nothing for the purchase.
                       t.TrackLevelStart("area0002", "level0031");
                       t.TrackPurchase(PRODUCT, "ShopPopup", "receipt-data", "receipt-signature");
                   },
                   {R"(purchase 4.989999771118164 EUR {"fb_level":"level0031","Area":"area0002","fb_num_items":1,"fb_content_type":"iapPurchase","fb_content_id":"com.tavorin.coins1","fb_currency":"EUR"})"},
                   {},
                   {"purchase 4.99 EUR coins_small receipt-data receipt-signature"},
                   {R"(LevelStart {"area":"area0002","level":"level0031"})"}},
        ReportCase{"ShowVideoAd", [](Tracking& t) { t.TrackShowVideoAd("Continue", "AdsProvider"); },
                   {R"(show_video_ad 1.0 {"reason":"Continue","provider":"AdsProvider"})"},
                   {},
                   {},
                   {R"(ShowVideoAd {"showReason":"Continue","provider":"AdsProvider"})"}},
        ReportCase{"TutorialStep", [](Tracking& t) { t.TrackTutorialStep("FirstChest", 2); }, {}, {}, {},
                   {R"(TutorialStep {"tutorialName":"FirstChest","step":2})"}},
        ReportCase{"ChestOpened", [](Tracking& t) { t.TrackFreeChestOpened(1, "Wood"); }, {}, {}, {},
                   {R"(FreeChestOpened {"index":1,"materialName":"Wood"})"}},
        ReportCase{"GiveUp", [](Tracking& t) { t.TrackGiveUpInfo("cancel"); }, {R"(give_up_info 1.0 {"state":"cancel"})"}, {}, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The log has to be captured before Initialize, since the "Added tracking" lines are written
// there. Five trackers are expected although the fixture sets four services.
TEST_F(TrackersTest, allFiveTrackersAreAddedAndLogged) {
    Shared::Model::CapturedLog log;
    Initialize();
    EXPECT_EQ(Tracking::instance().trackings().size(), 5u);
    for (const auto& name : Tracking::trackingTypeNames) EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "Added tracking " + name)) << name;
}

// Puts a tracker that throws in the middle of the list and checks its neighbours on both sides, so
// stopping at the exception would be noticed as a missing attribution event.
TEST_F(TrackersTest, aThrowingTrackerLosesOnlyItsOwnEvent) {
    TestSupport::ExpectedErrorLog expectedErrors;
    // Stands in for the second tracker, between the social network's and the attribution's.
    struct Throwing final : TrackingBase {
        void TrackPurchase(const Shared::Model::Store::IapProduct&, const std::string&, const std::string&, const std::string&) override {
            throw std::runtime_error("store not ready");
        }
    };
    // Index 1 is the second name in the list. The replacement comes after SetUp has registered the
    // real types and before Initialize creates the trackers; made any later, the real tracker
    // would already be in the list. It ends with this scope.
    Shared::Model::ScopedTypeRegistration<Shared::Model::Trackings::ITracking> replaced(
        Tracking::trackingTypeNames[1], [] { return std::make_unique<Throwing>(); });
    Shared::Model::CapturedLog log;
    Initialize();
    EXPECT_NO_THROW(Tracking::instance().TrackPurchase(PRODUCT, "ShopPopup", "receipt-data", "receipt-signature"));
    EXPECT_EQ(appEvents->events.size(), 1u) << "the tracker before it";
    EXPECT_EQ(attribution->events.size(), 1u) << "the tracker after it";
    // The exception is not lost either: it leaves one line at the Exception level, and no more
    // than one.
    EXPECT_EQ(log.Count(Engine::LogLevel::Exception), 1);
}

// Engine analytics names its events after the reporting method without the leading "Track", as
// TrackLevelStart gives LevelStart in the cases above. A name lacking that prefix has nothing to
// cut and is refused.
TEST_F(TrackersTest, aMethodNameWithoutTrackIsRefused) {
    try {
        EngineAnalyticsTracking::Send("LevelStart", {});
        // By default FAIL returns from the test instead of throwing, so the catch below cannot
        // swallow it.
        FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Invalid method name: LevelStart");
    }
    // The refusal comes before anything is sent.
    EXPECT_TRUE(engineAnalytics->events.empty());
}

// The settings have to be given before Initialize, which passes the app id on to the service.
TEST_F(TrackersTest, attributionConsentFollowsTheConsentRecord) {
    Engine::Services::SetOnlineSettings(Engine::OnlineSettings(nlohmann::json{{"kochava", {{"appId", "kotessaro-abc"}}}}));
    Tracking::instance().Initialize();
    // Pins the order as well as the calls: id and log level are set before the service starts, and
    // the consent state follows. The outer parentheses keep the commas of the list from being read
    // as macro arguments.
    EXPECT_EQ(attribution->events, (Strings{"appId kotessaro-abc", "logLevel 3", "initialize", "consent not granted"}));
    // Cleared so that the last comparison sees only what Accept caused: a single further call,
    // with no second start of the service.
    attribution->events.clear();
    Shared::Model::Consent::instance().Accept();
    EXPECT_EQ(attribution->events, Strings{"consent granted"});
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Model::Trackings
