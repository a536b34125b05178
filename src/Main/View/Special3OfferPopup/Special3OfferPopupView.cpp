/*
 * Fills the popup's labels anew at each opening from two shop items: the one the limited offer
 * sells and the regular pack it is compared with. Waking binds the labels and the button that Open
 * later writes to. GetLimitedOffer gives the base class the offer to work with, and the handler
 * for the buy button is inherited from there.
 */
#include "Main/View/Special3OfferPopup/Special3OfferPopupView.h"

#include <string>

#include "Main/Model/Shop/CurrencyShopItemBase.h"
#include "Shared/Model/LimitedOffers/Special3LimitedOffer.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::Special3OfferPopup {

using ::Tavorin::Tessaro::Shared::View::RequirePart;

void Special3OfferPopupView::Awake() {
    OfferPopupBaseView::Awake();
    SetTimerText(RequirePart<Engine::TextLabel>(*this, Parts::TIMER));
    valueText_ = RequirePart<Engine::TextLabel>(*this, {Parts::OFFER_BOX, Parts::VALUE});
    valuePriceText_ = RequirePart<Engine::TextLabel>(*this, {Parts::OFFER_BOX, Parts::VALUE_PRICE});
    valuePriceOldText_ = RequirePart<Engine::TextLabel>(*this, {Parts::OFFER_BOX, Parts::VALUE_PRICE_OLD});
    buyButton_ = RequirePart<Engine::Button>(*this, Parts::BUY_BUTTON);
    if (auto* button = buyButton_.Get()) buyClick_ = button->OnClick().Subscribe([this] { BuyPressed(); });
}

Shared::OfferPopupBaseView::LimitedOffer& Special3OfferPopupView::GetLimitedOffer() {
    return LimitedOffer::Find<::Tavorin::Tessaro::Shared::Model::LimitedOffers::Special3LimitedOffer>();
}

void Special3OfferPopupView::Open() {
    OfferPopupBaseView::Open();
    using Model::Shop::CurrencyShopItemBase;
    using Model::Shop::ShopItem;
    // Read after the base's Open. The offer itself must exist here, while a missing item is
    // covered by the checks below.
    auto* item = limitedOffer()->shopItem();
    const auto* pack = dynamic_cast<const CurrencyShopItemBase*>(item);
    // An item that is no currency pack has no amount to show; the label is then cleared, so no
    // earlier text stays.
    if (auto* label = valueText_.Get()) label->text = pack ? std::to_string(pack->amount()) : std::string();
    if (auto* label = valuePriceText_.Get()) label->text = item ? item->formattedPrice() : std::string();
    const ShopItem* regular = ShopItem::FindByName(REGULAR_PACK_ITEM);
    if (auto* label = valuePriceOldText_.Get()) label->text = regular ? regular->formattedPrice() : std::string();
    // The store may have no product for it: such an offer cannot be pressed from the first frame.
    if (auto* button = buyButton_.Get()) button->SetInteractable(item && item->available());
}

}  // namespace Tavorin::Tessaro::Main::View::Special3OfferPopup
