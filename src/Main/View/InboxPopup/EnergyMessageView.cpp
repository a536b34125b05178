/*
 * Fills a life gift's inbox row and turns the gift into energy when it is given.
 */
#include "Main/View/InboxPopup/EnergyMessageView.h"

#include "Map/Model/MapModel.h"
#include "Shared/Model/Currencies/Currency.h"
#include "Shared/Model/Currencies/EnergyCurrency.h"

namespace Tavorin::Tessaro::Main::View::InboxPopup {

using ::Tavorin::Tessaro::Shared::Model::Currencies::Currency;

void EnergyMessageView::InitializeFromRequest(const SocialNetworkRequest& request) {
    MessageView::InitializeFromRequest(request);
    SetSubject(SUBJECT);
}

void EnergyMessageView::Give() {
    auto& energy = Currency::energy();
    // Worked out when the gift is given, not when the row is filled, so the amount follows the
    // level that is current by then.
    const int life =
        energy.GetCostForPlayingLevel(Map::Model::MapModel::instance().currentLevelNumberCapped(), true);
    energy.Increase(life, Currency::IncreaseReason::SocialRequest);
}

}  // namespace Tavorin::Tessaro::Main::View::InboxPopup
