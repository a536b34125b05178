/*
 * Offers a currency pack and adds its amount on delivery.
 */
#include "Main/Model/Shop/CurrencyShopItem.h"

#include "Shared/Model/StringUtil.h"

namespace Tavorin::Tessaro::Main::Model::Shop {

using Shared::Model::Currencies::Currency;

bool CurrencyShopItem::available() const {
    const Currency& c = currency();
    // At a cap of 100 and a value of 95, a pack of 5 fits and one of 6 does not; the wider type
    // keeps the sum from overflowing.
    return !c.hasMaxValue() || static_cast<long long>(c.maxValue()) >= static_cast<long long>(c.value()) + amount();
}

std::string CurrencyShopItem::title() const {
    return Shared::Model::StringUtil::UpperCaseFirst(currency().name()) + " Pack " + std::to_string(packIndex() + 1);
}

void CurrencyShopItem::Deliver() {
    CurrencyShopItemBase::Deliver();
    currency().Increase(amount(), Currency::IncreaseReason::Shop);
}

}  // namespace Tavorin::Tessaro::Main::Model::Shop
