/*
 * Sends the player from the popup on to the shop with one button, whose press is wired up when the
 * popup wakes.
 */
#include "Main/View/BuyMissingDiamondsPopup/BuyMissingDiamondsPopupView.h"

#include "Main/View/MainView.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::BuyMissingDiamondsPopup {

void BuyMissingDiamondsPopupView::Awake() {
    PopupView::Awake();
    goToShopButton_ =
        ::Tavorin::Tessaro::Shared::View::RequirePart<Engine::Button>(*this, {Parts::BUTTONS, Parts::GO_TO_SHOP_BUTTON});
    if (auto* button = goToShopButton_.Get())
        goToShopClick_ = button->OnClick().Subscribe([this] { GoToShopPressed(); });
}

void BuyMissingDiamondsPopupView::GoToShopPressed() {
    // A second press during the closing ends here, so the shop is opened once.
    if (!ActOnce()) return;
    Close();
    if (auto* mainView = MainView::instance()) mainView->OpenShopPopup();
}

}  // namespace Tavorin::Tessaro::Main::View::BuyMissingDiamondsPopup
