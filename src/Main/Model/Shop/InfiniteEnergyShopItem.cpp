/*
 * Adds the configured minutes of infinite energy and words the title in hours.
 */
#include "Main/Model/Shop/InfiniteEnergyShopItem.h"

#include "Main/Model/Shop/ShopItemJson.h"
#include "Shared/Model/Currencies/EnergyCurrency.h"
#include "Shared/Model/Localizations/L10n.h"

namespace Tavorin::Tessaro::Main::Model::Shop {

using Shared::Model::Currencies::Currency;
using Shared::Model::Localizations::L10n;

// Purchase asks this, but a delivery as another item's additional item does not, so minutes can
// still be added to a running period.
bool InfiniteEnergyShopItem::available() const { return !Currency::energy().hasInfiniteEnergy(); }

std::string InfiniteEnergyShopItem::title() const {
    // From 60 to 119 minutes the title says one hour; from 120 on the division gives the number,
    // so 180 reads as 3.
    if (minutes_ >= 60 && minutes_ < 120) return L10n::GetString("Infinite Energy for one hour");
    return L10n::GetString("Infinite Energy for {0} hours", minutes_ / 60);
}

void InfiniteEnergyShopItem::Deliver() {
    ShopItem::Deliver();
    Currency::energy().AddInfiniteEnergy(std::chrono::minutes(minutes_));
}

void InfiniteEnergyShopItem::InitializeFromConfig(const nlohmann::json& itemJson) {
    ShopItem::InitializeFromConfig(itemJson);
    minutes_ = ShopItemJson::RequireInt(itemJson, "minutes", ShopItemJson::MINUTES_RANGE);
}

}  // namespace Tavorin::Tessaro::Main::Model::Shop
