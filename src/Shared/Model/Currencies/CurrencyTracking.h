#pragma once
// The currencies' reports to the tracking manager, kept in one place.
#include "Shared/Model/Currencies/Currency.h"

namespace Tavorin::Tessaro::Shared::Model::Currencies::CurrencyTracking {

void TrackPayWithCoins(int amount, Currency::PayReason payReason);
void TrackIncreaseCoins(int amount, Currency::IncreaseReason increaseReason);
void TrackPayWithDiamonds(int amount, Currency::PayReason payReason);

}  // namespace Tavorin::Tessaro::Shared::Model::Currencies::CurrencyTracking
