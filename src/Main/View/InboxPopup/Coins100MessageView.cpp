/*
 * Fills a coin gift's inbox row and credits the coins when the gift is given.
 */
#include "Main/View/InboxPopup/Coins100MessageView.h"

#include "Shared/Model/Currencies/CoinsCurrency.h"
#include "Shared/Model/Currencies/Currency.h"

namespace Tavorin::Tessaro::Main::View::InboxPopup {

using ::Tavorin::Tessaro::Shared::Model::Currencies::Currency;

void Coins100MessageView::InitializeFromRequest(const SocialNetworkRequest& request) {
    MessageView::InitializeFromRequest(request);
    // Set after the base has run, so this subject stands whatever the base filled in.
    SetSubject(SUBJECT);
}

void Coins100MessageView::Give() { Currency::coins().Increase(COINS, Currency::IncreaseReason::SocialRequest); }

}  // namespace Tavorin::Tessaro::Main::View::InboxPopup
