/*
 * Checks buying, using and storing power-ups against a small table laid over the shipped one. A
 * purchase takes its price from the coins or diamonds and adds units, a use takes one away, and
 * both write to the settings store. Resetting the model registry stands for a restart: the
 * power-ups are built again and read the store, which the fixture keeps. References to power-ups
 * must be fetched again after such a reset.
 */
#include "Shared/Model/PowerUps/PowerUp.h"

#include <gtest/gtest.h>

#include "Engine/Services/Services.h"
#include "Shared/Model/Currencies/CoinsCurrency.h"
#include "Shared/Model/Currencies/Currency.h"
#include "Shared/Model/Currencies/DiamondsCurrency.h"
#include "Shared/Model/ModelRegistry.h"
#include "Shared/Model/PowerUps/PowerUpConfig.h"
#include "TestSupport/OverlayResources.h"

namespace Tavorin::Tessaro::Shared::Model::PowerUps {
namespace {

using Currencies::Currency;
using Type = PowerUp::Type;

// The modes go between the brackets as they are, so they must be a list of quoted names. Each
// entry gives 2 units per video, which the restart test counts on.
std::string Entry(const char* type, int coins, int diamonds, int purchase = 3, const char* modes = "\"Moves\"") {
    return std::string("{\"type\": \"") + type + "\", \"coinsPrice\": " + std::to_string(coins) +
           ", \"diamondsPrice\": " + std::to_string(diamonds) + ", \"purchaseAmount\": " + std::to_string(purchase) +
           ", \"videoAmount\": 2, \"title\": \"T\", \"description\": \"D\", \"levelModes\": [" + modes + "]}";
}

// Hammer costs diamonds (with a coins price too), Highlight only coins, Joker nothing at all;
// there is no MagicOrbs.
const std::string TABLE = "[" + Entry("Hammer", 300, 10) + ", " + Entry("Highlight", 300, 0) + ", " +
                          Entry("Joker", 0, 0) + ", " + Entry("Moves", 200, 0, 1, "\"Moves\", \"Solve\"") + "]";

class PowerUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before the first FindByType, which would otherwise load the shipped table.
        TestSupport::OverlayResources::Install()->Set("Config/PowerUps", TABLE);
        Engine::Services::SetSettings(store);
    }
    std::shared_ptr<Engine::MemorySettingsStore> store = std::make_shared<Engine::MemorySettingsStore>();
};

// What the player has before the purchase, whether it goes through, and what is left of each
// currency.
struct PurchaseCase {
    const char* name;
    Type type;
    int coins;
    int diamonds;
    bool bought;
    int coinsAfter;
    int diamondsAfter;
};

void PrintTo(const PurchaseCase& c, std::ostream* out) { *out << c.name; }

class PowerUpPurchaseTest : public PowerUpTest, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(PowerUpPurchaseTest, paysWithTheRightCurrency) {
    const auto& c = GetParam();
    Currency::coins().SetValue(c.coins);
    Currency::diamonds().SetValue(c.diamonds);
    auto& powerUp = PowerUp::FindByType(c.type);
    // Taken after the currencies are set and the power-up is loaded, so a difference later can
    // come only from Purchase.
    const auto storeBefore = store->Values();

    EXPECT_EQ(powerUp.Purchase(), c.bought);

    EXPECT_EQ(Currency::coins().value(), c.coinsAfter);
    EXPECT_EQ(Currency::diamonds().value(), c.diamondsAfter);
    // The store starts empty, so the stock was 0 and now equals one purchase, or is still 0 when
    // refused.
    EXPECT_EQ(powerUp.amount(), c.bought ? powerUp.purchaseAmount() : 0);
    if (!c.bought) {
        // A refused purchase must write nothing at all, not even an unchanged balance.
        EXPECT_EQ(store->Values(), storeBefore);
    }
    // Checks that the purchase saved by itself, as the test never calls a save. The 3 below is the
    // default purchase amount of Entry, which both Hammer and Highlight use.
    ModelRegistry::ResetAllForTests();
    EXPECT_EQ(PowerUp::FindByType(c.type).amount(), c.bought ? 3 : 0);
}

// A diamonds price above zero decides the currency: Hammer at 10 takes 50 diamonds to 40 and
// leaves the 500 coins alone. Highlight has no diamonds price, so 500 coins become 200. The rows
// with 9 diamonds and 299 coins are one short of the price, and ExactDiamonds shows that a balance
// may fall to 0.
INSTANTIATE_TEST_SUITE_P(
    Prices, PowerUpPurchaseTest,
    ::testing::Values(PurchaseCase{"CoinsWhenNoDiamondsPrice", Type::Highlight, 500, 50, true, 200, 50},
                      PurchaseCase{"DiamondsTakePrecedence", Type::Hammer, 500, 50, true, 500, 40},
                      PurchaseCase{"ExactDiamonds", Type::Hammer, 0, 10, true, 0, 0},
                      // Enough coins do not help a power-up priced in diamonds.
                      PurchaseCase{"TooFewDiamonds", Type::Hammer, 5000, 9, false, 5000, 9},
                      PurchaseCase{"TooFewCoins", Type::Highlight, 299, 50, false, 299, 50}),
    [](const auto& info) { return std::string(info.param.name); });

// Both prices of Joker are 0. That counts as an error in the table and not as a free power-up, so
// it throws instead of returning false.
TEST_F(PowerUpTest, noPriceAtAllIsRefused) {
    try {
        PowerUp::FindByType(Type::Joker).Purchase();
        FAIL() << "bought without a price";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Unsupported price!");
    }
}

TEST_F(PowerUpTest, useTakesOneUnitCountsItAndSaves) {
    auto& powerUp = PowerUp::FindByType(Type::Moves);
    // Done before subscribing, so the counter sees only the change made by Use.
    powerUp.Increase(1);
    int changes = 0;
    auto subscription = powerUp.OnChanged().Subscribe([&](PowerUp& p) {
        ++changes;
        EXPECT_EQ(&p, &powerUp);
    });
    powerUp.Use();
    EXPECT_EQ(powerUp.amount(), 0);
    EXPECT_EQ(powerUp.usedCount(), 1);
    // Use changes both the stock and the used count but raises the event just once.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(store->GetInt("PowerUp.Moves.Amount", -1), 0);
    EXPECT_EQ(store->GetInt("PowerUp.Moves.UsedCount", -1), 1);
    try {
        powerUp.Use();
        FAIL() << "used without stock";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Not enough Moves: 0");
    }
    // The refused use threw before counting, so the count stays at 1.
    EXPECT_EQ(powerUp.usedCount(), 1);
}

TEST_F(PowerUpTest, useIsTrackedWithTheCurrentMapLevel) {
    store->SetInt("Map.CurrentLevelNumber", 37);
    std::vector<std::string> lines;
    auto capture = Engine::Services::Log().OnLine().Subscribe([&](const Engine::LogLine& line) {
        // rfind with position 0 can match only at the start of the line, which makes this a prefix
        // test.
        if (line.message.rfind("Tracking TrackPowerUpUsed", 0) == 0) lines.push_back(line.message);
    });
    auto& powerUp = PowerUp::FindByType(Type::Highlight);
    powerUp.Increase(2);
    powerUp.Use();
    // The line ends with the type name and the level number from the store, and one use gives
    // exactly one line.
    EXPECT_EQ(lines, std::vector<std::string>{"Tracking TrackPowerUpUsed: Highlight, 37"});
}

// The video adds the table's 2 and the reward 5, which makes 7 after the reset. Both save by
// themselves.
TEST_F(PowerUpTest, videoAndRewardsAddAndSurviveARestart) {
    PowerUp::FindByType(Type::Highlight).VideoWatched();
    PowerUp::FindByType(Type::Highlight).Increase(5);
    ModelRegistry::ResetAllForTests();
    EXPECT_EQ(PowerUp::FindByType("Highlight").amount(), 7);
}

TEST_F(PowerUpTest, amountSetterRaisesOnlyOnChangeAndDoesNotSave) {
    auto& powerUp = PowerUp::FindByType(Type::Hammer);
    int changes = 0;
    auto subscription = powerUp.OnChanged().Subscribe([&](PowerUp&) { ++changes; });
    // The stock is already 0, so this raises nothing; only the step to 4 is counted.
    powerUp.SetAmount(0);
    powerUp.SetAmount(4);
    EXPECT_EQ(changes, 1);
    // Unlike Increase and Use, the setter changes memory only, so a caller that wants the amount
    // kept has to save it.
    EXPECT_FALSE(store->HasKey("PowerUp.Hammer.Amount"));
}

// MagicOrbs is a valid type that this table leaves out, while "Rocket" is no type at all. Both end
// in the same kind of exception.
TEST_F(PowerUpTest, unconfiguredTypeIsAnError) {
    try {
        PowerUp::FindByType(Type::MagicOrbs);
        FAIL() << "found an unconfigured power-up";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "MagicOrbs was not intialized!");
    }
    EXPECT_THROW(PowerUp::FindByType("Rocket"), std::invalid_argument);
}

TEST_F(PowerUpTest, everyTypeNamesItsPayReasonAndBooster) {
    using Game::Model::Boosters::BoosterName;
    const std::vector<std::pair<Type, BoosterName>> types = {
        {Type::Hammer, BoosterName::Hammer}, {Type::Highlight, BoosterName::None}, {Type::Joker, BoosterName::Joker},
        {Type::Moves, BoosterName::None}};
    for (const auto& [type, booster] : types) {
        const auto& powerUp = PowerUp::FindByType(type);
        // The two enums are tied by name: type Hammer needs the pay reason PowerUpHammer. Renaming
        // a value in one calls for the same change in the other.
        EXPECT_EQ(EnumUtil::Name(powerUp.payReason()), "PowerUp" + EnumUtil::Name(type));
        EXPECT_EQ(powerUp.boosterName(), booster);
    }
}

TEST_F(PowerUpTest, tableOrderAndModesAreKept) {
    const auto all = PowerUp::FindAll();
    ASSERT_EQ(all.size(), 4u);
    // The first and last entries are where the table put them, so FindAll follows the order of the
    // table.
    EXPECT_EQ(all[0]->type(), Type::Hammer);
    EXPECT_EQ(all[3]->type(), Type::Moves);
    EXPECT_TRUE(all[3]->AllowsMode(Game::Model::Levels::Mode::Solve));
    EXPECT_FALSE(all[3]->AllowsMode(Game::Model::Levels::Mode::Time));
}

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::Model::PowerUps
