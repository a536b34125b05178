#include "Shared/Model/Currencies/CoinsCurrency.h"

#include "Shared/Model/Currencies/CurrencyTracking.h"

namespace Tavorin::Tessaro::Shared::Model::Currencies {

void CoinsCurrency::TrackPay(int amount, PayReason payReason) {
    CurrencyTracking::TrackPayWithCoins(amount, payReason);
}

void CoinsCurrency::TrackIncrease(int amount, IncreaseReason increaseReason) {
    CurrencyTracking::TrackIncreaseCoins(amount, increaseReason);
}

}  // namespace Tavorin::Tessaro::Shared::Model::Currencies
