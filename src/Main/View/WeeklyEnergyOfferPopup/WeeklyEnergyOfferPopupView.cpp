/*
 * Binds the weekly energy offer to the popup: Awake finds the timer, price label and buy button,
 * GetLimitedOffer names the offer, and Open shows the price and state of the item it sells. The
 * timer label is handed to the base class, and a press goes to the inherited BuyPressed.
 */
#include "Main/View/WeeklyEnergyOfferPopup/WeeklyEnergyOfferPopupView.h"

#include <string>

#include "Main/Model/Shop/ShopItem.h"
#include "Shared/Model/LimitedOffers/WeeklyEnergyLimitedOffer.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::WeeklyEnergyOfferPopup {

using ::Tavorin::Tessaro::Shared::View::RequirePart;

void WeeklyEnergyOfferPopupView::Awake() {
    OfferPopupBaseView::Awake();
    SetTimerText(RequirePart<Engine::TextLabel>(*this, Parts::TIMER));
    buyButtonValueText_ = RequirePart<Engine::TextLabel>(*this, {Parts::BUY_BUTTON, Parts::VALUE});
    // The view binds its own buy button, as the Special3 offer does.
    buyButton_ = RequirePart<Engine::Button>(*this, Parts::BUY_BUTTON);
    if (auto* button = buyButton_.Get()) buyClick_ = button->OnClick().Subscribe([this] { BuyPressed(); });
}

Shared::OfferPopupBaseView::LimitedOffer& WeeklyEnergyOfferPopupView::GetLimitedOffer() {
    return LimitedOffer::Find<::Tavorin::Tessaro::Shared::Model::LimitedOffers::WeeklyEnergyLimitedOffer>();
}

void WeeklyEnergyOfferPopupView::Open() {
    OfferPopupBaseView::Open();
    // The item may be null: the price is then empty and the button disabled. An item that is not
    // available still shows its price but cannot be pressed.
    auto* item = limitedOffer()->shopItem();
    if (auto* label = buyButtonValueText_.Get()) label->text = item ? item->formattedPrice() : std::string();
    if (auto* button = buyButton_.Get()) button->SetInteractable(item && item->available());
}

}  // namespace Tavorin::Tessaro::Main::View::WeeklyEnergyOfferPopup
