#include "Shared/Model/Currencies/DiamondsCurrency.h"

#include "Shared/Model/Currencies/CurrencyTracking.h"

namespace Tavorin::Tessaro::Shared::Model::Currencies {

void DiamondsCurrency::TrackPay(int amount, PayReason payReason) {
    CurrencyTracking::TrackPayWithDiamonds(amount, payReason);
}

}  // namespace Tavorin::Tessaro::Shared::Model::Currencies
