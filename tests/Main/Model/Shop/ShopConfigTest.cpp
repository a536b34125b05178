/*
 * Checks the shop catalogue in two ways: the shipped one must hold the names, products and
 * translations the game relies on, and small hand-written ones show what loading accepts, warns
 * about or refuses. A test builds a ShopTestWorld first and may replace the catalogue with JSON
 * items. The catalogue is read at the first lookup, or by LoadConfig, so replacements and log
 * captures must be in place before that. A broken catalogue therefore shows itself as an exception
 * from the lookup, not from UseCatalogue.
 */
#include "Main/Model/Shop/ShopConfig.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Engine/Services/Services.h"
#include "Main/Model/Shop/BoosterShopItem.h"
#include "Main/Model/Shop/CurrencyShopItem.h"
#include "Main/Model/Shop/IncreaseEnergyShopItem.h"
#include "Main/Model/Shop/InfiniteEnergyShopItem.h"
#include "Main/Model/Shop/NoAdsShopItem.h"
#include "Main/Model/Shop/PiggyBankShopItem.h"
#include "Main/Model/Shop/RefillEnergyShopItem.h"
#include "Main/Model/Shop/ShopTestWorld.h"
#include "Main/Model/Shop/VideoEnergyShopItem.h"
#include "Shared/Model/CapturedLog.h"
#include "Shared/Model/Currencies/DiamondsCurrency.h"
#include "Shared/Model/Localizations/L10n.h"
#include "TestSupport/ExpectedErrorLog.h"

namespace Tavorin::Tessaro::Main::Model::Shop {
namespace {
using Shared::Model::Currencies::Currency;
using Testing::NoAds;
using Testing::ShopTestWorld;
using Testing::StoreItem;

// Gives null both for an unknown name and for an item of another class, so one check against null
// covers the name and the type together.
template <typename T>
T* FindAs(const std::string& name) {
    return dynamic_cast<T*>(ShopItem::FindByName(name));
}

TEST(ShopConfigTest, shippedCatalogueHoldsEveryNameOtherPartsLookUp) {
    ShopTestWorld world;
    // Loading explicitly first separates a catalogue that cannot be read from one that merely
    // lacks a name. The lookups below are pointless if this throws, hence the ASSERT.
    ASSERT_NO_THROW(ShopItem::LoadConfig());
    EXPECT_NE(FindAs<PiggyBankShopItem>("PiggyBank"), nullptr);
    // Only the name is required here; the class of this item is left open.
    EXPECT_NE(ShopItem::FindByName("SpecialEnergy"), nullptr);
    EXPECT_NE(FindAs<IapCurrencyShopItem>("Special3"), nullptr);
    EXPECT_NE(FindAs<IapCurrencyShopItem>("Diamonds3"), nullptr);
    EXPECT_NE(FindAs<RefillEnergyShopItem>("RefillEnergy"), nullptr);
    EXPECT_NE(FindAs<VideoEnergyShopItem>("VideoEnergy"), nullptr);
    // Find returns a reference and so cannot answer with null. A missing item has to show as an
    // exception, which is why these two lines check for a throw.
    EXPECT_NO_THROW(ShopItem::Find<NoAdsShopItem>());
    EXPECT_NO_THROW(ShopItem::Find<BoosterShopItem>());
    for (const std::string name : {"Diamonds1", "Diamonds2", "Diamonds3", "Diamonds4", "Diamonds5", "Pack0", "Pack0b",
                                   "Pack1", "Pack2", "Pack3", "Pack4"}) {
        EXPECT_NE(FindAs<IapCurrencyShopItem>(name), nullptr) << name;
    }
    for (int rank = 1; rank <= 4; ++rank) {
        EXPECT_NE(FindAs<CurrencyShopItem>("OrbEvent_Rank" + std::to_string(rank)), nullptr) << rank;
    }
    // The gift types of the fake event server.
    for (const std::string season : {"Spring", "Winter"}) {
        // Builds six names in all, from LevelEvent_SpringGift_1 to LevelEvent_WinterGift_3.
        for (int gift = 1; gift <= 3; ++gift) {
            const std::string name = "LevelEvent_" + season + "Gift_" + std::to_string(gift);
            const auto* item = FindAs<CurrencyShopItem>(name);
            // An ASSERT, because the loop below dereferences the item.
            ASSERT_NE(item, nullptr) << name;
            // The gift popup shows only infinite energy among the extras.
            for (const auto& extra : item->additionalItems()) EXPECT_NE(FindAs<InfiniteEnergyShopItem>(extra), nullptr) << extra;
        }
    }
    // Two sold in the shop, two given by the wheels.
    EXPECT_EQ(ShopItem::FindAll<InfiniteEnergyShopItem>().size(), 4u);
    // The counts are exact, so adding or removing an energy item in the shipped catalogue means
    // changing these numbers too.
    EXPECT_EQ(ShopItem::FindAll<IncreaseEnergyShopItem>().size(), 1u);
}

TEST(ShopConfigTest, shippedStoreItemsSellDiamondsWithAValidProductAndPrice) {
    ShopTestWorld world;
    std::set<std::string> productIds;
    // The lookup by class also returns items of derived classes, so the no-ads item and the piggy
    // bank are held to the same rules.
    for (const auto* item : ShopItem::FindAll<IapCurrencyShopItem>()) {
        SCOPED_TRACE(item->name());
        // Compares addresses: the item must refer to the one shared diamonds object, not to an
        // equal copy.
        EXPECT_EQ(&item->currency(), &Currency::diamonds());
        EXPECT_TRUE(item->productType() == "consumable" || item->productType() == "nonConsumable");
        // insert reports false in second when the id is already in the set, so a product id used
        // twice fails at the later item.
        EXPECT_TRUE(productIds.insert(item->productId()).second) << "one product per item";
        EXPECT_GT(item->androidNetEurPrice(), 0.0f);
    }
    for (const auto* item : ShopItem::FindAll<CurrencyShopItem>()) EXPECT_GE(item->packIndex(), 1) << item->name();
    // Every store item becomes a product, and every item has a title once the store runs.
    ShopTestWorld::StartStore();
    // Titles of store items come from the store's products, so without a running store the title
    // checks below would fail for the wrong reason.
    ASSERT_TRUE(Shared::Model::Store::IapStore::instance().initialized());
    for (const auto* item : ShopItem::FindAll()) EXPECT_NO_THROW(item->title()) << item->name();
    // The ids were shown to be distinct above, so equal sizes mean one registered product for each
    // store item.
    EXPECT_EQ(world.framework->registeredProducts().size(), productIds.size());
}

TEST(ShopConfigTest, shippedStoreTextsAreTranslatedToGerman) {
    ShopTestWorld world;
    auto app = std::make_shared<Engine::AppInfo>();
    app->systemLanguage = "German";
    // The language has to be in place before the first text is asked for below.
    Engine::Services::SetApp(app);
    for (const auto* item : ShopItem::FindAll<IapCurrencyShopItem>()) {
        // A text equal to its source counts as untranslated. A German text that happens to match
        // the English one would fail here too.
        EXPECT_NE(item->localizedFriendlyName(), item->friendlyName()) << item->name();
        EXPECT_NE(item->localizedDescription(), item->description()) << item->name();
    }
    for (const auto* item : ShopItem::FindAll()) {
        // Leaves the items that are neither currency packs nor store items, such as the energy and
        // booster items. The free ones among them would show "Free" in English.
        if (dynamic_cast<const IapCurrencyShopItem*>(item) || dynamic_cast<const CurrencyShopItem*>(item)) continue;
        SCOPED_TRACE(item->name());
        // Searches for the word anywhere in the price, so an English "Free" inside a longer text
        // is found as well.
        EXPECT_EQ(item->formattedPrice().find("Free"), std::string::npos);
    }
    EXPECT_EQ(Shared::Model::Localizations::L10n::GetString("Booster of the Day"), "Booster des Tages");
}

// One catalogue that must be refused: its items as JSON text, and a part of the message the
// exception must carry. The name also becomes part of the test's name, so it must be unique and
// made of letters and digits.
struct BrokenCase {
    const char* name;
    std::vector<std::string> items;
    const char* messagePart;
};

// GoogleTest finds this by argument type and prints the case name in failures, instead of a dump
// of the object's bytes.
void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.name; }

class ShopConfigBrokenTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(ShopConfigBrokenTest, isRefusedWholeAndEveryLookupFails) {
    TestSupport::ExpectedErrorLog expectedErrors;
    ShopTestWorld world;
    world.UseCatalogue(GetParam().items);
    // Looks up twice because a failed load must not leave the table marked as loaded. If it did,
    // the second lookup would return quietly and reach the FAIL.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            ShopItem::FindByName("Coins1");
            // FAIL returns from the test, so the catch below does not swallow it. It is reached
            // even when the lookup merely returns null.
            FAIL() << "the broken catalogue was used";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(GetParam().messagePart), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(ShopItem::FindAll(), std::runtime_error);
    EXPECT_THROW(ShopItem::Find<NoAdsShopItem>(), std::runtime_error);
    // After the failed attempts the table is still unloaded and its order empty, so items read
    // before the faulty one do not remain behind.
    EXPECT_FALSE(ShopConfig::table().loaded());
    EXPECT_TRUE(ShopConfig::table().current().order.empty()) << "nothing of it is half-loaded";
}

// A valid item which the cases use as it stands, or spoil in one place through With.
const std::string COINS1 = R"({"type": "currency", "name": "Coins1", "diamondsPrice": 10, "currency": "coins", "amount": 100})";

// Drops the closing brace, appends the extra keys and closes the object again: {"a": 1} with "b":
// 2 becomes {"a": 1, "b": 2}. The item must end in its brace, with no space after it, and already
// hold a key, or the comma breaks the JSON.
std::string With(const std::string& item, const std::string& extra) { return item.substr(0, item.size() - 1) + ", " + extra + "}"; }

// Each case has one fault. NoAds() is in the lists except where the number of no-ads items is
// itself the fault, since its absence alone would refuse the catalogue. The large numbers are
// picked for how they wrap: 18446744073709551615 would read as -1 in a signed 64-bit integer, and
// 4294967396 is 2^32 + 100, which cut to 32 bits would pass as a harmless 100. The limit of 527040
// minutes is 366 days of 1440 minutes, so 527041 is the first value refused.
INSTANTIATE_TEST_SUITE_P(
    Catalogues, ShopConfigBrokenTest,
    ::testing::Values(
        BrokenCase{"unknownType", {COINS1, NoAds(), R"({"type": "rocket", "name": "R1", "diamondsPrice": 0})"},
                   "shop item R1 has an unknown type: rocket"},
        BrokenCase{"abstractBaseType", {COINS1, NoAds(), R"({"type": "", "name": "R1", "diamondsPrice": 0})"},
                   "unknown type"},
        BrokenCase{"missingPrice", {NoAds(), R"({"type": "currency", "name": "Coins1", "currency": "coins", "amount": 1})"},
                   "shop item Coins1 has no \"diamondsPrice\""},
        BrokenCase{"missingCurrency", {NoAds(), R"({"type": "currency", "name": "Coins1", "diamondsPrice": 1, "amount": 1})"},
                   "has no \"currency\""},
        BrokenCase{"missingAmount", {NoAds(), R"({"type": "currency", "name": "Coins1", "diamondsPrice": 1, "currency": "coins"})"},
                   "has no \"amount\""},
        BrokenCase{"textPrice", {NoAds(), R"({"type": "currency", "name": "Coins1", "diamondsPrice": "1", "currency": "coins", "amount": 1})"},
                   "\"diamondsPrice\" of shop item Coins1 must be a whole number"},
        BrokenCase{"unknownPowerUp", {NoAds(), With(COINS1, R"("powerUps": [{"type": "Rocket", "amount": 1}])")},
                   "unknown power-up type: Rocket"},
        BrokenCase{"duplicateName", {COINS1, COINS1, NoAds()}, "shop item Coins1 exists twice"},
        BrokenCase{"unknownAdditionalItem", {With(COINS1, R"("additionalItems": ["Nowhere"])"), NoAds()},
                   "shop item Coins1 names an unknown additional item: Nowhere"},
        BrokenCase{"additionalItemOfItself", {With(COINS1, R"("additionalItems": ["Coins1"])"), NoAds()},
                   "lead back to Coins1"},
        BrokenCase{"circularAdditionalItems",
                   {With(COINS1, R"("additionalItems": ["Coins2"])"),
                    R"({"type": "currency", "name": "Coins2", "diamondsPrice": 0, "currency": "coins", "amount": 1, "additionalItems": ["Coins1"]})",
                    NoAds()},
                   "lead back to Coins1"},
        BrokenCase{"storeItemOverCoins", {COINS1, NoAds(), StoreItem("iapCurrency", "Diamonds1", 100, "consumable", "coins")},
                   "Unsupported purchased currency: Coins"},
        BrokenCase{"packWithoutNumber", {NoAds(), R"({"type": "currency", "name": "Coins", "diamondsPrice": 1, "currency": "coins", "amount": 1})"},
                   "Invalid name: Coins"},
        BrokenCase{"packWithTwoLettersAfterItsNumber",
                   {NoAds(), R"({"type": "currency", "name": "Coins1ab", "diamondsPrice": 1, "currency": "coins", "amount": 1})"},
                   "Invalid name: Coins1ab"},
        BrokenCase{"noNoAdsItem", {COINS1}, "exactly one no-ads item, not 0"},
        BrokenCase{"twoNoAdsItems", {COINS1, NoAds(), StoreItem("noAds", "NoAds2", 0, "nonConsumable")},
                   "exactly one no-ads item, not 2"},
        BrokenCase{"emptyPack", {NoAds(), R"({"type": "currency", "name": "Coins1", "diamondsPrice": 1, "currency": "coins", "amount": 0})"},
                   "shop item Coins1 gives no Coins"},
        BrokenCase{"negativePrice", {NoAds(), R"({"type": "currency", "name": "Coins1", "diamondsPrice": -1, "currency": "coins", "amount": 1})"},
                   "\"diamondsPrice\" of shop item Coins1 is out of range (0 to 1000000)"},
        // Numbers past a sane ceiling, among them the ones a 64-bit read would wrap to negative.
        BrokenCase{"minutesOfAllBitsSet", {COINS1, NoAds(), R"({"type": "infiniteEnergy", "name": "E1", "diamondsPrice": 0, "minutes": 18446744073709551615})"},
                   "\"minutes\" of shop item E1 is out of range"},
        BrokenCase{"minutesOfTwoToTheSixtyThree", {COINS1, NoAds(), R"({"type": "infiniteEnergy", "name": "E1", "diamondsPrice": 0, "minutes": 9223372036854775808})"},
                   "\"minutes\" of shop item E1 is out of range"},
        BrokenCase{"negativeMinutes", {COINS1, NoAds(), R"({"type": "infiniteEnergy", "name": "E1", "diamondsPrice": 0, "minutes": -60})"},
                   "\"minutes\" of shop item E1 is out of range (0 to 527040)"},
        BrokenCase{"minutesPastAYear", {COINS1, NoAds(), R"({"type": "infiniteEnergy", "name": "E1", "diamondsPrice": 0, "minutes": 527041})"},
                   "\"minutes\" of shop item E1 is out of range (0 to 527040)"},
        BrokenCase{"fractionalMinutes", {COINS1, NoAds(), R"({"type": "infiniteEnergy", "name": "E1", "diamondsPrice": 0, "minutes": 1.5})"},
                   "\"minutes\" of shop item E1 must be a whole number"},
        BrokenCase{"amountPastThirtyTwoBits", {NoAds(), R"({"type": "currency", "name": "Coins1", "diamondsPrice": 1, "currency": "coins", "amount": 4294967396})"},
                   "\"amount\" of shop item Coins1 is out of range (0 to 10000000)"},
        BrokenCase{"negativeFreeAmount", {NoAds(), With(COINS1, R"("freeAmount": -5)")},
                   "\"freeAmount\" of shop item Coins1 is out of range"},
        BrokenCase{"hugePowerUpAmount", {NoAds(), With(COINS1, R"("powerUps": [{"type": "Hammer", "amount": 10001}])")},
                   "\"amount\" of shop item Coins1 is out of range (0 to 10000)"},
        BrokenCase{"priceOfAllBitsSet", {NoAds(), R"({"type": "currency", "name": "Coins1", "diamondsPrice": 18446744073709551615, "currency": "coins", "amount": 1})"},
                   "\"diamondsPrice\" of shop item Coins1 is out of range"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShopConfigTest, aMisspeltKeyIsNamedWithItsItemAndTheItemStillLoads) {
    ShopTestWorld world;
    // The correct "diamondsPrice" is still there from COINS1, so the misspelt key is merely an
    // extra one. Without the correct key the item would be refused, as in the missingPrice case.
    world.UseCatalogue({With(COINS1, R"("diamondPrice": 5, "powerUps": [{"type": "Hammer", "amount": 1, "amout": 2}])"), NoAds()});
    // Capturing has to start before the lookup below, since that lookup loads the catalogue and
    // writes the warnings.
    Shared::Model::CapturedLog log;
    ASSERT_NE(ShopItem::FindByName("Coins1"), nullptr);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning,
                        "ShopConfig: Config/Shop: unknown key \"diamondPrice\" of shop item Coins1 is not read"));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning,
                        "ShopConfig: Config/Shop: unknown key \"amout\" of a power-up of shop item Coins1 is not read"));
    // Two in total: each misspelt key is reported once and no correct key is reported by mistake.
    EXPECT_EQ(log.CountContaining("unknown key"), 2);
}

TEST(ShopConfigTest, typeNamesTheClassWithItsFirstLetterInEitherCase) {
    ShopTestWorld world;
    // Both the type and the currency start with a capital here, while the next item's type starts
    // with a small letter.
    world.UseCatalogue({R"({"type": "Currency", "name": "Coins1", "diamondsPrice": 1, "currency": "Coins", "amount": 5})",
                        R"({"type": "refillEnergy", "name": "RefillEnergy", "diamondsPrice": 1})", NoAds()});
    EXPECT_NE(FindAs<CurrencyShopItem>("Coins1"), nullptr);
    EXPECT_NE(FindAs<RefillEnergyShopItem>("RefillEnergy"), nullptr);
    // In a catalogue that loads, an unknown name gives null. An exception is kept for a catalogue
    // that does not load.
    EXPECT_EQ(ShopItem::FindByName("Nothing"), nullptr);
    // The class name is the namespace, the type with its first letter raised, and "ShopItem". An
    // empty type would thus name the base class itself, which the abstractBaseType case above
    // shows to be refused.
    EXPECT_EQ(ShopConfig::ClassNameOf("noAds"), "Tavorin::Tessaro::Main::Model::Shop::NoAdsShopItem");
}

}  // namespace
}  // namespace Tavorin::Tessaro::Main::Model::Shop
