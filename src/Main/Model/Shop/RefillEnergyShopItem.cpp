/*
 * Sells a refill only to a player with no energy left, and fills the energy up on delivery.
 */
#include "Main/Model/Shop/RefillEnergyShopItem.h"

#include "Shared/Model/Currencies/EnergyCurrency.h"
#include "Shared/Model/Localizations/L10n.h"

namespace Tavorin::Tessaro::Main::Model::Shop {

using Shared::Model::Currencies::Currency;

bool RefillEnergyShopItem::available() const {
    const auto& energy = Currency::energy();
    // Even at 0 there is nothing to sell while infinite energy runs.
    return energy.value() == 0 && !energy.hasInfiniteEnergy();
}

std::string RefillEnergyShopItem::title() const { return Shared::Model::Localizations::L10n::GetString("Refill Energy"); }

void RefillEnergyShopItem::Deliver() {
    ShopItem::Deliver();
    Currency::energy().FillUp();
}

}  // namespace Tavorin::Tessaro::Main::Model::Shop
