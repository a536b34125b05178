/*
 * Shows the price of the offer to remove ads and passes a press on to the store purchase. Open
 * fetches the shop item again each time, and until then BuyPressed does nothing.
 */
#include "Main/View/BuyNoAdsPopup/BuyNoAdsPopupView.h"

#include "Main/View/StorePurchase.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::BuyNoAdsPopup {

using ::Tavorin::Tessaro::Shared::View::RequirePart;

void BuyNoAdsPopupView::Awake() {
    PopupView::Awake();
    buttonButton_ = RequirePart<Engine::Button>(*this, {Parts::BUTTONS, Parts::PAY_BUTTON});
    buttonTextText_ = RequirePart<Engine::TextLabel>(*this, {Parts::BUTTONS, Parts::PAY_BUTTON, Parts::TEXT});
    if (auto* button = buttonButton_.Get()) buttonClick_ = button->OnClick().Subscribe([this] { BuyPressed(); });
}

void BuyNoAdsPopupView::Open() {
    PopupView::Open();
    noAdsShopItem_ = &Model::Shop::ShopItem::Find<NoAdsShopItem>();
    // Filled after the base's Open, since the label is found in Awake.
    if (auto* label = buttonTextText_.Get()) label->text = noAdsShopItem_->formattedPrice();
    // An item the store has no product for cannot be pressed from the first frame on.
    if (auto* button = buttonButton_.Get()) button->SetInteractable(noAdsShopItem_->available());
}

void BuyNoAdsPopupView::BuyPressed() {
    // The action is checked but not used up here, so starting a purchase does not by itself block
    // a later press.
    if (!noAdsShopItem_ || !noAdsShopItem_->available() || !canAct()) return;
    StorePurchase::Start(*noAdsShopItem_);
}

}  // namespace Tavorin::Tessaro::Main::View::BuyNoAdsPopup
