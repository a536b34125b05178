/*
 * Runs a limited-offer popup while it is open: opening fetches the offer and starts a routine that
 * rewrites the countdown, and closing stops it. The routine closes the popup itself once the offer
 * is unavailable, and a buy press checks the same offer again before the store purchase starts.
 */
#include "Main/View/Shared/OfferPopupBaseView.h"

#include <string>

#include "Main/Model/Shop/ShopItem.h"
#include "Main/View/StorePurchase.h"
#include "Shared/Model/DateTimeUtil.h"

namespace Tavorin::Tessaro::Main::View::Shared {

void OfferPopupBaseView::Open() {
    PopupView::Open();
    limitedOffer_ = &GetLimitedOffer();
    // Stopped first, so a second Open without a Close leaves one routine running, not two.
    StopRoutine(refresh_);
    refresh_ = StartRoutine(RefreshCo());
}

void OfferPopupBaseView::Close() {
    StopRoutine(refresh_);
    PopupView::Close();
}

Engine::Routine OfferPopupBaseView::RefreshCo() {
    ShowTimeLeft();
    while (true) {
        co_await Engine::WaitForSeconds{REFRESH_SECONDS};
        if (!limitedOffer_ || !limitedOffer_->available()) {
            // Skipped while a close is already under way, so it is not started twice.
            if (isOpen() && !isClosing()) Close();
            co_return;
        }
        ShowTimeLeft();
    }
}

void OfferPopupBaseView::ShowTimeLeft() {
    auto* label = timerText_.Get();
    if (!label || !limitedOffer_) return;
    // An offer that has ended shows no time left until the next look closes the popup.
    label->text = limitedOffer_->available()
                      ? ::Tavorin::Tessaro::Shared::Model::DateTimeUtil::UntilString(limitedOffer_->endsAt(), true)
                      : std::string();
}

void OfferPopupBaseView::BuyPressed() {
    if (!limitedOffer_ || !limitedOffer_->available() || !limitedOffer_->shopItem() || !canAct()) return;
    StorePurchase::Start(*limitedOffer_->shopItem());
}

}  // namespace Tavorin::Tessaro::Main::View::Shared
