/*
 * Drives the tracking singleton with two mock trackers and checks which trackers it creates, what
 * it logs and what it passes on. The fixture registers factories for two of the configured class
 * names; Initialize runs them, and only then do the fixture's mock pointers become usable. Tests
 * that set expectations therefore call Initialize first, then EXPECT_CALL, then the report. Logged
 * lines are read through a CapturedLog, whose place in the test decides which lines it sees.
 */
#include "Shared/Model/Trackings/Tracking.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "Shared/Model/CapturedLog.h"
#include "Shared/Model/Trackings/MockTracking.h"
#include "Shared/Model/TypeFactory.h"
#include "TestSupport/ExpectedErrorLog.h"

namespace Tavorin::Tessaro::Shared::Model::Trackings {
namespace {

using ::testing::_;
using ::testing::InSequence;
using ::testing::Invoke;
using ::testing::NiceMock;
using ::testing::Throw;
using Engine::LogLevel;

// Two of the configured tracker classes present, the others missing.
class TrackingTest : public ::testing::Test {
protected:
    // Both pointers stay null until Initialize runs the factories below. They only observe:
    // ownership leaves each factory with the returned unique_ptr.
    NiceMock<MockTracking>* first = nullptr;
    NiceMock<MockTracking>* second = nullptr;
    // The factory writes through the captured fixture, so the pointers are declared before the
    // registrations and outlive them. Index 1 comes before index 3 in the configured names, which
    // makes this mock the first to be created and called.
    ScopedTypeRegistration<ITracking> firebase{Tracking::trackingTypeNames[1], [this] {
        auto t = std::make_unique<NiceMock<MockTracking>>();
        first = t.get();
        return t;
    }};
    ScopedTypeRegistration<ITracking> kochava{Tracking::trackingTypeNames[3], [this] {
        auto t = std::make_unique<NiceMock<MockTracking>>();
        second = t.get();
        return t;
    }};
};

TEST_F(TrackingTest, initializeCreatesThePresentTrackersOnceInOrder) {
    // Both tests in this file that expect an Error or Exception entry hold this guard; here the
    // entry comes from the second Initialize.
    TestSupport::ExpectedErrorLog expectedErrors;
    // Capturing starts before Initialize because the creation messages themselves are checked.
    CapturedLog log;
    Tracking::instance().Initialize();
    ASSERT_EQ(Tracking::instance().trackings().size(), 2u);
    EXPECT_EQ(Tracking::instance().trackings()[0].get(), first);
    EXPECT_EQ(Tracking::instance().trackings()[1].get(), second);
    // Three names without a factory and two added trackers account for five configured names; a
    // missing class costs a warning and does not stop the later ones.
    EXPECT_EQ(log.CountContaining("Tracking type not found: "), 3);
    EXPECT_TRUE(log.Has(LogLevel::Warning,
                        "Tracking type not found: Tavorin::Tessaro::Game::Model::Trackings::FacebookTracking"));
    EXPECT_EQ(log.CountContaining("Added tracking "), 2);

    // A repeated call must leave the list alone; creating the trackers again would deliver each
    // report twice.
    Tracking::instance().Initialize();
    EXPECT_TRUE(log.Has(LogLevel::Error, "Already initialized!"));
    EXPECT_EQ(Tracking::instance().trackings().size(), 2u);
}

TEST_F(TrackingTest, brokenDeviceGetsNoTrackers) {
    CapturedLog log;
    // The check has to be in place before Initialize, which consults it. A positive answer leaves
    // the singleton uninitialized even though two factories are registered.
    Tracking::SetBrokenDeviceCheck([] { return true; });
    Tracking::instance().Initialize();
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Disabled tracking on broken device"));
    EXPECT_FALSE(Tracking::instance().initialized());
    EXPECT_TRUE(Tracking::instance().trackings().empty());
}

TEST_F(TrackingTest, everyReportIsLoggedOnceAndReachesEveryTracker) {
    Tracking::instance().Initialize();
    // Created after Initialize so that its creation messages stay out of the exact line count
    // below.
    CapturedLog log;
    EXPECT_CALL(*first, TrackSocialRequestSent("askFriends", "energy", 3));
    EXPECT_CALL(*second, TrackSocialRequestSent("askFriends", "energy", 3));
    EXPECT_CALL(*first, TrackInstall());
    EXPECT_CALL(*second, TrackInstall());
    Tracking::instance().TrackSocialRequestSent("askFriends", "energy", 3);
    Tracking::instance().TrackInstall();
    ASSERT_EQ(log.lines.size(), 2u);
    // Arguments are joined with a comma and a blank after the operation name; without arguments
    // the colon and its blank remain, as the TrackInstall line shows.
    EXPECT_EQ(log.lines[0].message, "Tracking TrackSocialRequestSent: askFriends, energy, 3");
    EXPECT_EQ(log.lines[0].level, LogLevel::Info);
    EXPECT_EQ(log.lines[1].message, "Tracking TrackInstall: ");
}

TEST_F(TrackingTest, aFailingTrackerIsLoggedAndTheNextStillReceivesThePurchase) {
    TestSupport::ExpectedErrorLog expectedErrors;
    Tracking::instance().Initialize();
    CapturedLog log;
    Store::IapProduct product{"coins_1", "CoinsPack1", "Coins", "0,99 €", 0.99, "EUR"};
    // The wildcard leaves the product unchecked and pins the three texts. The throwing mock is the
    // one called first, so the second mock's expectation proves that delivery goes on after the
    // exception.
    EXPECT_CALL(*first, TrackPurchase(_, "shop", "RECEIPT-SECRET", "SIGNATURE-SECRET"))
        .WillOnce(Throw(std::runtime_error("receipt malformed")));
    EXPECT_CALL(*second, TrackPurchase(_, "shop", "RECEIPT-SECRET", "SIGNATURE-SECRET"));
    EXPECT_NO_THROW(Tracking::instance().TrackPurchase(product, "shop", "RECEIPT-SECRET", "SIGNATURE-SECRET"));
    // The failure is logged once and swallowed, so the caller of TrackPurchase never sees it.
    EXPECT_EQ(log.Count(LogLevel::Exception), 1);
    EXPECT_EQ(log.CountContaining("receipt malformed"), 1);
    EXPECT_EQ(log.CountContaining("Tracking TrackPurchase: IapProduct: id=coins_1"), 1);
    EXPECT_EQ(log.CountContaining("SECRET"), 0);  // receipts and signatures never reach the log
}

TEST_F(TrackingTest, levelStartStoresTheNamesBeforeAnyTrackerRuns) {
    Tracking::instance().Initialize();
    EXPECT_EQ(Tracking::instance().lastStartedAreaName(), "");
    // The lambda runs inside the tracker call and reads the settings at that moment. If the names
    // were stored after the delivery, these reads would return the empty default.
    EXPECT_CALL(*first, TrackLevelStart("area0002", "level0031")).WillOnce(Invoke([](auto&, auto&) {
        EXPECT_EQ(Engine::Services::Settings().GetString("Tracking.lastStartedAreaName", ""), "area0002");
        EXPECT_EQ(Engine::Services::Settings().GetString("Tracking.lastStartedLevelName", ""), "level0031");
    }));
    Tracking::instance().TrackLevelStart("area0002", "level0031");
    ModelRegistry::ResetAllForTests();  // a new process reads the stored names back
    EXPECT_EQ(Tracking::instance().lastStartedAreaName(), "area0002");
    EXPECT_EQ(Tracking::instance().lastStartedLevelName(), "level0031");
}

TEST_F(TrackingTest, reportsBeforeInitializeAreLoggedAndReachNoTracker) {
    CapturedLog log;
    Tracking::instance().TrackRatingRequest("RATE");
    EXPECT_TRUE(log.Has(LogLevel::Info, "Tracking TrackRatingRequest: RATE"));
    // The factories run only in Initialize, so a null pointer shows that no tracker was created on
    // demand.
    EXPECT_EQ(first, nullptr);
}

TEST_F(TrackingTest, eachOperationReachesTheTrackersUnderItsOwnName) {
    Tracking::instance().Initialize();
    auto& t = Tracking::instance();
    // Covers the operations that the tests above do not check for delivery. Several share a
    // signature, so a report forwarded to the wrong operation would still compile and is caught
    // only here.
    for (auto* mock : {first, second}) {
        // The sequence ends with each loop pass, so order is enforced per mock. One sequence
        // across both would demand that the first mock receive all its reports before the second
        // got any.
        InSequence order;
        EXPECT_CALL(*mock, TrackInit(42, 100, 5));
        EXPECT_CALL(*mock, TrackUnlockLevel(43));
        EXPECT_CALL(*mock, TrackLevelSuccess("area0003", "level0042"));
        EXPECT_CALL(*mock, TrackLevelFail("area0003", "level0042"));
        EXPECT_CALL(*mock, TrackFreeChestOpened(1, "Wood"));
        EXPECT_CALL(*mock, TrackAcquiredChestOpened(2, "Gold"));
        EXPECT_CALL(*mock, TrackPayWithCoins(50, "PowerUpHammer"));
        EXPECT_CALL(*mock, TrackIncreaseCoins(20, "LevelWon"));
        EXPECT_CALL(*mock, TrackPayWithDiamonds(3, "Continue"));
        EXPECT_CALL(*mock, TrackExtraMove(42));
        EXPECT_CALL(*mock, TrackTutorialFinished("Level1"));
        EXPECT_CALL(*mock, TrackTutorialStep("Level1", 2));
        EXPECT_CALL(*mock, TrackSocialRequestAccepted("coins100"));
        EXPECT_CALL(*mock, TrackPowerUpUsed("Hammer", 42));
        EXPECT_CALL(*mock, TrackShowVideoAd("Continue", "AdsProvider"));
        EXPECT_CALL(*mock, TrackWheelOfFortune("pay_spin"));
        EXPECT_CALL(*mock, TrackRatingRequest("RATE"));
        EXPECT_CALL(*mock, TrackLimitedOfferActivated("StarterOffer"));
        EXPECT_CALL(*mock, TrackGiveUpInfo("cancel"));
    }
    // The calls repeat the order of the expectations; a new report must be inserted at the same
    // place in both lists. Success and failure carry the same arguments, so the operation name and
    // the order are what tell them apart.
    t.TrackInit(42, 100, 5);
    t.TrackUnlockLevel(43);
    t.TrackLevelSuccess("area0003", "level0042");
    t.TrackLevelFail("area0003", "level0042");
    t.TrackFreeChestOpened(1, "Wood");
    t.TrackAcquiredChestOpened(2, "Gold");
    t.TrackPayWithCoins(50, "PowerUpHammer");
    t.TrackIncreaseCoins(20, "LevelWon");
    t.TrackPayWithDiamonds(3, "Continue");
    t.TrackExtraMove(42);
    t.TrackTutorialFinished("Level1");
    t.TrackTutorialStep("Level1", 2);
    t.TrackSocialRequestAccepted("coins100");
    t.TrackPowerUpUsed("Hammer", 42);
    t.TrackShowVideoAd("Continue", "AdsProvider");
    t.TrackWheelOfFortune("pay_spin");
    t.TrackRatingRequest("RATE");
    t.TrackLimitedOfferActivated("StarterOffer");
    t.TrackGiveUpInfo("cancel");
}

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::Model::Trackings
