// The store's purchase results on their own, against a popup manager holding the popups a
// purchase concerns: a purchase that cannot be delivered still closes the popups of the
// purchase and no other, a purchase is counted once and only after its delivery, and failures that come while the failure popup is up (open or still
// closing) report once.
#include "Main/View/MainPurchaseResults.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "Engine/Headless/TestApp.h"
#include "Engine/Scene/GameObject.h"
#include "Main/Model/Shop/IapCurrencyShopItem.h"
#include "Main/Model/Shop/ShopConfig.h"
#include "Main/Model/Shop/ShopTestWorld.h"
#include "Main/View/PopupManager.h"
#include "Main/View/PopupView.h"
#include "Scenes/SceneBuilding.h"
#include "Shared/Model/CapturedLog.h"
#include "Shared/Model/Currencies/DiamondsCurrency.h"
#include "Shared/Model/TypeFactory.h"
#include "Shared/View/CoroutineQueueComponent.h"
#include "TestSupport/ExpectedErrorLog.h"

namespace Tavorin::Tessaro::Main::View {
namespace {

using Engine::GameObject;
using Scenes::SceneBuilding;
using Shared::Model::Store::IapProduct;
using Shared::Model::Store::PurchaseFailureReason;

// Stand-ins named as the popups the results look for.
class LoadingPopupView final : public PopupView {};
class PiggyBankPopupView final : public PopupView {};
class PurchaseFailedPopupView final : public PopupView {};
// Belongs to no purchase; it is the popup that has to stay open when the others are closed.
class SettingsPopupView final : public PopupView {};

// Puts the four popups under one manager and counts how often the failure popup opens. Tests call
// the results directly, as the store would, and then ask the manager which popups are open.
class MainPurchaseResultsTest : public ::testing::Test {
protected:
    MainPurchaseResultsTest() {
        // The queue component and the popups are put on the object before PopupManager is added;
        // keep that order when adding a popup.
        managerObject.AddComponent<Shared::View::CoroutineQueueComponent>();
        loading = &SceneBuilding::AddPopup<LoadingPopupView>(managerObject, "LoadingPopup");
        piggyBank = &SceneBuilding::AddPopup<PiggyBankPopupView>(managerObject, "PiggyBankPopup");
        failed = &SceneBuilding::AddPopup<PurchaseFailedPopupView>(managerObject, "PurchaseFailedPopup");
        settings = &SceneBuilding::AddPopup<SettingsPopupView>(managerObject, "SettingsPopup");
        manager = &managerObject.AddComponent<PopupManager>();
        // Popups are compared by address, so openings of the other three leave the count alone.
        opened = manager->OnOpenPopup().Subscribe([this](PopupView& popup) {
            if (&popup == failed) ++failedOpenings;
        });
    }

    void Open(PopupView& popup) {
        manager->OpenPopup(popup);
        // Forty frames let the opening finish, so a test starts from a settled popup and not from
        // one in mid-animation.
        app.RunFrames(40);
    }

    Engine::Headless::TestApp app;
    Shared::Model::CapturedLog log;
    // Member order matters: the object is created in the scene of the running app, so app has to
    // be declared above it.
    GameObject& managerObject = GameObject::Create("PopupManager");
    PopupView* loading = nullptr;
    PopupView* piggyBank = nullptr;
    PopupView* failed = nullptr;
    PopupView* settings = nullptr;
    PopupManager* manager = nullptr;
    Engine::Subscription opened;
    int failedOpenings = 0;
    // Built before the constructor body adds the PopupManager and given no pointer to it, so it
    // has to find the manager when a result arrives.
    MainPurchaseResults results;
};

TEST_F(MainPurchaseResultsTest, aPurchaseNoShopItemSellsThrowsAndStillClosesThePopupsOfThePurchaseOnly) {
    // Declared first so that it is in place before the purchase logs its error.
    TestSupport::ExpectedErrorLog expectedErrors;
    Open(*settings);
    Open(*piggyBank);
    Open(*loading);
    IapProduct product;
    product.id = "id.Unknown";
    product.shopItemName = "NoSuchShopItem";
    // The exception tells the caller that nothing was delivered. The popups are checked right
    // after it without running a frame, because a popup stops counting as open as soon as it
    // begins to close.
    EXPECT_THROW(results.OnPurchase(&product, "purchase"), std::runtime_error);
    EXPECT_FALSE(manager->IsPopupOpen(*loading));
    EXPECT_FALSE(manager->IsPopupOpen(*piggyBank));
    EXPECT_TRUE(manager->IsPopupOpen(*settings)) << "not a popup of the purchase";
    EXPECT_TRUE(
        log.Has(Engine::LogLevel::Error, "MainView: No shop item NoSuchShopItem for id.Unknown - nothing delivered"));
    // A result without a product takes the same way out: it throws, and Settings is still open
    // after enough frames for a late close to show.
    EXPECT_THROW(results.OnPurchase(nullptr, "purchase"), std::runtime_error);
    app.RunFrames(40);
    EXPECT_TRUE(manager->IsPopupOpen(*settings));
}

TEST_F(MainPurchaseResultsTest, failuresWhileTheFailurePopupIsOpenOrClosingReportOnce) {
    Open(*loading);
    // A failure may come without a product. It closes the loading popup and opens the report in
    // the same call.
    results.OnPurchaseFailed(nullptr, PurchaseFailureReason::PaymentDeclined);
    EXPECT_FALSE(manager->IsPopupOpen(*loading));
    EXPECT_TRUE(manager->IsPopupOpen(*failed));
    app.RunFrames(40);

    results.OnPurchaseFailed(nullptr, PurchaseFailureReason::UserCancelled);
    EXPECT_TRUE(manager->IsPopupOpen(*failed));
    failed->Close();
    ASSERT_TRUE(manager->IsPopupClosing(*failed));
    // The popup is now neither open nor gone. Checking only IsPopupOpen() would open it a second
    // time here, so the closing state has to count as well.
    results.OnPurchaseFailed(nullptr, PurchaseFailureReason::UserCancelled);
    EXPECT_FALSE(manager->IsPopupOpen(*failed)) << "not reopened while it closes";
    // Three failures so far, one opening: the second came while the popup was open, the third
    // while it was closing.
    EXPECT_EQ(failedOpenings, 1);

    app.RunFrames(40);
    results.OnPurchaseFailed(nullptr, PurchaseFailureReason::UserCancelled);
    EXPECT_TRUE(manager->IsPopupOpen(*failed)) << "a failure after the report has closed is reported again";
    app.RunFrames(40);
    EXPECT_EQ(failedOpenings, 2);
}

// A store item whose delivery fails half-way, after the diamonds were given.
class FailingDeliveryShopItem final : public Model::Shop::IapCurrencyShopItem {
public:
    using IapCurrencyShopItem::IapCurrencyShopItem;
    // The base delivery runs first, so the diamonds are already with the player when the exception
    // leaves.
    void Deliver() override {
        IapCurrencyShopItem::Deliver();
        throw std::runtime_error("the delivery failed");
    }
};

// Runs a delivery that throws and then one that succeeds through the same results object, and
// compares the purchase counts and the diamonds after both.
TEST_F(MainPurchaseResultsTest, aPurchaseIsCountedOnceAfterItsDeliveryAndADeliveryThatThrowsIsNotCounted) {
    using Model::Shop::ShopItem;
    using Model::Shop::Testing::StoreItem;
    // Has to stand before UseCatalogue(), which needs the class for "failingDelivery" to build the
    // item. Being declared before world, it is also removed after it.
    const Shared::Model::ScopedTypeRegistration<ShopItem, const std::string&> failing(
        Model::Shop::ShopConfig::ClassNameOf("failingDelivery"),
        [](const std::string& name) { return std::make_unique<FailingDeliveryShopItem>(name); });
    Model::Shop::Testing::ShopTestWorld world;
    world.UseCatalogue({StoreItem("iapCurrency", "Diamonds1", 100), StoreItem("failingDelivery", "Broken", 50),
                        Model::Shop::Testing::NoAds()});
    auto& diamonds = Shared::Model::Currencies::Currency::diamonds();
    const int before = diamonds.value();

    IapProduct broken;
    broken.id = "id.Broken";
    broken.shopItemName = "Broken";
    EXPECT_THROW(results.OnPurchase(&broken, "purchase"), std::runtime_error);
    // The count stays 0 although the diamonds were given, because counting comes after a delivery
    // that returns normally.
    EXPECT_EQ(ShopItem::FindByName("Broken")->purchasedCount(), 0) << "pending in the store, counted when it is delivered";

    Open(*loading);
    IapProduct sold;
    sold.id = "id.Diamonds1";
    sold.shopItemName = "Diamonds1";
    results.OnPurchase(&sold, "purchase");
    EXPECT_EQ(ShopItem::FindByName("Diamonds1")->purchasedCount(), 1);
    // 50 come from Broken, given before its exception, and 100 from Diamonds1. Neither amount is
    // taken back or given twice.
    EXPECT_EQ(diamonds.value(), before + 50 + 100);
    EXPECT_FALSE(manager->IsPopupOpen(*loading));
}

}  // namespace
}  // namespace Tavorin::Tessaro::Main::View
