/*
 * Runs purchases through the shared IapStore with the desktop framework behind it and checks
 * prices, the purchase sheet and how each of its buttons ends. The set-up installs the framework,
 * subscribes to the store's purchase and failure events and then initializes the store. A test
 * calls Purchase, runs frames until the sheet is in the scene, taps a button and runs frames
 * again. The outcome is then read from the lists the two subscriptions fill, from the diamonds
 * balance and from the sheet having gone. How the sheet looks is judged by single pixels and a
 * golden picture.
 */
#include "Main/View/Store/DesktopPurchaseFramework.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Backends/PictureRenderer.h"
#include "Engine/Headless/TestApp.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Services/Services.h"
#include "Engine/UI/EventSystem.h"
#include "Main/Model/Shop/ShopItem.h"
#include "Shared/Model/Currencies/DiamondsCurrency.h"
#include "Shared/Model/Store/IapStore.h"
#include "TestSupport/ExpectedErrorLog.h"
#include "TestSupport/PictureGolden.h"

namespace Tavorin::Tessaro::Main::View::Store {
namespace {
using Shared::Model::Store::IapProduct;
using Shared::Model::Store::IapStore;
using Shared::Model::Store::PurchaseFailureReason;

// The phone screen of the game; canvas units are pixels here.
constexpr int WIDTH = 1080;
// Both sizes serve the app's screen and the rendered picture. The pixel positions in the tests,
// such as (540, 1100), are fixed for this size and have to move with it.
constexpr int HEIGHT = 1920;

// Gives each test an initialized store, with the purchases and failures it reports collected in
// order.
class DesktopPurchaseFrameworkTest : public ::testing::Test {
protected:
    // The order matters: the language is set before the store loads its products, and the
    // framework and both subscriptions are in place before Initialize, so nothing the store does
    // from then on is missed.
    void SetUp() override {
        auto english = std::make_shared<Engine::AppInfo>();
        english->systemLanguage = "English";
        Engine::Services::SetApp(english);
        Engine::GameObject& events = Engine::GameObject::Create("EventSystem");
        // The event system and input module let TapObject reach the buttons of the sheet.
        events.AddComponent<Engine::EventSystem>();
        events.AddComponent<Engine::StandaloneInputModule>();
        IapStore::SetPurchaseFramework(framework);
        // The store only reports a purchase; this handler counts it and hands out the goods. The
        // diamonds balance in the Buy test therefore depends on Deliver here, and would rise twice
        // if the event came twice.
        onPurchase = IapStore::instance().OnPurchase().Subscribe([this](const IapProduct* product, const std::string&) {
            purchases.push_back(product ? product->shopItemName : "null");
            auto* item = Main::Model::Shop::ShopItem::FindByName(product->shopItemName);
            item->PurchaseFinished();
            item->Deliver();
        });
        onFailed = IapStore::instance().OnPurchaseFailed().Subscribe(
            [this](const IapProduct*, PurchaseFailureReason reason) { failures.push_back(reason); });
        IapStore::instance().Initialize();
        app.RunFrames(2);
    }

    // Renders the last frame anew and reads one pixel as red, green and blue. The bytes lie row by
    // row, three per pixel: (20, 20) at a width of 1080 starts at (20 * 1080 + 20) * 3 = 64860.
    // Both coordinates must lie inside the picture, and a frame must have run since the last
    // change.
    std::array<int, 3> PixelAt(int x, int y) {
        const auto picture = Engine::RenderPicture(app.LastFrame(), WIDTH, HEIGHT);
        const std::size_t i = (static_cast<std::size_t>(y) * picture.width + x) * 3;
        return {picture.rgb[i], picture.rgb[i + 1], picture.rgb[i + 2]};
    }
    // Looks the sheet up afresh at each call and gives null when none is open, which is how the
    // tests see that it has closed.
    Engine::GameObject* Sheet() { return Engine::SceneManager::ActiveScene().FindRoot(DesktopPurchaseFramework::SHEET_NAME); }

    Engine::Headless::TestApp app{Engine::ScreenInfo{WIDTH, HEIGHT, 440}};
    std::shared_ptr<DesktopPurchaseFramework> framework = std::make_shared<DesktopPurchaseFramework>();
    std::vector<std::string> purchases;
    std::vector<PurchaseFailureReason> failures;
    // The subscriptions are declared after the lists their handlers write to, so they are
    // destroyed before them.
    Engine::Subscription onPurchase;
    Engine::Subscription onFailed;
};

TEST_F(DesktopPurchaseFrameworkTest, pricesTheStoreItemsFromTheirNetEuroPrice) {
    ASSERT_TRUE(IapStore::instance().initialized());
    const IapProduct* diamonds2 = IapStore::instance().GetProductWithId("com.tavorin.tessaro.diamonds2");
    ASSERT_NE(diamonds2, nullptr);
    // Prices are written with a decimal comma, two decimals and the euro sign after a space.
    EXPECT_EQ(diamonds2->formattedPrice, "4,99 \u20ac");
    EXPECT_DOUBLE_EQ(diamonds2->price, 4.99);
    EXPECT_EQ(diamonds2->title, "Pouch of Diamonds");
    EXPECT_EQ(IapStore::instance().GetProductWithId("com.tavorin.tessaro.diamonds1")->formattedPrice, "0,99 \u20ac");
    // The shipped net prices give store prices that end in 9 cents.
    for (const auto& [id, product] : IapStore::instance().iapProductsById()) {
        EXPECT_NE(product.formattedPrice.find(",99 \u20ac"), std::string::npos) << id << " " << product.formattedPrice;
    }
    EXPECT_EQ(DesktopPurchaseFramework::FormatEuro(49.99), "49,99 \u20ac");
    // A whole amount keeps its two zeros.
    EXPECT_EQ(DesktopPurchaseFramework::FormatEuro(5.0), "5,00 \u20ac");
}

TEST_F(DesktopPurchaseFrameworkTest, buyOnTheSheetDeliversThePurchaseOnce) {
    const auto before = PixelAt(540, 1100);
    // The balance is compared with this starting value, so the test does not depend on how many
    // diamonds a new player has.
    const int diamonds = Shared::Model::Currencies::Currency::diamonds().value();
    IapStore::instance().Purchase("com.tavorin.tessaro.diamonds2", "ShopPopupView");
    app.RunFrames(2);
    ASSERT_NE(Sheet(), nullptr);
    // The veil darkens the corner; the panel is light; the Buy button is green.
    const auto corner = PixelAt(20, 20);
    // The three channels are summed, so the corner must average below 110 and, further down, the
    // panel above 200.
    EXPECT_LT(corner[0] + corner[1] + corner[2], 3 * 110);
    const auto panel = PixelAt(540, 760);
    EXPECT_GT(panel[0] + panel[1] + panel[2], 3 * 200);
    const auto buy = PixelAt(180, 1100);
    EXPECT_GT(buy[1], buy[0] + 40) << "green";
    EXPECT_NE(before, PixelAt(540, 1100));
    EXPECT_TRUE(purchases.empty()) << "nothing before the player chooses";
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(app, "store/purchase-sheet"));
    // The path starts at the root object of the sheet, the same name that Sheet() searches for.
    app.TapObject(std::string(DesktopPurchaseFramework::SHEET_NAME) + "/Panel/Buy");
    app.RunFrames(3);
    EXPECT_EQ(purchases, std::vector<std::string>{"Diamonds2"});
    EXPECT_TRUE(failures.empty());
    // Diamonds2 gives 550 diamonds; a second delivery would add 1100.
    EXPECT_EQ(Shared::Model::Currencies::Currency::diamonds().value(), diamonds + 550);
    EXPECT_EQ(Sheet(), nullptr);
    // The framework must have been told once that the purchase is complete.
    EXPECT_EQ(framework->confirmedTransactions().size(), 1u);
}

TEST_F(DesktopPurchaseFrameworkTest, cancelAndFailReachTheStoreAsTheirReasons) {
    TestSupport::ExpectedErrorLog expectedErrors;
    // Each round opens a sheet of its own, so the second one also shows that a failed purchase
    // does not block the next.
    for (const auto& [button, reason] : {std::pair{"Cancel", PurchaseFailureReason::UserCancelled},
                                         std::pair{"Fail", PurchaseFailureReason::PaymentDeclined}}) {
        IapStore::instance().Purchase("com.tavorin.tessaro.diamonds1", "");
        app.RunFrames(2);
        ASSERT_NE(Sheet(), nullptr) << button;
        app.TapObject(std::string(DesktopPurchaseFramework::SHEET_NAME) + "/Panel/" + button);
        app.RunFrames(3);
        ASSERT_FALSE(failures.empty()) << button;
        // The list grows across both rounds, so the newest entry belongs to the button just
        // tapped.
        EXPECT_EQ(failures.back(), reason) << button;
        EXPECT_EQ(Sheet(), nullptr) << button;
    }
    // Two rounds and two entries: each button reports its failure once.
    EXPECT_EQ(failures.size(), 2u);
    EXPECT_TRUE(purchases.empty());
}

}  // namespace
}  // namespace Tavorin::Tessaro::Main::View::Store
