/*
 * Drives the daily booster card through its shop item and the shared BoosterCardOfTheDay record,
 * checking both the offer and the coins it takes. The fixture installs a two-item catalogue and a
 * level at which a single booster qualifies, so the drawn booster is known beforehand. A test then
 * sets the coins, buys through the item and reads the outcome from the record, the wallet and the
 * stored settings. The record draws from the level in force when it is used, so the level must be
 * set first. Time moves only through the world's clock.
 */
#include "Main/Model/Shop/BoosterCardOfTheDay.h"

#include <gtest/gtest.h>

#include "Engine/Services/Services.h"
#include "Game/Model/Boosters/Booster.h"
#include "Main/Model/Shop/BoosterShopItem.h"
#include "Main/Model/Shop/ShopTestWorld.h"
#include "Map/Model/MapModel.h"
#include "Shared/Model/Currencies/CoinsCurrency.h"
#include "Shared/Model/ModelRegistry.h"

namespace Tavorin::Tessaro::Main::Model::Shop {
namespace {
using Game::Model::Boosters::Booster;
using Game::Model::Boosters::BoosterName;
using Shared::Model::Currencies::Currency;
using Testing::NoAds;
using Testing::ShopTestWorld;

class BoosterCardOfTheDayTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.UseCatalogue({NoAds(), R"({"type": "booster", "name": "BoosterOfTheDay", "diamondsPrice": 0})"});
        // Level 7: Moves (from 6) is the only unlocked booster with levels to reach.
        Map::Model::MapModel::instance().SetCurrentLevelNumberUncapped(7);
    }
    ShopItem& item() { return ShopItem::Find<BoosterShopItem>(); }
    // The fallback "?" tells a key that was never written from a stored "None".
    std::string Stored(const char* field) { return Engine::Services::Settings().GetString(std::string("BoosterCardOfTheDay.") + field, "?"); }

    ShopTestWorld world;
};

TEST_F(BoosterCardOfTheDayTest, eachCardCostsTenCoinsMoreAndTwentyEndThePeriod) {
    auto& card = BoosterCardOfTheDay::instance();
    ASSERT_EQ(card.boosterName(), BoosterName::Moves);
    EXPECT_EQ(Stored("BoosterNamw"), "Moves") << "the key is spelt so";
    Currency::coins().SetValue(10000);
    const int cards = Booster::FindByName(BoosterName::Moves)->cards();
    int paid = 0;
    for (int n = 1; n <= 20; ++n) {
        // The price grows with the cards already collected: 10 for the first card, 200 for the
        // twentieth.
        EXPECT_EQ(card.coinsPrice(), n * 10) << n;
        // The price has to be added before the purchase, because buying raises it for the next
        // card.
        paid += card.coinsPrice();
        ASSERT_TRUE(item().Purchase()) << n;
    }
    EXPECT_EQ(Currency::coins().value(), 10000 - paid);
    EXPECT_EQ(paid, 2100) << "10 + 20 + ... + 200";
    EXPECT_EQ(Booster::FindByName(BoosterName::Moves)->cards(), cards + 20);
    EXPECT_EQ(card.remainingCount(), 0);
    EXPECT_FALSE(item().available());
    EXPECT_FALSE(item().Purchase()) << "the twenty-first card takes no coins";
    EXPECT_EQ(Currency::coins().value(), 10000 - paid);
    EXPECT_EQ(Engine::Services::Settings().GetInt("BoosterCardOfTheDay.CollectedCount", -1), 20);
}

TEST_F(BoosterCardOfTheDayTest, tooFewCoinsBuyNothing) {
    // One coin short of the first card's price of 10.
    Currency::coins().SetValue(9);
    EXPECT_FALSE(item().Purchase());
    EXPECT_EQ(BoosterCardOfTheDay::instance().collectedCount(), 0);
    EXPECT_EQ(Currency::coins().value(), 9);
}

TEST_F(BoosterCardOfTheDayTest, anEndedPeriodIsReplacedWhenTheRecordIsNextUsed) {
    Currency::coins().SetValue(1000);
    ASSERT_TRUE(item().Purchase());
    const auto endsAt = BoosterCardOfTheDay::instance().endsAt();
    EXPECT_EQ(endsAt, world.clock->UtcNow() + std::chrono::hours(120));
    // Closed, and opened again just after the period ended.
    Shared::Model::ModelRegistry::ResetAllForTests();
    // One second past the 120 hours, so the old period is over by the time the record is next
    // used.
    world.clock->Advance(std::chrono::hours(120) + std::chrono::seconds(1));
    Map::Model::MapModel::instance().SetCurrentLevelNumberUncapped(7);
    auto& card = BoosterCardOfTheDay::instance();
    EXPECT_EQ(card.collectedCount(), 0);
    // The new period counts from the moment of use. Counted from the old end, it would finish one
    // second earlier.
    EXPECT_EQ(card.endsAt(), world.clock->UtcNow() + std::chrono::hours(120));
    EXPECT_EQ(card.coinsPrice(), 10);
}

TEST_F(BoosterCardOfTheDayTest, withoutAQualifyingBoosterTheOfferWaitsAsNone) {
    Map::Model::MapModel::instance().SetCurrentLevelNumberUncapped(1);
    auto& card = BoosterCardOfTheDay::instance();
    EXPECT_EQ(card.boosterName(), BoosterName::None);
    EXPECT_EQ(card.endsAt(), BoosterCardOfTheDay::NO_ENDS_AT);
    EXPECT_EQ(Stored("BoosterNamw"), "None");
    EXPECT_FALSE(item().available());
    // 100 coins would cover a first card, so the refusal below comes from the missing booster and
    // not from the price.
    Currency::coins().SetValue(100);
    EXPECT_FALSE(item().Purchase());
    EXPECT_EQ(Currency::coins().value(), 100);
    // The next validation tries again.
    Map::Model::MapModel::instance().SetCurrentLevelNumberUncapped(7);
    // The same record draws again here, without a reset, now that the level lets Moves qualify.
    card.Validate();
    EXPECT_EQ(card.boosterName(), BoosterName::Moves);
}

TEST_F(BoosterCardOfTheDayTest, theTopLevelReachedMidPeriodEndsTheOfferWithoutARedraw) {
    auto& card = BoosterCardOfTheDay::instance();
    ASSERT_EQ(card.boosterName(), BoosterName::Moves);
    Booster* moves = Booster::FindByName(BoosterName::Moves);
    // Adding exactly the missing cards brings Moves to its top level while the period is still
    // running.
    moves->SetCards(moves->cards() + moves->missingCardsForMaxLevel());
    moves->Save();
    EXPECT_FALSE(item().available());
    Currency::coins().SetValue(100);
    EXPECT_FALSE(item().Purchase()) << "no coins for a card that cannot help";
    EXPECT_EQ(Currency::coins().value(), 100);
    // The record keeps its booster; only the item's availability changes.
    EXPECT_EQ(card.boosterName(), BoosterName::Moves);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Main::Model::Shop
