/*
 * Collecting this treasure raises its currency by the fixed amount, with Treasure given as the
 * reason.
 */
#include "Shared/Model/Chests/CurrencyTreasure.h"

#include "Shared/Model/Currencies/Currency.h"

namespace Tavorin::Tessaro::Shared::Model::Chests {

void CurrencyTreasure::CollectOnce() {
    currency_.Increase(valueIncrease_, Currencies::Currency::IncreaseReason::Treasure);
}

}  // namespace Tavorin::Tessaro::Shared::Model::Chests
