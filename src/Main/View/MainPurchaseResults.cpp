#include "Main/View/MainPurchaseResults.h"

#include <exception>
#include <stdexcept>

#include "Main/Model/Shop/ShopItem.h"
#include "Main/View/MainPopupOpeners.h"
#include "Main/View/MainView.h"
#include "Main/View/PopupManager.h"
#include "Main/View/PurchaseFailedPopup/PurchaseFailedPopupView.h"
#include "Shared/Model/EnumUtil.h"

namespace Tavorin::Tessaro::Main::View {

const std::vector<std::string_view>& MainPurchaseResults::PurchasePopups() {
    static const std::vector<std::string_view> names = {"LoadingPopupView",       "ShopPopupView",
                                                        "PiggyBankPopupView",     "BuyNoAdsPopupView",
                                                        "Special3OfferPopupView", "WeeklyEnergyOfferPopupView"};
    return names;
}

void MainPurchaseResults::OnPurchase(const Shared::Model::Store::IapProduct* iapProduct, const std::string&) {
    // Whatever happens below, the popups of the purchase close: the loading popup has no
    // close of its own and would cover the screen for good.
    struct ClosePurchasePopups {
        ~ClosePurchasePopups() {
            try {
                for (const auto name : PurchasePopups()) MainPopupOpeners::ClosePopupNamed(name);
            } catch (const std::exception& e) {
                MainView::log().Error(std::string("Closing the purchase popups failed: ") + e.what());
            }
        }
    } closePurchasePopups;
    // A throw leaves the purchase pending in the store; nothing is counted.
    if (!iapProduct) {
        MainView::log().Error("A purchase of a product the store never reported");
        throw std::runtime_error("a purchase of a product the store never reported");
    }
    auto* shopItem = Model::Shop::ShopItem::FindByName(iapProduct->shopItemName);
    if (!shopItem) {
        MainView::log().Error("No shop item " + iapProduct->shopItemName + " for " + iapProduct->id +
                              " - nothing delivered");
        throw std::runtime_error("no shop item " + iapProduct->shopItemName + " for " + iapProduct->id);
    }
    // Counted only once it is delivered: a delivery that throws leaves the purchase pending in
    // the store, whose next offer of it delivers and counts it then, once.
    shopItem->Deliver();
    shopItem->PurchaseFinished();
}

void MainPurchaseResults::OnPurchaseFailed(const Shared::Model::Store::IapProduct*,
                                           Shared::Model::Store::PurchaseFailureReason purchaseFailureReason) {
    MainPopupOpeners::ClosePopupNamed("LoadingPopupView");
    auto* popupManager = PopupManager::instance();
    PopupView* failed = MainPopupOpeners::FindPopupNamed("PurchaseFailedPopupView");
    if (!popupManager || !failed) {
        MainView::log().Debug("PurchaseFailedPopupView is not built yet - purchase failed: " +
                              Shared::Model::EnumUtil::Name(purchaseFailureReason));
        return;
    }
    if (popupManager->IsPopupOpen(*failed) || popupManager->IsPopupClosing(*failed)) return;
    // A cancel reads apart from a failure.
    if (auto* view = dynamic_cast<PurchaseFailedPopup::PurchaseFailedPopupView*>(failed))
        view->purchaseFailureReason = purchaseFailureReason;
    popupManager->OpenPopup(*failed);
}

}  // namespace Tavorin::Tessaro::Main::View
