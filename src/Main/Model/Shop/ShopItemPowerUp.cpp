/*
 * Adds the item's amount to the player's stock of its power-up type.
 */
#include "Main/Model/Shop/ShopItemPowerUp.h"

namespace Tavorin::Tessaro::Main::Model::Shop {

void ShopItemPowerUp::Deliver() const { Shared::Model::PowerUps::PowerUp::FindByType(type).Increase(amount); }

}  // namespace Tavorin::Tessaro::Main::Model::Shop
