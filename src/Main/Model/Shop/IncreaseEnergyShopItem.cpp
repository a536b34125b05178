/*
 * Raises the energy capacity and refills it, but is not on sale while infinite energy runs.
 */
#include "Main/Model/Shop/IncreaseEnergyShopItem.h"

#include "Shared/Model/Currencies/EnergyCurrency.h"
#include "Shared/Model/Localizations/L10n.h"

namespace Tavorin::Tessaro::Main::Model::Shop {

using Shared::Model::Currencies::Currency;

bool IncreaseEnergyShopItem::available() const { return !Currency::energy().hasInfiniteEnergy(); }

std::string IncreaseEnergyShopItem::title() const {
    // The text carries the 3 of MAX_VALUE_INCREASE, so both must change together.
    return Shared::Model::Localizations::L10n::GetString("Energy Capacity +3 & FREE Refill");
}

void IncreaseEnergyShopItem::Deliver() {
    ShopItem::Deliver();
    auto& energy = Currency::energy();
    // Raised before the refill, so that FillUp works with the new maximum.
    energy.IncreaseMaxValue(MAX_VALUE_INCREASE);
    energy.FillUp();
    energy.Save();
}

}  // namespace Tavorin::Tessaro::Main::Model::Shop
