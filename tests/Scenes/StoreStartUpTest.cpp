// The desktop game's start-up brings up the store over the desktop purchase framework and the
// ads over the desktop service; a purchase then goes through the sheet and the main view.
#include <gtest/gtest.h>

#include "Engine/Headless/TestApp.h"
#include "Engine/Scene/SceneManager.h"
#include "Main/Model/Shop/ShopItem.h"
#include "Main/View/MainView.h"
#include "Main/View/Store/DesktopPurchaseFramework.h"
#include "Scenes/GameScenes.h"
#include "Shared/Model/CapturedLog.h"
#include "Shared/Model/Currencies/DiamondsCurrency.h"
#include "Shared/Model/Store/IapStore.h"
#include "Shared/Model/VideoAds/VideoAdsManager.h"

namespace Tavorin::Tessaro::Scenes {
namespace {
using Shared::Model::Currencies::Currency;

// Starts the whole game headless, checks that the store and the ads came up on their desktop
// services, then buys one item through the purchase sheet. The purchase needs frames between its
// steps: one stretch for the sheet to appear, another for the delivery to reach the currency, the
// item and the tracking.
TEST(StoreStartUpTest, theDesktopStoreStartsWithTheGameAndAPurchaseIsDeliveredByTheMainView) {
    // Declared before the app, so it is already there when the app is built and is destroyed after
    // it.
    Shared::Model::CapturedLog log;
    Engine::Headless::TestApp app;
    GameScenes::Register();
    Engine::SceneManager::LoadScene(GameScenes::BOOT_SCENE);
    ASSERT_TRUE(app.RunUntil([] { return Main::View::MainView::instance() && Main::View::MainView::instance()->started(); }, 300));
    EXPECT_TRUE(Shared::Model::Store::IapStore::instance().initialized());
    EXPECT_EQ(Shared::Model::Store::IapStore::purchaseFramework()->Name(), "DesktopPurchaseFramework");
    EXPECT_EQ(log.CountContaining("Advertising service DesktopAdvertisingService initialized"), 1);
    EXPECT_TRUE(Shared::Model::VideoAds::VideoAdsManager::instance().initialized());

    auto* item = Main::Model::Shop::ShopItem::FindByName("Diamonds1");
    ASSERT_NE(item, nullptr);
    // Read before buying, so the check further down measures the gain of 100 whatever the player
    // started with.
    const int diamonds = Currency::diamonds().value();
    // True here does not mean delivered: the sheet's Buy button still has to be tapped.
    ASSERT_TRUE(item->Purchase());
    app.RunFrames(2);
    const std::string sheet = Main::View::Store::DesktopPurchaseFramework::SHEET_NAME;
    app.TapObject(sheet + "/Panel/Buy");
    app.RunFrames(3);
    EXPECT_EQ(Currency::diamonds().value(), diamonds + 100);
    EXPECT_EQ(item->purchasedCount(), 1);
    EXPECT_EQ(log.CountContaining("Tracking TrackPurchase"), 1);
    for (const auto& line : log.lines) EXPECT_LT(line.level, Engine::LogLevel::Error) << line.message;
    Engine::SceneManager::UnregisterAllScenes();
}

}  // namespace
}  // namespace Tavorin::Tessaro::Scenes
