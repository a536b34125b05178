/*
 * Exercises shop items against one fixed catalogue: first what an item offers in a given state,
 * then what buying or delivering it changes. Purchase checks availability and price before
 * anything is given, Deliver hands over the contents without payment or counting, and
 * PurchaseFinished records a completed purchase. Tests call these separately to look at one stage
 * alone. Wallets, power-ups, ads and the store are shared models, so a test sets the balances it
 * depends on, and compares with a value read beforehand where the starting balance is left open.
 */
#include "Main/Model/Shop/ShopItem.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Engine/Services/Services.h"
#include "Main/Model/Shop/CurrencyShopItem.h"
#include "Main/Model/Shop/NoAdsShopItem.h"
#include "Main/Model/Shop/PiggyBankShopItem.h"
#include "Main/Model/Shop/ShopTestWorld.h"
#include "Main/Model/Shop/VideoEnergyShopItem.h"
#include "Shared/Model/Currencies/CoinsCurrency.h"
#include "Shared/Model/Currencies/DiamondsCurrency.h"
#include "Shared/Model/Currencies/EnergyCurrency.h"
#include "Shared/Model/ModelRegistry.h"
#include "Shared/Model/PiggyBank.h"
#include "Shared/Model/PowerUps/PowerUp.h"
#include "Shared/Model/VideoAds/VideoAdsManager.h"
#include "TestSupport/ExpectedErrorLog.h"

namespace Tavorin::Tessaro::Main::Model::Shop {
namespace {
using Shared::Model::Currencies::CoinsCurrency;
using Shared::Model::Currencies::Currency;
using Shared::Model::PowerUps::PowerUp;
using std::chrono::minutes;
using Testing::NoAds;
using Testing::ShopTestWorld;
using Testing::StoreItem;

// Prices and amounts here are repeated as plain numbers in the tests below, so changing one means
// changing its expectations. Bundle1 names Gift1 and Inf90 as additional items, and both must stay
// in the list, because an unknown additional item makes the whole catalogue fail to load.
std::vector<std::string> FixtureItems() {
    return {
        R"({"type": "currency", "name": "Coins2", "diamondsPrice": 30, "currency": "coins", "amount": 5000})",
        R"({"type": "currency", "name": "Gift1", "diamondsPrice": 0, "currency": "coins", "amount": 10, "powerUps": [{"type": "Hammer", "amount": 1}]})",
        StoreItem("iapCurrency", "Diamonds1", 100),
        StoreItem("iapCurrency", "Diamonds2", 550),
        StoreItem("iapCurrency", "Diamonds3", 1200),
        StoreItem("iapCurrency", "Forever1", 50, "nonConsumable"),
        NoAds(),
        StoreItem("piggyBank", "PiggyBank", 0),
        R"({"type": "infiniteEnergy", "name": "Inf30", "diamondsPrice": 10, "minutes": 30})",
        R"({"type": "infiniteEnergy", "name": "Inf90", "diamondsPrice": 20, "minutes": 90})",
        R"({"type": "infiniteEnergy", "name": "Inf180", "diamondsPrice": 30, "minutes": 180})",
        R"({"type": "increaseEnergy", "name": "IncreaseEnergy", "diamondsPrice": 100})",
        R"({"type": "refillEnergy", "name": "RefillEnergy", "diamondsPrice": 15})",
        R"({"type": "videoEnergy", "name": "VideoEnergy", "diamondsPrice": 0})",
        R"({"type": "currency", "name": "Bundle1", "diamondsPrice": 0, "currency": "diamonds", "amount": 1, "additionalItems": ["Gift1", "Inf90"], "powerUps": [{"type": "Joker", "amount": 2}]})",
    };
}

// Turns a misspelt name into an exception that tells which item is missing, where a null pointer
// would crash the test run.
ShopItem& Item(const std::string& name) {
    ShopItem* item = ShopItem::FindByName(name);
    if (!item) throw std::runtime_error("no item " + name);
    return *item;
}

// One state of one item and what the shop should show for it. A null arrange leaves the fresh
// world as it is.
struct StateCase {
    const char* name;
    const char* item;
    std::function<void(ShopTestWorld&)> arrange;
    bool available;
    std::string title;  // empty: not checked
    std::string price;  // empty: not checked
};

void PrintTo(const StateCase& c, std::ostream* out) { *out << c.name; }

void SetCoins(int value) { Currency::coins().SetValue(value); }
void SetEnergy(int value) { Currency::energy().SetValue(value); }
// Ends five minutes ahead on the world's clock, so it is still running whenever the clock is left
// alone.
void RunInfiniteEnergy(ShopTestWorld& world) {
    Currency::energy().SetInfiniteEnergyUntil(world.clock->UtcNow() + minutes(5));
}
void ReadyRewardedVideo(ShopTestWorld& world) { world.ads->SetReady("rewardedVideo", true); }

class ShopItemStateTest : public ::testing::TestWithParam<StateCase> {};

TEST_P(ShopItemStateTest, availableTitleAndPriceFollowTheState) {
    TestSupport::ExpectedErrorLog expectedErrors;
    ShopTestWorld world;
    world.UseCatalogue(FixtureItems());
    const StateCase& c = GetParam();
    // Calling an empty std::function throws, so cases with nothing to arrange must skip the call.
    if (c.arrange) c.arrange(world);
    ShopItem& item = Item(c.item);
    EXPECT_EQ(item.available(), c.available);
    if (!c.title.empty()) {
        EXPECT_EQ(item.title(), c.title);
    }
    if (!c.price.empty()) {
        EXPECT_EQ(item.formattedPrice(), c.price);
    }
}

// Coins2 gives 5000 coins: at 5000 below the cap it fits exactly, at 4999 below it would pass the
// cap by one and is withheld. Pack titles count one higher than the name, so Coins2 is "Coins Pack
// 3". Energy titles use whole hours, rounded down: 30 minutes give 0, 90 give one and 180 give 3.
INSTANTIATE_TEST_SUITE_P(
    Items, ShopItemStateTest,
    ::testing::Values(
        StateCase{"coinsPackExactlyFitsUnderTheCap", "Coins2", [](auto&) { SetCoins(CoinsCurrency::MAX_VALUE - 5000); },
                  true, "Coins Pack 3", "30"},
        StateCase{"coinsPackInsideTheCapIsUnavailable", "Coins2",
                  [](auto&) { SetCoins(CoinsCurrency::MAX_VALUE - 4999); }, false, "", ""},
        StateCase{"freeCurrencyItem", "Gift1", nullptr, true, "Coins Pack 2", "Free"},
        StateCase{"storeItemBeforeTheStore", "Diamonds1", nullptr, false, "", "N/A"},
        StateCase{"storeItemWithTheStore", "Diamonds1", [](auto&) { ShopTestWorld::StartStore(); }, true, "id.Diamonds1",
                  "0,99 €"},
        StateCase{"storeItemWithAFailedStore", "Diamonds1",
                  [](auto& world) {
                      // The failure must be set before the store starts, because starting is what
                      // runs into it.
                      world.framework->SetInitializeFailure(Shared::Model::Store::InitializationFailureReason::AppNotKnown);
                      ShopTestWorld::StartStore();
                  },
                  false, "", "N/A"},
        StateCase{"noAdsNotBought", "NoAds", [](auto&) { ShopTestWorld::StartStore(); }, true, "", ""},
        StateCase{"noAdsBought", "NoAds",
                  [](auto&) {
                      // The store has to run here. Without it a store item is unavailable anyway,
                      // and the case would not show that the purchase is the cause.
                      ShopTestWorld::StartStore();
                      Item("NoAds").PurchaseFinished();
                  },
                  false, "", ""},
        StateCase{"piggyBankBought", "PiggyBank",
                  [](auto&) {
                      // Started for the same reason as in the no-ads case: only the finished
                      // purchase may explain the missing offer.
                      ShopTestWorld::StartStore();
                      Item("PiggyBank").PurchaseFinished();
                  },
                  false, "", ""},
        StateCase{"infiniteEnergyFor30Minutes", "Inf30", nullptr, true, "Infinite Energy for 0 hours", "10"},
        StateCase{"infiniteEnergyFor90Minutes", "Inf90", nullptr, true, "Infinite Energy for one hour", ""},
        StateCase{"infiniteEnergyFor180Minutes", "Inf180", nullptr, true, "Infinite Energy for 3 hours", ""},
        StateCase{"infiniteEnergyWhileItRuns", "Inf180", RunInfiniteEnergy, false, "", ""},
        StateCase{"capacityWhileInfiniteEnergyRuns", "IncreaseEnergy", RunInfiniteEnergy, false,
                  "Energy Capacity +3 & FREE Refill", "100"},
        StateCase{"refillWithEnergyLeft", "RefillEnergy", [](auto&) { SetEnergy(1); }, false, "Refill Energy", ""},
        StateCase{"refillWithoutEnergy", "RefillEnergy", [](auto&) { SetEnergy(0); }, true, "", ""},
        StateCase{"refillWithoutEnergyButInfinite", "RefillEnergy",
                  [](auto& world) {
                      // Empty energy alone would make the refill available, as the case before
                      // shows, so the running infinite energy is what blocks it.
                      SetEnergy(0);
                      RunInfiniteEnergy(world);
                  },
                  false, "", ""},
        StateCase{"videoEnergyAtFullEnergy", "VideoEnergy", ReadyRewardedVideo, false, "Watch Video for 1 FREE Energy",
                  "Free"},
        StateCase{"videoEnergyWithAVideo", "VideoEnergy",
                  [](auto& world) {
                      // Leaves room for one more energy. At full energy the offer is withheld even
                      // with a video ready.
                      SetEnergy(3);
                      ReadyRewardedVideo(world);
                  },
                  true, "", ""},
        StateCase{"videoEnergyWithoutAVideo", "VideoEnergy", [](auto&) { SetEnergy(3); }, false, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

class ShopItemTest : public ::testing::Test {
protected:
    // Runs before each test body, so the fixture's items are in place before the first lookup
    // loads the catalogue.
    void SetUp() override { world.UseCatalogue(FixtureItems()); }
    ShopTestWorld world;
};

TEST_F(ShopItemTest, anUnavailableItemPaysAndGivesNothing) {
    Currency::diamonds().SetValue(100);
    // Room for 6000 coins: the first pack of 5000 fits and leaves room for 1000, which is too
    // little for a second.
    SetCoins(CoinsCurrency::MAX_VALUE - 6000);
    EXPECT_TRUE(Item("Coins2").Purchase());
    EXPECT_EQ(Currency::diamonds().value(), 70);
    // The second press before the shop refreshed: the pack would pass the cap.
    EXPECT_FALSE(Item("Coins2").Purchase());
    // The 70 diamonds left would pay for another pack at 30, so the cap alone caused the refusal.
    // No diamonds may go for a pack that is not given.
    EXPECT_EQ(Currency::diamonds().value(), 70);
    EXPECT_EQ(Currency::coins().value(), CoinsCurrency::MAX_VALUE - 1000);
    EXPECT_EQ(Item("Coins2").purchasedCount(), 1);
}

TEST_F(ShopItemTest, tooFewDiamondsBuyNothing) {
    // One diamond short of the price of 30.
    Currency::diamonds().SetValue(29);
    EXPECT_FALSE(Item("Coins2").Purchase());
    EXPECT_EQ(Currency::diamonds().value(), 29);
    EXPECT_EQ(Item("Coins2").purchasedCount(), 0);
}

TEST_F(ShopItemTest, aFreeItemIsDeliveredAndCountedWithoutDiamonds) {
    const int coins = Currency::coins().value();
    EXPECT_TRUE(Item("Gift1").Purchase());
    EXPECT_EQ(Currency::coins().value(), coins + 10);
    EXPECT_EQ(Item("Gift1").purchasedCount(), 1);
    EXPECT_EQ(Item("Gift1").lastPurchasedAt(), world.clock->UtcNow());
    // The count is also written to the settings, under a key built from the item's name, so
    // renaming an item would lose its stored count.
    EXPECT_EQ(Engine::Services::Settings().GetInt("ShopItem.Gift1.purchasedCount", 0), 1);
}

TEST_F(ShopItemTest, aNonConsumableCountsItsFirstPurchaseOnly) {
    auto& item = Item("Forever1");
    item.PurchaseFinished();
    const auto first = world.clock->UtcNow();
    world.clock->Advance(minutes(10));
    // A second completion ten minutes later must change neither the count nor the time of a
    // nonConsumable item.
    item.PurchaseFinished();
    EXPECT_EQ(item.purchasedCount(), 1);
    EXPECT_EQ(item.lastPurchasedAt(), first);
}

TEST_F(ShopItemTest, deliveryGivesAdditionalItemsWholeInOrderThenPowerUps) {
    // The handlers below hold a reference to this list, so it is declared before the subscriptions
    // and destroyed after them.
    std::vector<std::string> order;
    auto coins = Currency::coins().OnChanged().Subscribe([&](Currency& c) { order.push_back(c.name()); });
    auto diamonds = Currency::diamonds().OnChanged().Subscribe([&](Currency& c) { order.push_back(c.name()); });
    auto energy = Currency::energy().OnChanged().Subscribe([&](Currency& c) { order.push_back(c.name()); });
    std::vector<Engine::Subscription> powerUps;
    for (PowerUp* powerUp : PowerUp::FindAll()) {
        // Each handler records the type of the power-up that changed, which puts power-ups and
        // currencies into one common sequence.
        powerUps.push_back(powerUp->OnChanged().Subscribe(
            [&](PowerUp& p) { order.push_back(Shared::Model::EnumUtil::Name(p.type())); }));
    }
    // Energy must lie below its maximum, or filling it for Inf90 would change nothing and leave no
    // entry.
    SetEnergy(2);
    // Setting the energy may itself add an entry, so the list is emptied just before the delivery.
    order.clear();
    Item("Bundle1").Deliver();
    // Gift1 (its power-up, then its coins), then Inf90 (energy filled), then the bundle's own.
    const std::vector<std::string> expected = {"Hammer", "Coins", "Energy", "Joker", "Diamonds"};
    // Also shows that an amount arrives in one change: the two Jokers leave a single entry.
    EXPECT_EQ(order, expected);
    EXPECT_EQ(Item("Bundle1").purchasedCount(), 0) << "a delivery is no purchase";
}

TEST_F(ShopItemTest, infiniteEnergyIsExtendedFromItsEndWhileItRuns) {
    Currency::diamonds().SetValue(100);
    auto& energy = Currency::energy();
    energy.SetInfiniteEnergyUntil(world.clock->UtcNow() + minutes(50));
    Item("Inf180").Deliver();
    // Time still running is kept: 50 minutes left plus 180 delivered end 230 minutes from now.
    EXPECT_EQ(energy.infiniteEnergyUntil(), world.clock->UtcNow() + minutes(230));
    // An end that lies a day back must not be extended, or the 180 minutes would be over before
    // they began. They count from now instead.
    energy.SetInfiniteEnergyUntil(world.clock->UtcNow() - std::chrono::hours(24));
    EXPECT_TRUE(Item("Inf180").Purchase());
    EXPECT_EQ(energy.infiniteEnergyUntil(), world.clock->UtcNow() + minutes(180));
    // Only the Purchase cost 30 diamonds; the Deliver before it was free.
    EXPECT_EQ(Currency::diamonds().value(), 70);
}

TEST_F(ShopItemTest, boughtCapacityOutlivesARestart) {
    Currency::diamonds().SetValue(100);
    SetEnergy(1);
    ASSERT_TRUE(Item("IncreaseEnergy").Purchase());
    // The purchase raises the maximum by 3 to 8 and also fills the energy, so the value goes from
    // 1 straight to 8.
    EXPECT_EQ(Currency::energy().value(), 8);
    // Drops the models in memory, as closing the game would, so the values below have to come from
    // what was stored.
    Shared::Model::ModelRegistry::ResetAllForTests();
    EXPECT_EQ(Currency::energy().maxValue(), 8);
    EXPECT_EQ(Currency::energy().value(), 8);
}

TEST_F(ShopItemTest, storeItemCountsAndTheLargestBoughtAmount) {
    EXPECT_EQ(ShopItem::FindMaxPurchasedIapAmount(), 0);
    Item("Diamonds1").PurchaseFinished();
    Item("Diamonds2").PurchaseFinished();
    Item("Diamonds2").PurchaseFinished();
    // The largest single item counts, not the sum: Diamonds2 bought twice still gives 550 and not
    // 1100.
    EXPECT_EQ(ShopItem::FindMaxPurchasedIapAmount(), 550);
    // Repeated purchases add up here: one of Diamonds1 and two of Diamonds2.
    EXPECT_EQ(ShopItem::FindIapCount(), 3);
    EXPECT_EQ(ShopItem::FindAll<IapCurrencyShopItem>().size(), 6u) << "no-ads and piggy bank are store items too";
}

TEST_F(ShopItemTest, thePiggyBankSellsWhatTheBankHolds) {
    ShopTestWorld::StartStore();
    auto& piggy = dynamic_cast<PiggyBankShopItem&>(Item("PiggyBank"));
    for (int win = 0; win < 5; ++win) Shared::Model::PiggyBank::instance().Collect();
    // Five wins at 10 diamonds each. The catalogue gives this item an amount of 0, so the 50 comes
    // from the bank.
    EXPECT_EQ(piggy.amount(), 50);
    Currency::diamonds().SetValue(0);
    piggy.Deliver();
    EXPECT_EQ(Currency::diamonds().value(), 50);
}

TEST_F(ShopItemTest, aVideoEnergyPurchaseCountsAtOnceAndPaysOnlyAWatchedVideo) {
    world.ads->SetReady("rewardedVideo", true);
    SetEnergy(3);
    // Set before the purchase, because it decides how the video shown by that purchase will end.
    world.ads->Script(Game::Model::VideoAds::IAdvertisingService::ShowResult::Skipped);
    ASSERT_TRUE(Item("VideoEnergy").Purchase());
    // Counted before the video's result is handled, so a skipped video counts as a purchase too.
    EXPECT_EQ(Item("VideoEnergy").purchasedCount(), 1);
    ShopTestWorld::Pump();
    EXPECT_EQ(Currency::energy().value(), 3) << "a skipped video gives nothing";
    // Nothing is scripted for this second video, and it ends as watched, which raises the energy
    // from 3 to 4.
    ASSERT_TRUE(Item("VideoEnergy").Purchase());
    ShopTestWorld::Pump();
    EXPECT_EQ(Currency::energy().value(), 4);
    EXPECT_EQ(Item("VideoEnergy").purchasedCount(), 2);
}

TEST_F(ShopItemTest, aStorePurchaseOnlyStartsTheStorePurchase) {
    ShopTestWorld::StartStore();
    // The store never answers this purchase, so whatever has changed afterwards was done by
    // starting it.
    world.framework->Script(Shared::Model::Store::ScriptedPurchaseFramework::Outcome::Silent);
    // Stands in for the open popups, whose names are joined with commas to form the reason the
    // store keeps for the purchase.
    IapCurrencyShopItem::SetOpenPopupNamesSource([] { return std::vector<std::string>{"ShopPopupView", "LoadingPopupView"}; });
    const int diamonds = Currency::diamonds().value();
    EXPECT_TRUE(Item("Diamonds2").Purchase());
    // The source is static and would outlive this test, so it is removed as soon as the purchase
    // has started.
    IapCurrencyShopItem::SetOpenPopupNamesSource(nullptr);
    EXPECT_EQ(world.framework->initiatedPurchases(), std::vector<std::string>{"id.Diamonds2"});
    EXPECT_EQ(Shared::Model::Store::IapStore::instance().reason(), "ShopPopupView,LoadingPopupView");
    // Diamonds and count wait for the store to report a finished purchase; the true above means
    // only that the purchase was started.
    EXPECT_EQ(Currency::diamonds().value(), diamonds);
    EXPECT_EQ(Item("Diamonds2").purchasedCount(), 0);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Main::Model::Shop
