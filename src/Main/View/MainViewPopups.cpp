// The main scene controller's popup openers, the limited offers' auto-open rule, the store
// page and the store's purchase results.
#include <exception>
#include <stdexcept>
#include <vector>

#include "Engine/Core/TypeName.h"
#include "Engine/Services/Services.h"
#include "Game/Model/Levels/Level.h"
#include "Main/Model/Shop/IapCurrencyShopItem.h"
#include "Main/Model/Shop/ShopItem.h"
#include "Main/View/BuyPowerUpPopup/BuyPowerUpPopupView.h"
#include "Main/View/LostPopup/LostPopupView.h"
#include "Main/View/MainSceneServices.h"
#include "Main/View/MainView.h"
#include "Main/View/OpenChestPopup/OpenChestPopupView.h"
#include "Main/View/PausePopup/PausePopupView.h"
#include "Main/View/WonPopup/WonPopupView.h"
#include "Shared/Model/Store/IapStore.h"
#include "Tutorials/View/TutorialsView.h"

namespace Tavorin::Tessaro::Main::View {

namespace {
// Matches on the popup's runtime type name, so className must equal what TypeName() returns,
// character for character. Empty slots in the manager's list are skipped and the first match wins.
// Null means either no popup manager or no popup registered under that name, and callers treat
// both alike.
PopupView* FindRegisteredPopup(std::string_view className) {
    auto* popupManager = PopupManager::instance();
    if (!popupManager) return nullptr;
    for (PopupView* popup : popupManager->registeredPopupViews())
        if (popup && popup->TypeName() == className) return popup;
    return nullptr;
}

// The popups a finished purchase closes, in this order.
const std::vector<std::string>& PurchasePopups() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const std::vector<std::string> names = {"LoadingPopupView",       "ShopPopupView",
                                                   "PiggyBankPopupView",     "BuyNoAdsPopupView",
                                                   "Special3OfferPopupView", "WeeklyEnergyOfferPopupView"};
    return names;
}
}  // namespace

void MainView::LogPopupMissing(std::string_view className) const {
    log().Debug(std::string(className) + " is not built yet - not opened");
}

// Does nothing when there is no popup manager.
void MainView::CloseAllPopups() {
    if (auto* popupManager = PopupManager::instance()) popupManager->CloseAllPopups();
}

// Opens a popup that needs no inputs. Null comes back when there is no popup manager; otherwise
// the manager's own answer is passed on.
PopupView* MainView::OpenPopupNamed(std::string_view className) {
    // A popup not built yet is logged by the manager.
    auto* popupManager = PopupManager::instance();
    return popupManager ? popupManager->OpenRegisteredPopup(className) : nullptr;
}

// Safe to call for a popup that is not registered or not open, because both cases fall through
// without effect. OnPurchase relies on this when it runs through its whole list although few of
// those popups are likely to be open.
void MainView::ClosePopupNamed(const std::string& className) {
    auto* popupManager = PopupManager::instance();
    PopupView* popup = FindRegisteredPopup(className);
    if (popupManager && popup && popupManager->IsPopupOpen(*popup)) popupManager->ClosePopup(*popup);
}

// Each opener passes its inputs once its popup is built; until then it logs.
void MainView::OpenShopPopup() { OpenPopupNamed("ShopPopupView"); }
void MainView::OpenBoostersOverviewPopup(bool) { OpenPopupNamed("BoostersOverviewPopupView"); }
void MainView::OpenBuyEnergyPopup(int levelNumber) {
    log().Debug("OpenBuyEnergyPopup for level " + std::to_string(levelNumber));
    OpenPopupNamed("BuyEnergyPopupView");
}
void MainView::OpenBuyMissingCoinsPopup(int, std::function<void()>) { OpenPopupNamed("BuyMissingCoinsPopupView"); }
void MainView::OpenBuyMissingDiamondsPopup(int, std::function<void()>) { OpenPopupNamed("BuyMissingDiamondsPopupView"); }
PopupView* MainView::OpenBuyPowerUpPopup(::Tavorin::Tessaro::Shared::Model::PowerUps::PowerUp::Type powerUpType) {
    using BuyPowerUpPopup::BuyPowerUpPopupView;
    auto* popupManager = PopupManager::instance();
    // The manager finds the view by its C++ type and returns a base pointer, so the cast is needed
    // to reach the members of the concrete view. A null result skips the check below and leaves
    // the matter to OpenPopup.
    auto* popup = popupManager ? dynamic_cast<BuyPowerUpPopupView*>(popupManager->FindPopupView(typeid(BuyPowerUpPopupView)))
                               : nullptr;
    // A popup still playing its close counts as open here. Without this test a second request
    // would change powerUpType on a view that is still on screen.
    if (popup && (popup->isOpen() || popup->isClosing())) {
        log().Debug("BuyPowerUpPopupView already open - log Debug instead of Error");
        // Null tells the caller that this request opened nothing, even though a popup of this type
        // may be visible.
        return nullptr;
    }
    return OpenPopup<BuyPowerUpPopupView>([powerUpType](BuyPowerUpPopupView& view) { view.powerUpType = powerUpType; });
}
void MainView::OpenSettingsPopup() { OpenPopupNamed("SettingsPopupView"); }
void MainView::OpenDisconnectPopup() { OpenPopupNamed("DisconnectPopupView"); }
void MainView::OpenConnectionFailurePopup() { OpenPopupNamed("ConnectionFailurePopupView"); }
void MainView::OpenConnectionSuccessPopup() { OpenPopupNamed("ConnectionSuccessPopupView"); }
void MainView::OpenReconnectionSuccessPopup() { OpenPopupNamed("ReconnectionSuccessPopupView"); }

void MainView::OpenWonPopup(int rewardForRemainingMoves) {
    // The scene is put in its end state before the popup is requested, so code run by the opening
    // already sees State::End.
    state = State::End;
    OpenPopup<WonPopup::WonPopupView>(
        [rewardForRemainingMoves](WonPopup::WonPopupView& popup) { popup.rewardForRemainingMoves = rewardForRemainingMoves; });
}

void MainView::OpenLostPopup() {
    state = State::End;
    // An offer declined may still be open below.
    CloseAllPopups();
    // Must come after CloseAllPopups, which would otherwise close the lost popup as well.
    OpenPopup<LostPopup::LostPopupView>();
}

OpenChestPopup::OpenChestPopupView* MainView::OpenOpenChestPopup(::Tavorin::Tessaro::Shared::Model::Chests::Chest& chest, bool transparentMode) {
    // The chest is captured by reference and handed to Initialize without a copy made here, so it
    // must still exist when the initialiser runs.
    return OpenPopup<OpenChestPopup::OpenChestPopupView>(
        [&chest, transparentMode](OpenChestPopup::OpenChestPopupView& popup) { popup.Initialize(chest, transparentMode); });
}

void MainView::OpenPausePopup(Level& level) {
    // The popup gets the address of the caller's level, so the level has to outlive the popup's
    // use of it.
    OpenPopup<PausePopup::PausePopupView>([&level](PausePopup::PausePopupView& popup) { popup.SetLevel(&level); });
}

// More than a query: a true answer also marks the offer as auto-opened. Ask only when the offer
// will really be opened on true, or its turn is used up for nothing.
bool MainView::ShouldAutoOpen(const std::string& limitedOfferClassName) {
    const auto* tutorials = Tutorials::View::TutorialsView::instance();
    // Tested before the offer is touched, so a running tutorial does not use up the offer's
    // automatic opening.
    if (tutorials && tutorials->tutorialActive()) return false;
    LimitedOfferSeam* offer = MainSceneServices::Current().FindLimitedOffer(limitedOfferClassName);
    if (!offer) return false;
    // Both values are read up front so that the log line can show the two of them. With available
    // true and canAutoOpen false, it logs "available=True  canAutoOpen=False", returns false and
    // leaves the offer unmarked.
    const bool available = offer->available();
    const bool canAutoOpen = offer->canAutoOpen();
    if (available && canAutoOpen) {
        offer->MarkAutoOpened();
        return true;
    }
    log().Debug(limitedOfferClassName + " not auto-opening. available=" + (available ? "True" : "False") +
                "  canAutoOpen=" + (canAutoOpen ? "True" : "False"));
    return false;
}

void MainView::OpenStoreURL() {
    // The market scheme is the one Android's store app answers to, and the app's own identifier
    // selects the page.
    Engine::Services::App().OpenURL("market://details?id=" + Engine::Services::App().Identifier());
}

// Turns a finished store purchase into a delivered shop item. Returning normally means that
// PurchaseFinished and Deliver both ran through; an exception tells the caller that the purchase
// was not completed.
void MainView::OnPurchase(const ::Tavorin::Tessaro::Shared::Model::Store::IapProduct* iapProduct, const std::string&) {
    // Whatever happens below, the popups of the purchase close: the loading popup has no
    // close of its own and would cover the screen for good.
    struct ClosePurchasePopups {
        MainView& view;
        // Runs on every way out of OnPurchase: after delivery on success, and during unwinding
        // when something throws. An exception leaving a destructor would end the program, so a
        // failing close is caught and logged here instead.
        ~ClosePurchasePopups() {
            try {
                for (const auto& name : PurchasePopups()) view.ClosePopupNamed(name);
            } catch (const std::exception& e) {
                log().Error(std::string("Closing the purchase popups failed: ") + e.what());
            }
        }
    } closePurchasePopups{*this};
    // A throw leaves the purchase pending in the store, which offers it again at the next
    // start (a catalogue that knows the item then delivers it); nothing is counted.
    if (!iapProduct) {
        log().Error("A purchase of a product the store never reported");
        throw std::runtime_error("a purchase of a product the store never reported");
    }
    // The link from store product to shop item is the product's shopItemName, not its store id.
    // The id appears only in the messages.
    auto* shopItem = Model::Shop::ShopItem::FindByName(iapProduct->shopItemName);
    if (!shopItem) {
        log().Error("No shop item " + iapProduct->shopItemName + " for " + iapProduct->id + " - nothing delivered");
        throw std::runtime_error("no shop item " + iapProduct->shopItemName + " for " + iapProduct->id);
    }
    // PurchaseFinished comes first, so if it throws, Deliver is not reached and the exception goes
    // on to the caller.
    shopItem->PurchaseFinished();
    shopItem->Deliver();
}

void MainView::OnPurchaseFailed(const ::Tavorin::Tessaro::Shared::Model::Store::IapProduct*,
                                ::Tavorin::Tessaro::Shared::Model::Store::PurchaseFailureReason purchaseFailureReason) {
    // Done before the early returns below, so the loading popup goes away even when there is no
    // failure popup to show.
    ClosePopupNamed("LoadingPopupView");
    auto* popupManager = PopupManager::instance();
    PopupView* failed = FindRegisteredPopup("PurchaseFailedPopupView");
    if (!popupManager || !failed) {
        // With no popup to show, the log is the one place here where the reason for the failure is
        // recorded.
        log().Debug("PurchaseFailedPopupView is not built yet - purchase failed: " +
                    ::Tavorin::Tessaro::Shared::Model::EnumUtil::Name(purchaseFailureReason));
        return;
    }
    // A second failure arriving while the popup is open or closing leaves it as it is rather than
    // opening it again.
    if (popupManager->IsPopupOpen(*failed) || popupManager->IsPopupClosing(*failed)) return;
    popupManager->OpenPopup(*failed);
}

}  // namespace Tavorin::Tessaro::Main::View
