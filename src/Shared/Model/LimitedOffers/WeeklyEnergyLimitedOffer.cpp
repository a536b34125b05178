/*
 * Sets the offer's item and timing, and puts an infinite-energy check in front of the base class's
 * availability rule.
 */
#include "Shared/Model/LimitedOffers/WeeklyEnergyLimitedOffer.h"

#include "Shared/Model/Currencies/Currency.h"
#include "Shared/Model/Currencies/EnergyCurrency.h"

namespace Tavorin::Tessaro::Shared::Model::LimitedOffers {

void WeeklyEnergyLimitedOffer::Initialize() {
    SetShopItem(SHOP_ITEM_NAME);
    // 144 to 192 hours is six to eight days.
    SetHoursBlocked(144, 192);
    SetDuration(86400);
    SetAutoOpenInterval(21600);
}

bool WeeklyEnergyLimitedOffer::available() const {
    if (Currencies::Currency::energy().hasInfiniteEnergy()) return false;
    return LimitedOffer::available();
}

}  // namespace Tavorin::Tessaro::Shared::Model::LimitedOffers
