/*
 * Sends coin payments and increases to tracking, with the reason given as its enum name; Currency
 * calls these hooks once the balance has been updated.
 */
#include "Shared/Model/Currencies/CoinsCurrency.h"

#include "Shared/Model/Trackings/Tracking.h"

namespace Tavorin::Tessaro::Shared::Model::Currencies {

void CoinsCurrency::TrackPay(int amount, PayReason payReason) {
    Trackings::Tracking::instance().TrackPayWithCoins(amount, EnumUtil::Name(payReason));
}

void CoinsCurrency::TrackIncrease(int amount, IncreaseReason increaseReason) {
    Trackings::Tracking::instance().TrackIncreaseCoins(amount, EnumUtil::Name(increaseReason));
}

}  // namespace Tavorin::Tessaro::Shared::Model::Currencies
