/*
 * Checks the rules the currencies share: one instance per class, starter amounts, clamping, paying
 * and increasing, loading stored amounts and taking back the starter gift. The fixture puts a mock
 * tracker behind the tracking manager, so each payment or increase can be matched with what was
 * reported. Amounts go through the global settings store; tests that need a restart reset the
 * model registry and let the currency load from that store again.
 */
#include "Shared/Model/Currencies/Currency.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>

#include "Engine/Services/Services.h"
#include "Shared/Model/CapturedLog.h"
#include "Shared/Model/Currencies/CoinsCurrency.h"
#include "Shared/Model/Currencies/DiamondsCurrency.h"
#include "Shared/Model/Currencies/EnergyCurrency.h"
#include "Shared/Model/Currencies/LevelEventEnergyCurrency.h"
#include "Shared/Model/ModelRegistry.h"
#include "Shared/Model/Trackings/MockTracking.h"
#include "Shared/Model/Trackings/Tracking.h"
#include "Shared/Model/TypeFactory.h"
#include "TestSupport/ExpectedErrorLog.h"

namespace Tavorin::Tessaro::Shared::Model::Currencies {
namespace {
using Trackings::ITracking;
using Trackings::MockTracking;
using Trackings::Tracking;
using ::testing::_;
using ::testing::NiceMock;

// Asks the service on each call, because the starter gift test swaps the services while it runs
// and a kept reference would point at the old store.
Engine::ISettingsStore& store() { return Engine::Services::Settings(); }

// The tracking manager with one recording tracker behind it.
class CurrencyTest : public ::testing::Test {
protected:
    // Runs after the member initialisers, so the mock's registration is already in place when
    // Initialize creates the trackers.
    void SetUp() override { Tracking::instance().Initialize(); }

    // Does not own the mock: the factory below hands the unique_ptr to its caller and keeps only
    // this address, which is null until the factory has run.
    NiceMock<MockTracking>* tracker = nullptr;
    ScopedTypeRegistration<ITracking> registration{Tracking::trackingTypeNames[0], [this] {
        auto t = std::make_unique<NiceMock<MockTracking>>();
        tracker = t.get();
        return t;
    }};
};

TEST_F(CurrencyTest, freshInstallStartsWithTheStarterAmountsWithoutStoredKeys) {
    EXPECT_EQ(Currency::coins().value(), 50);
    EXPECT_EQ(Currency::diamonds().value(), 50);
    EXPECT_EQ(Currency::energy().value(), 5);
    EXPECT_EQ(Currency::levelEventEnergy().value(), 3);
    EXPECT_EQ(Currency::energy().maxValue(), 5);
    EXPECT_EQ(Currency::levelEventEnergy().maxValue(), 3);
    EXPECT_FALSE(Currency::diamonds().hasMaxValue());
    EXPECT_TRUE(Currency::coins().initialValueGiven());
    // The starter amounts are defaults used when a key is absent; reading them must not write the
    // keys.
    EXPECT_FALSE(store().HasKey("Currency.Coins.Value"));
    EXPECT_FALSE(store().HasKey("Currency.Energy.NextEnergyAt"));
}

TEST_F(CurrencyTest, registryHandsOutOneInstancePerCurrencyClass) {
    EXPECT_EQ(&Currency::FindOrInitializeByTypeName("CoinsCurrency"), &Currency::coins());
    EXPECT_EQ(&Currency::FindOrInitializeByTypeName("DiamondsCurrency"), &Currency::diamonds());
    EXPECT_EQ(&Currency::FindOrInitializeByTypeName("EnergyCurrency"), &Currency::energy());
    EXPECT_EQ(&Currency::FindOrInitializeByTypeName("LevelEventEnergyCurrency"), &Currency::levelEventEnergy());
    EXPECT_EQ(&Currency::FindOrInitialize<EnergyCurrency>(), &Currency::energy());
    EXPECT_EQ(&Currency::FindOrInitializeByType(typeid(CoinsCurrency)), &Currency::coins());
    // An unknown name or a type that is no currency throws, and does not create a new instance.
    EXPECT_THROW(Currency::FindOrInitializeByTypeName("GoldCurrency"), std::invalid_argument);
    EXPECT_THROW(Currency::FindOrInitializeByType(typeid(int)), std::invalid_argument);
    EXPECT_EQ(Currency::coins().GetPrefKey(Currency::VALUE_PREF), "Currency.Coins.Value");
}

TEST_F(CurrencyTest, payingTakesExactlyWhatIsOwnedAndNoMore) {
    auto& coins = Currency::coins();
    coins.SetValue(30);
    int changes = 0;
    // Subscribed after SetValue, so the count holds only the change made by Pay.
    auto subscription = coins.OnChanged().Subscribe([&](Currency&) { ++changes; });
    EXPECT_CALL(*tracker, TrackPayWithCoins(30, "OutOfMoves")).Times(1);
    EXPECT_TRUE(coins.Pay(30, Currency::PayReason::OutOfMoves));
    EXPECT_EQ(coins.value(), 0);
    EXPECT_EQ(store().GetInt("Currency.Coins.Value", -1), 0);
    EXPECT_EQ(changes, 1);
    ::testing::Mock::VerifyAndClearExpectations(tracker);

    coins.SetValue(30);
    EXPECT_CALL(*tracker, TrackPayWithCoins(_, _)).Times(0);
    // One more than is owned: the payment is refused whole, leaving the 30 untouched and nothing
    // tracked.
    EXPECT_FALSE(coins.Pay(31, Currency::PayReason::OutOfMoves));
    EXPECT_EQ(coins.value(), 30);
}

TEST_F(CurrencyTest, increaseSaturatesAtTheCapAndTracksTheFullAmount) {
    auto& coins = Currency::coins();
    coins.SetValue(CoinsCurrency::MAX_VALUE);
    int changes = 0;
    auto subscription = coins.OnChanged().Subscribe([&](Currency&) { ++changes; });
    // The tracker gets the 5 that were asked for although none fit under the cap. As the value
    // stays the same, no change event is raised either.
    EXPECT_CALL(*tracker, TrackIncreaseCoins(5, "Treasure")).Times(1);
    EXPECT_TRUE(coins.Increase(5, Currency::IncreaseReason::Treasure));
    EXPECT_EQ(coins.value(), 1000000);
    EXPECT_EQ(changes, 0);

    // Without a cap the int range is the limit: no overflow into negative amounts.
    auto& diamonds = Currency::diamonds();
    diamonds.SetValue(INT_MAX - 2);
    // INT_MAX - 2 plus INT_MAX does not fit in an int, so the sum must stop at INT_MAX before it
    // is stored.
    EXPECT_TRUE(diamonds.Increase(INT_MAX, Currency::IncreaseReason::Shop));
    EXPECT_EQ(diamonds.value(), INT_MAX);
    EXPECT_CALL(*tracker, TrackPayWithDiamonds(7, "NoAds")).Times(1);
    EXPECT_TRUE(diamonds.Pay(7, Currency::PayReason::NoAds));
    EXPECT_EQ(diamonds.value(), INT_MAX - 7);
}

TEST_F(CurrencyTest, nonPositiveAmountsAreRefused) {
    const std::pair<int, const char*> cases[] = {{0, "amount must be positive: 0"}, {-3, "amount must be positive: -3"}};
    for (const auto& [amount, message] : cases) {
        // Energy is tried next to coins because it adds its own recharge handling, and both have
        // to refuse the amount with the same message.
        for (Currency* currency : {static_cast<Currency*>(&Currency::coins()), static_cast<Currency*>(&Currency::energy())}) {
            try {
                currency->Pay(amount, Currency::PayReason::ShopCurrencyPurchase);
                // Reached only when Pay did not throw; without it a missing exception would pass
                // unnoticed.
                ADD_FAILURE() << "Pay(" << amount << ")";
            } catch (const std::invalid_argument& e) {
                EXPECT_STREQ(e.what(), message);
            }
            try {
                currency->Increase(amount, Currency::IncreaseReason::Shop);
                ADD_FAILURE() << "Increase(" << amount << ")";
            } catch (const std::invalid_argument& e) {
                EXPECT_STREQ(e.what(), message);
            }
        }
    }
    EXPECT_EQ(Currency::coins().value(), 50);
}

TEST_F(CurrencyTest, valuesNeverLeaveTheirRange) {
    auto& coins = Currency::coins();
    coins.SetValue(-40);
    EXPECT_EQ(coins.value(), 0);
    coins.SetValue(5000000);
    EXPECT_EQ(coins.value(), 1000000);
    Currency::energy().SetValue(9);
    EXPECT_EQ(Currency::energy().value(), 5);
}

struct LoadedCase {
    const char* key;
    int stored;
    int loaded;
};

TEST_F(CurrencyTest, storedAmountOutOfRangeIsClampedAndLogged) {
    TestSupport::ExpectedErrorLog expectedErrors;
    const LoadedCase cases[] = {
        {"Currency.Coins.Value", -5, 0},         {"Currency.Coins.Value", 2000000, 1000000},
        {"Currency.Diamonds.Value", -1, 0},      {"Currency.Diamonds.Value", INT_MAX, INT_MAX},
        {"Currency.Energy.Value", 9, 5},         {"Currency.Energy.Value", -2, 0},
        {"Currency.LevelEventEnergy.Value", 4, 3}, {"Currency.Coins.Value", 700, 700},
    };
    for (const auto& c : cases) {
        // A currency reads its amount when it is first built, so the old instance has to go before
        // the new value can be seen.
        ModelRegistry::ResetAllForTests();
        store().SetInt(c.key, c.stored);
        // Must exist before the currency is asked for, since the message is logged while the value
        // loads.
        CapturedLog log;
        // Cuts off "Currency." (9 characters) and ".Value" (6). For the 20 characters of
        // "Currency.Coins.Value" that takes 5 from position 9, which is "Coins".
        const std::string name = std::string(c.key).substr(9, std::string(c.key).size() - 15);
        Currency& currency = Currency::FindOrInitializeByTypeName(name + "Currency");
        EXPECT_EQ(currency.value(), c.loaded) << c.key << " " << c.stored;
        const bool clamped = c.loaded != c.stored;
        EXPECT_EQ(log.CountContaining(std::string("stored ") + c.key + " " + std::to_string(c.stored) + " is out of range"),
                  clamped ? 1 : 0)
            << c.key << " " << c.stored;
    }
}

TEST_F(CurrencyTest, starterGiftIsTakenOnceEvenAcrossRestarts) {
    // The gift is 50, so 120 leaves 70. Owning 30, less than the gift, leaves 0 and not -20.
    const std::pair<int, int> cases[] = {{30, 0}, {50, 0}, {120, 70}};
    for (const auto& [owned, left] : cases) {
        ModelRegistry::ResetAllForTests();
        // Also gives each case a fresh store. The flag saved by the case before would otherwise
        // mark the gift as already taken.
        Engine::Services::ResetToDefaults();
        store().SetInt("Currency.Diamonds.Value", owned);
        Currency::diamonds().TakeInitialValue();
        EXPECT_EQ(Currency::diamonds().value(), left) << owned;
        EXPECT_FALSE(Currency::diamonds().initialValueGiven());
        EXPECT_EQ(store().GetInt("Currency.Diamonds.InitialValueGiven", -1), 0);
        // The second call must find the flag cleared and take nothing: 70 stays 70 and does not
        // become 20. After the reset below, the same must follow from the stored flag alone.
        Currency::diamonds().TakeInitialValue();
        EXPECT_EQ(Currency::diamonds().value(), left) << owned;
        ModelRegistry::ResetAllForTests();
        Currency::diamonds().TakeInitialValue();
        EXPECT_EQ(Currency::diamonds().value(), left) << "after a restart, " << owned;
    }
}

TEST_F(CurrencyTest, diamondValueIsRoundedUp) {
    struct Case {
        Currency& currency;
        int amount;
        int diamonds;
    };
    // A started unit counts in full: 100 coins are worth one diamond and 250 are worth three, 3
    // energy are worth one and 4 already two. Diamonds convert one to one.
    const Case cases[] = {
        {Currency::coins(), 1, 1},    {Currency::coins(), 100, 1},    {Currency::coins(), 250, 3},
        {Currency::energy(), 3, 1},   {Currency::energy(), 4, 2},     {Currency::diamonds(), 7, 7},
        {Currency::levelEventEnergy(), 2, 2},
    };
    for (const auto& c : cases) EXPECT_EQ(c.currency.GetDiamondsValue(c.amount), c.diamonds) << c.currency.name() << " " << c.amount;
}

TEST_F(CurrencyTest, friendlyNameIsTheTranslatedName) {
    EXPECT_EQ(Currency::coins().friendlyName(), "Coins");
    EXPECT_EQ(Currency::energy().friendlyName(), "Energy");
}

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::Model::Currencies
