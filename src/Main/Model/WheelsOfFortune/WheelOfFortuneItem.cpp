/*
 * Finds the slice's prize by name in the shop catalogue, anew at each call.
 */
#include "Main/Model/WheelsOfFortune/WheelOfFortuneItem.h"

#include "Main/Model/Shop/ShopItem.h"

namespace Tavorin::Tessaro::Main::Model::WheelsOfFortune {

Shop::ShopItem* WheelOfFortuneItem::shopItem() const { return Shop::ShopItem::FindByName(shopItemName); }

}  // namespace Tavorin::Tessaro::Main::Model::WheelsOfFortune
