/*
 * Reports spent diamonds to the shared tracking instance, turning the pay reason into its text
 * name on the way.
 */
#include "Shared/Model/Currencies/DiamondsCurrency.h"

#include "Shared/Model/Trackings/Tracking.h"

namespace Tavorin::Tessaro::Shared::Model::Currencies {

void DiamondsCurrency::TrackPay(int amount, PayReason payReason) {
    Trackings::Tracking::instance().TrackPayWithDiamonds(amount, EnumUtil::Name(payReason));
}

}  // namespace Tavorin::Tessaro::Shared::Model::Currencies
