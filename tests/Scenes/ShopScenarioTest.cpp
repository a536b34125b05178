// The shop in the game as a player reaches it: from the map, the diamonds "+" opens it; a diamond
// pack bought there through the store is delivered once, the shop closes and the diamonds
// counter shows the new diamonds.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/Headless/TestApp.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Services/AppInfo.h"
#include "Engine/Services/Services.h"
#include "Main/Model/Shop/ShopItem.h"
#include "Main/View/CurrenciesPanel/CurrenciesPanelView.h"
#include "Main/View/CurrenciesPanel/DiamondsCurrencyView.h"
#include "Main/View/LoadingPopup/LoadingPopupView.h"
#include "Main/View/MainView.h"
#include "Main/View/PopupManager.h"
#include "Main/View/ShopPopup/ShopPopupView.h"
#include "Map/View/MapView.h"
#include "Scenes/GameScenes.h"
#include "Scenes/StartPopupSteps.h"
#include "Shared/Model/CapturedLog.h"
#include "Shared/Model/Currencies/DiamondsCurrency.h"
#include "Shared/Model/Store/IapStore.h"
#include "Shared/Model/Store/ScriptedPurchaseFramework.h"

namespace Tavorin::Tessaro::Scenes {
namespace {

using Engine::SceneManager;
using Main::View::MainView;
using Main::View::PopupManager;
using Main::View::ShopPopup::ShopPopupView;
using Shared::Model::Currencies::Currency;
using Shared::Model::Store::ScriptedPurchaseFramework;

// Drives a purchase through the whole game: the fixture boots to the map with a scripted store,
// and the test taps its way into the shop, buys a pack and compares balance, store records and
// counter with the state before. It then opens the shop again to see what the purchase changed.
// Both paths start at a root object, and the second ends in a slash so that an item's name can
// follow.
constexpr const char* DIAMONDS_PLUS = "MainView/CurrenciesPanel/SafeArea/Top/DiamondsCurrency/AddButton";
constexpr const char* SHOP_CONTENT = "PopupManager/ShopPopup/ShopPopupContent/PackagesContainer/Content/";

class ShopScenarioTest : public ::testing::Test {
protected:
    ShopScenarioTest() : app(Engine::ScreenInfo{540, 960, 220}) {
        auto english = std::make_shared<Engine::AppInfo>();
        english->systemLanguage = "English";
        Engine::Services::SetApp(english);
        Engine::Services::SharedRandom().Seed(1);
    }
    // Scene registrations are static and would otherwise carry over into the next test. The app
    // still exists while this body runs.
    ~ShopScenarioTest() override { SceneManager::UnregisterAllScenes(); }

    // The game up to the map, with the scripted store in place of the desktop one.
    void StartOnTheMap() {
        GameScenes::Register();
        // Set before the boot scene loads, so the game starts up with the scripted store; the last
        // check here confirms that the store finished initializing.
        Shared::Model::Store::IapStore::SetPurchaseFramework(store);
        SceneManager::LoadScene(GameScenes::BOOT_SCENE);
        ASSERT_TRUE(Testing::TapStartPlay(app));
        ASSERT_TRUE(app.RunUntil([] {
            const auto* map = Map::View::MapView::instance();
            // A visible play button is not enough, since the map may still be being entered. The
            // map is null until its scene has made it, hence the check first.
            return map && map->playButtonVisisble() && !MainView::instance()->enteringMap();
        }, 1200));
        app.AdvanceGameSeconds(0.5f);  // the panel's fade
        ASSERT_TRUE(Shared::Model::Store::IapStore::instance().initialized());
    }

    // The fixture shares ownership with the game so that the test can read the recorded purchases
    // afterwards.
    std::shared_ptr<ScriptedPurchaseFramework> store = std::make_shared<ScriptedPurchaseFramework>();
    Shared::Model::CapturedLog log;
    Engine::Headless::TestApp app;
};

TEST_F(ShopScenarioTest, theDiamondsPlusOpensTheShopWhereAPackBoughtIsDeliveredOnceAndCounted) {
    StartOnTheMap();
    auto& shop = PopupManager::instance()->GetPopupView<ShopPopupView>();
    app.TapObject(DIAMONDS_PLUS);
    ASSERT_TRUE(app.RunUntil([&] { return Testing::PopupTakesTaps(&shop); }, 300)) << "the shop opens";
    EXPECT_FALSE(shop.isPayer());

    auto* pack = Main::Model::Shop::ShopItem::FindByName("Diamonds1");
    ASSERT_NE(pack, nullptr);
    // Later checks are relative to this balance, so they hold for any starting amount: from 50,
    // the pack of 100 must give 150.
    const int diamonds = Currency::diamonds().value();
    auto& loading = PopupManager::instance()->GetPopupView<Main::View::LoadingPopup::LoadingPopupView>();
    int loadingOpenings = 0;
    // Counts openings as they happen, because the loading popup can open and close again within
    // the wait below. Other popups add 0, as only the loading popup's address matches. Declared
    // after the counter, the subscription is destroyed before it.
    const Engine::Subscription loadingOpened = PopupManager::instance()->OnOpenPopup().Subscribe(
        [&](Main::View::PopupView& popup) { loadingOpenings += &popup == &loading; });
    app.TapObject(std::string(SHOP_CONTENT) + "Diamonds1/BuyButton");
    // Waits for the end of the closing too, not just for the shop to stop being open.
    ASSERT_TRUE(app.RunUntil([&] { return !shop.isOpen() && !shop.isClosing(); }, 300)) << "the purchase closes it";
    EXPECT_EQ(loadingOpenings, 1) << "the store worked behind the loading popup";
    EXPECT_FALSE(loading.isOpen()) << "closed with the purchase";
    app.AdvanceGameSeconds(4);  // the counter's count-up

    // Comparing the whole list checks both the product and that the purchase was started only
    // once.
    EXPECT_EQ(store->initiatedPurchases(), std::vector<std::string>{"com.tavorin.tessaro.diamonds1"});
    EXPECT_EQ(store->confirmedTransactions().size(), 1u);
    EXPECT_EQ(Currency::diamonds().value(), diamonds + 100) << "delivered once";
    EXPECT_EQ(pack->purchasedCount(), 1);
    auto& counter =
        Main::View::CurrenciesPanel::CurrenciesPanelView::instance()->GetCurrencyView<Main::View::CurrenciesPanel::DiamondsCurrencyView>();
    EXPECT_EQ(counter.textCounterText()->text, std::to_string(diamonds + 100));

    // The next opening knows a payer.
    app.TapObject(DIAMONDS_PLUS);
    ASSERT_TRUE(app.RunUntil([&] { return Testing::PopupTakesTaps(&shop); }, 300));
    EXPECT_TRUE(shop.isPayer());
    // A missing item and a switched-off one both count as not shown. The path starts below the
    // shop's own object, unlike the full path used for tapping.
    const auto shows = [&](const char* item) {
        const Engine::GameObject* found = shop.GetGameObject().Find(std::string("PackagesContainer/Content/") + item);
        return found && found->ActiveSelf();
    };
    // The shop offers a payer one of these two packs and hides the other.
    EXPECT_TRUE(shows("Pack0b"));
    EXPECT_FALSE(shows("Pack0"));
    // Goes through the log last, so an error logged at any step, from start-up to the second
    // opening, fails the test with its message.
    for (const auto& line : log.lines) EXPECT_LT(line.level, Engine::LogLevel::Error) << line.message;
}

}  // namespace
}  // namespace Tavorin::Tessaro::Scenes
