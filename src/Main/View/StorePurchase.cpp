/*
 * Opens the loading popup, asks the item to purchase and takes the popup down again if that is
 * refused or throws. No flag of its own is kept: the open popup is the only record of a waiting
 * purchase, and Start reads it through Waiting before doing anything else.
 */
#include "Main/View/StorePurchase.h"

#include <exception>

#include "Main/View/LoadingPopup/LoadingPopupView.h"
#include "Main/View/MainView.h"
#include "Main/View/PopupManager.h"

namespace Tavorin::Tessaro::Main::View {

using LoadingPopup::LoadingPopupView;

namespace {
LoadingPopupView* FindLoadingPopup() {
    auto* popupManager = PopupManager::instance();
    return popupManager ? dynamic_cast<LoadingPopupView*>(popupManager->FindPopupView(typeid(LoadingPopupView)))
                        : nullptr;
}
}  // namespace

bool StorePurchase::Waiting() {
    auto* popupManager = PopupManager::instance();
    auto* loading = FindLoadingPopup();
    return popupManager && loading && popupManager->IsPopupOpen(*loading);
}

bool StorePurchase::Start(Model::Shop::ShopItem& item) {
    if (Waiting()) {
        MainView::log().Debug("A purchase waits for the store - " + item.name() + " not bought");
        return false;
    }
    auto* popupManager = PopupManager::instance();
    LoadingPopupView* loading = FindLoadingPopup();
    if (popupManager && loading)
        popupManager->OpenPopup<LoadingPopupView>([](LoadingPopupView& popup) { popup.autoCloseSeconds = 0; });
    const auto closeLoading = [&] {
        if (popupManager && loading && popupManager->IsPopupOpen(*loading)) popupManager->ClosePopup(*loading);
    };
    bool started = false;
    try {
        started = item.Purchase();
    } catch (const std::exception&) {
        // An exception leaves no answer to wait for, so the popup comes down before the caller
        // gets the error; left open, it would make Waiting refuse each later press.
        closeLoading();
        throw;
    }
    if (!started) closeLoading();
    return started;
}

}  // namespace Tavorin::Tessaro::Main::View
