/*
 * Checks when an interstitial ad is due: once the accumulated penalty reaches a trigger that
 * depends on the player's active days, and not at all after the no-ads item has been bought. The
 * day counts come from the settings store and the purchase from the shop, so each test prepares
 * both before it asks the tracker. The penalty itself is kept in the same store and therefore
 * survives a reset of the models.
 */
#include "Shared/Model/VideoAds/VideoAdsTracker.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Engine/Services/Services.h"
#include "Main/Model/Shop/NoAdsShopItem.h"
#include "Main/Model/Shop/ShopTestWorld.h"
#include "Shared/Model/ModelRegistry.h"

namespace Tavorin::Tessaro::Shared::Model::VideoAds {
namespace {
using Main::Model::Shop::NoAdsShopItem;
using Main::Model::Shop::ShopItem;
using Main::Model::Shop::Testing::NoAds;
using Main::Model::Shop::Testing::ShopTestWorld;

// The first four values describe the player; trigger and show are what the tracker must answer.
struct RuleCase {
    const char* name;
    int firstDayWithInterstitials;
    int totalDaysActive;
    int penalty;
    bool noAdsBought;
    int trigger;
    bool show;
};

void PrintTo(const RuleCase& c, std::ostream* out) { *out << c.name; }

class InterstitialRuleTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(InterstitialRuleTest, showsOnceThePenaltyReachesTheTrigger) {
    ShopTestWorld world;
    // The item has to be in the catalogue before ShopItem::Find can return it for the purchase.
    world.UseCatalogue({NoAds()});
    const RuleCase& c = GetParam();
    auto& store = Engine::Services::Settings();
    store.SetInt("Retention.FirstDayWithInterstitials", c.firstDayWithInterstitials);
    store.SetInt("Retention.TotalDaysActive", c.totalDaysActive);
    if (c.noAdsBought) ShopItem::Find<NoAdsShopItem>().PurchaseFinished();
    auto& tracker = VideoAdsTracker::instance();
    // The world starts without a stored penalty, so one increase makes the penalty equal to the
    // case's number.
    tracker.IncreaseInterstitialPenalty(c.penalty);
    EXPECT_EQ(tracker.interstitialTrigger(), c.trigger);
    EXPECT_EQ(tracker.showInterstitial(), c.show);
}

// For a first day of 30 the trigger falls by one per further active day, from 14 down to 4: day 35
// gives 14 - 5 = 9, day 40 gives 4, and day 50 stays at 4. A first day of 1 gives 4 at once, so
// the gap in days alone does not decide it. Reaching the trigger is enough: 13 of 14 shows
// nothing, 14 does.
INSTANTIATE_TEST_SUITE_P(
    Players, InterstitialRuleTest,
    ::testing::Values(RuleCase{"newPlayerAtPenalty3", 1, 1, 3, false, 4, false},
                      RuleCase{"newPlayerAtPenalty4", 1, 1, 4, false, 4, true},
                      RuleCase{"longStandingPlayerOnDay30", 30, 30, 13, false, 14, false},
                      RuleCase{"longStandingPlayerOnDay30AtItsTrigger", 30, 30, 14, false, 14, true},
                      RuleCase{"longStandingPlayerOnDay35", 30, 35, 9, false, 9, true},
                      RuleCase{"longStandingPlayerOnDay40", 30, 40, 4, false, 4, true},
                      RuleCase{"longStandingPlayerOnDay50", 30, 50, 4, false, 4, true},
                      RuleCase{"noAdsBought", 1, 1, 4, true, 4, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VideoAdsTrackerTest, thePenaltyIsStoredAndKeepsGrowingWithNoAds) {
    ShopTestWorld world;
    world.UseCatalogue({NoAds()});
    ShopItem::Find<NoAdsShopItem>().PurchaseFinished();
    auto& tracker = VideoAdsTracker::instance();
    tracker.IncreaseInterstitialPenalty(2);
    tracker.IncreaseInterstitialPenalty(2);
    EXPECT_FALSE(tracker.showInterstitial());
    EXPECT_EQ(Engine::Services::Settings().GetInt("VideoAdsTracker.interstitialPenalty", 0), 4);
    // Drops the tracker object, so the 4 read next can only come from the store.
    ModelRegistry::ResetAllForTests();
    EXPECT_EQ(VideoAdsTracker::instance().interstitialPenalty(), 4);
    VideoAdsTracker::instance().ResetInterstitialPenalty();
    // The default of -1 tells a stored 0 from a key that was merely removed.
    EXPECT_EQ(Engine::Services::Settings().GetInt("VideoAdsTracker.interstitialPenalty", -1), 0);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::Model::VideoAds
