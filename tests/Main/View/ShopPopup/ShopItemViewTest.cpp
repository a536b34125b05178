// One shop item view as any popup holds it: the price its buy button shows (the store's price
// or "N/A", a diamonds price, "Free"), the button interactable exactly while the item is
// available from the moment the view is enabled, and what a press leads to.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <string>

#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/UI/Button.h"
#include "Main/View/ShopPopup/CurrencyShopItemView.h"
#include "Main/View/ShopPopup/EnergyShopItemView.h"
#include "Main/View/ShopPopup/NoAdsShopItemView.h"
#include "Main/View/ShopPopup/ShopPopupFixture.h"
#include "Scenes/SceneBuilding.h"
#include "Shared/Model/CapturedLog.h"
#include "Shared/Model/Currencies/DiamondsCurrency.h"
#include "Shared/Model/Currencies/EnergyCurrency.h"
#include "Shared/Model/Localizations/L10n.h"
#include "Shared/View/SortingLayers.h"
#include "TestSupport/CaseNames.h"
#include "TestSupport/ExpectedErrorLog.h"

namespace Tavorin::Tessaro::Main::View::ShopPopup {
namespace {

using Engine::GameObject;
using Shared::Model::Currencies::Currency;
using Testing::ShopPopupFixture;

// Selects the view class that AddItemView attaches, and with it the children the item needs.
enum class Kind { Plain, Currency, Energy, NoAds };

// An item view of `kind` named after `itemName`, with a buy button and its price label, on a
// canvas of its own beside the shop.
ShopItemView& AddItemView(const std::string& itemName, Kind kind) {
    // The root is named apart from the item, since a view finds its shop item by the name of its
    // own object.
    GameObject& root = GameObject::Create("Items " + itemName);
    Scenes::SceneBuilding::AddCanvas(root, Shared::View::SortingLayers::POPUPS, 100);
    GameObject& item = Scenes::SceneBuilding::AddUi(root, itemName, {0, 0}, {600, 200});
    // Inactive while it is built, so the view isn't enabled before its button and labels exist. It
    // is returned still inactive: the caller has to activate it, and that is the moment the tests
    // look at.
    item.SetActive(false);
    GameObject& button = Scenes::SceneBuilding::AddUi(item, ShopItemView::Parts::BUY_BUTTON, {0, 0}, {300, 110});
    button.AddComponent<Engine::Button>();
    Scenes::SceneBuilding::AddLabel(Scenes::SceneBuilding::AddUi(button, ShopItemView::Parts::VALUE, {0, 0}, {260, 80}),
                                    "", 40, Scenes::SceneBuilding::Hex(0xFFFFFF));
    ShopItemView* view = nullptr;
    switch (kind) {
        case Kind::Plain: view = &item.AddComponent<ShopItemView>(); break;
        case Kind::Currency:
            // Only the currency view gets this second label for the product's amount, and it is in
            // place before the component is added.
            Scenes::SceneBuilding::AddLabel(
                Scenes::SceneBuilding::AddUi(item, CurrencyShopItemView::Parts::VALUE_PRODUCT, {0, 60}, {260, 60}), "", 40,
                Scenes::SceneBuilding::Hex(0));
            view = &item.AddComponent<CurrencyShopItemView>();
            break;
        case Kind::Energy: view = &item.AddComponent<EnergyShopItemView>(); break;
        case Kind::NoAds: view = &item.AddComponent<NoAdsShopItemView>(); break;
    }
    return *view;
}

// Reads the label under the buy button, which is the text the player sees, rather than a price
// from the model. The view must have been enabled before, as its price is written then.
std::string PriceOf(const ShopItemView& view) {
    return view.buyButtonChild()->FindChild(ShopItemView::Parts::VALUE)->GetComponent<Engine::TextLabel>()->text;
}

// One item in one state of store and player, and what its view must show. The itemName has to be
// the name of a shop item, while name only labels the test.
struct ItemCase {
    const char* name;
    const char* itemName;
    Kind kind;
    bool storeStarted;
    std::function<void()> before;  // what the player did earlier
    std::string price;             // "" when the view hides itself
    bool interactable;
    // True by default, so only the case where the view hides itself has to state it.
    bool shows = true;
};

void PrintTo(const ItemCase& c, std::ostream* out) { *out << c.name; }

// GetParam already works in the constructor, because gtest sets the parameter before it builds the
// test object. The store and the player's past can therefore be arranged before a view exists.
class ShopItemViewTest : public ::testing::TestWithParam<ItemCase>, public ShopPopupFixture {
protected:
    ShopItemViewTest() : ShopPopupFixture({}, Scenes::ShopPopupBuilder::ShippedItems(), false) {
        // The store's own price of the first diamond pack, set before the store starts.
        world.framework->SetMetadata("com.tavorin.tessaro.diamonds1", {"4,99 €", 4.99, "EUR", "Handful"});
        world.framework->SetMetadata("com.tavorin.tessaro.noads", {"2,99 €", 2.99, "EUR", "No Ads"});
        if (GetParam().storeStarted) Model::Shop::Testing::ShopTestWorld::StartStore();
        // Runs after the store has started and before the view is made, so the view meets the
        // result on its first enabling. Most cases leave the function empty, and calling an empty
        // std::function would throw.
        if (GetParam().before) GetParam().before();
    }
};

TEST_P(ShopItemViewTest, showsThePriceAndIsInteractableExactlyWhileAvailableFromItsFirstFrame) {
    const auto& c = GetParam();
    ShopItemView& view = AddItemView(c.itemName, c.kind);
    // The first enabling of the view; it must settle the button's state within this call, as the
    // next check runs before a frame does.
    view.GetGameObject().SetActive(true);
    // Checked on enable, before any frame: an unavailable item is never pressable.
    EXPECT_EQ(view.buyButtonButton()->Interactable(), c.interactable);
    app.RunFrames(1);
    EXPECT_EQ(view.GetGameObject().ActiveSelf(), c.shows);
    // A hidden view has no price to compare; the empty price in such a case is only a filler.
    if (!c.shows) return;
    EXPECT_EQ(PriceOf(view), c.price);
    EXPECT_EQ(view.buyButtonButton()->Interactable(), c.interactable);
    // Compares with the model as well as with the table, so the button and the item can't disagree
    // unnoticed.
    EXPECT_EQ(view.buyButtonButton()->Interactable(), view.shopItem()->available());
}

// Thirty minutes is far longer than the test runs, so the energy can't run out before the checks.
const auto infiniteEnergyRuns = [] { Currency::energy().AddInfiniteEnergy(std::chrono::minutes(30)); };
// Finishes the purchase on the item directly, without going through the store framework.
const auto noAdsBought = [] { Model::Shop::ShopItem::FindByName("NoAds")->PurchaseFinished(); };

// Price and availability are separate: while infinite energy runs, the item still shows "60" but
// can't be pressed. A store pack shows "N/A" until the store is up, whereas the diamond and free
// items have prices that don't come from the store.
INSTANTIATE_TEST_SUITE_P(
    Items, ShopItemViewTest,
    ::testing::Values(
        ItemCase{"store pack with its product", "Diamonds1", Kind::Currency, true, {}, "4,99 €", true},
        ItemCase{"store pack before the store is up", "Diamonds1", Kind::Currency, false, {}, "N/A", false},
        ItemCase{"diamond priced item", "InfiniteEnergy1h", Kind::Plain, true, {}, "60", true},
        ItemCase{"diamond priced item while infinite energy runs", "InfiniteEnergy1h", Kind::Plain, true,
                 infiniteEnergyRuns, "60", false},
        ItemCase{"free item", "WheelInfiniteEnergy30m", Kind::Energy, true, {}, "Free", true},
        ItemCase{"no ads before the store is up", "NoAds", Kind::NoAds, false, {}, "N/A", false},
        ItemCase{"no ads on sale", "NoAds", Kind::NoAds, true, {}, "2,99 €", true},
        ItemCase{"no ads once bought", "NoAds", Kind::NoAds, true, noAdsBought, "", false, false}),
    TestSupport::NameFrom<&ItemCase::name>{});

// Sets the store's price but doesn't start the store, so a test can begin with the store down.
class ShopItemPressTest : public ::testing::Test, public ShopPopupFixture {
protected:
    ShopItemPressTest() : ShopPopupFixture({}, Scenes::ShopPopupBuilder::ShippedItems(), false) {
        world.framework->SetMetadata("com.tavorin.tessaro.diamonds1", {"4,99 €", 4.99, "EUR", "Handful"});
    }
    // Brings the wallet to an exact amount whatever it held: with 25 in it, SetDiamonds(10) pays
    // 25 and then adds 10. The two checks avoid paying or adding 0.
    static void SetDiamonds(int diamonds) {
        Currency& wallet = Currency::diamonds();
        if (wallet.value() > 0) wallet.Pay(wallet.value(), Currency::PayReason::BuyMissingCurrency);
        if (diamonds > 0) wallet.Increase(diamonds, Currency::IncreaseReason::Won);
    }
};

TEST_F(ShopItemPressTest, aStorePackBecomesPressableWithinASecondOnceTheStoreIsUp) {
    ShopItemView& view = AddItemView("Diamonds1", Kind::Currency);
    view.GetGameObject().SetActive(true);
    app.RunFrames(1);
    ASSERT_FALSE(view.buyButtonButton()->Interactable());
    view.BuyButtonPressed();  // a press on an item without its product starts nothing
    EXPECT_TRUE(world.framework->initiatedPurchases().empty());
    Model::Shop::Testing::ShopTestWorld::StartStore();
    // The view looks at its item's availability again only once per interval; the extra 0.05 s
    // makes sure that one such look falls within the wait.
    app.AdvanceGameSeconds(ShopItemView::UPDATE_INTERVAL + 0.05f);
    EXPECT_TRUE(view.buyButtonButton()->Interactable());
    // The store price shows at the next enabling.
    view.GetGameObject().SetActive(false);
    view.GetGameObject().SetActive(true);
    // The price is written when the view is enabled, not by the regular look at availability,
    // hence the switch off and on before this.
    EXPECT_EQ(PriceOf(view), "4,99 €");
}

TEST_F(ShopItemPressTest, tooFewDiamondsOpenTheShopAndFromInsideTheShopOnlyLogAnError) {
    Model::Shop::Testing::ShopTestWorld::StartStore();
    // Fewer than the 60 the item costs.
    SetDiamonds(10);
    ShopItemView& view = AddItemView("InfiniteEnergy1h", Kind::Plain);
    view.GetGameObject().SetActive(true);
    app.RunFrames(1);
    view.BuyButtonPressed();
    // The shop opens over several frames, so the test waits for the count of openings instead of
    // checking right after the press.
    ASSERT_TRUE(app.RunUntil([&] { return opened > 0; }, 120)) << "led to the shop";
    EXPECT_EQ(Currency::diamonds().value(), 10) << "nothing paid";
    EXPECT_FALSE(Currency::energy().hasInfiniteEnergy());

    TestSupport::ExpectedErrorLog expected;
    // Starts capturing after the first press, so the single message counted below belongs to the
    // press made with the shop open.
    Shared::Model::CapturedLog log;
    view.BuyButtonPressed();
    app.RunFrames(2);
    EXPECT_EQ(log.CountContaining("Not enough diamonds when purchasing InfiniteEnergy1h but shop popup is already open!"), 1);
    EXPECT_TRUE(shop->isOpen());
    EXPECT_EQ(Currency::diamonds().value(), 10);
}

TEST_F(ShopItemPressTest, aDiamondItemPaidForDeliversAndClosesTheOpenShop) {
    Model::Shop::Testing::ShopTestWorld::StartStore();
    SetDiamonds(100);
    // The shop has to be open beforehand, otherwise the wait for it to close would succeed without
    // the purchase doing anything.
    ASSERT_TRUE(OpenAndSettle());
    ShopItemView& view = AddItemView("InfiniteEnergy1h", Kind::Plain);
    view.GetGameObject().SetActive(true);
    app.RunFrames(1);
    view.BuyButtonPressed();
    ASSERT_TRUE(app.RunUntil([&] { return !shop->isOpen(); }, 120));
    // 100 less the price of 60.
    EXPECT_EQ(Currency::diamonds().value(), 40);
    EXPECT_TRUE(Currency::energy().hasInfiniteEnergy());
}

TEST_F(ShopItemPressTest, aStorePackPressStartsOneStorePurchaseAndLeavesTheShopToTheStoresAnswer) {
    Model::Shop::Testing::ShopTestWorld::StartStore();
    // The store takes the purchase and gives no answer, so the shop has no result to react to and
    // must stay open.
    world.framework->Script(Shared::Model::Store::ScriptedPurchaseFramework::Outcome::Silent);
    ASSERT_TRUE(OpenAndSettle());
    // The shop's own view of the pack, not one added beside it as in the tests above.
    ShopItemView& pack = Item("Diamonds1");
    ASSERT_TRUE(pack.buyButtonButton()->Interactable());
    pack.BuyButtonPressed();
    app.RunFrames(2);
    // Compares the whole list, so a second purchase from the same press would fail as well.
    EXPECT_EQ(world.framework->initiatedPurchases(), std::vector<std::string>{"com.tavorin.tessaro.diamonds1"});
    EXPECT_TRUE(shop->isOpen()) << "only the store's answer closes it";
}

// Uses only a shop world and an app, without the shop popup: both failures happen while a view is
// being enabled.
TEST(ShopItemViewSetUpTest, aViewWithoutBuyButtonThrowsAndOneOfAnUnknownItemSwitchesItselfOff) {
    Model::Shop::Testing::ShopTestWorld world;
    Engine::Headless::TestApp app;
    TestSupport::ExpectedErrorLog expected;
    Shared::Model::CapturedLog log;
    GameObject& root = GameObject::Create("Items");
    Scenes::SceneBuilding::AddCanvas(root, Shared::View::SortingLayers::POPUPS, 100);
    GameObject& bare = Scenes::SceneBuilding::AddUi(root, "Diamonds1", {0, 0}, {100, 100});
    bare.SetActive(false);
    ShopItemView& buttonless = bare.AddComponent<ShopItemView>();
    // The exception doesn't leave this call; it arrives in the log, where the next check looks for
    // it.
    bare.SetActive(true);
    EXPECT_EQ(log.CountContaining("Diamonds1 has no BuyButton!"), 1);
    // Diamonds1 is a real item, so the null shows that set-up stopped at the missing button,
    // before the item was assigned.
    EXPECT_EQ(buttonless.shopItem(), nullptr) << "set up no further";

    // Has a buy button, so it gets past the first check and fails on its name instead.
    ShopItemView& unknown = AddItemView("Diamonds9", Kind::Currency);
    unknown.GetGameObject().SetActive(true);
    // The view switches its object off within the very call that switched it on; no frame has run
    // in between.
    EXPECT_FALSE(unknown.GetGameObject().ActiveSelf());
    EXPECT_EQ(log.CountContaining("ShopItem Diamonds9 not found - deactivated"), 1);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Main::View::ShopPopup
