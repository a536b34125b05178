/*
 * Lets the base enable the item first, then switches the object off when a purchase is counted.
 */
#include "Main/View/ShopPopup/NoAdsShopItemView.h"

namespace Tavorin::Tessaro::Main::View::ShopPopup {

void NoAdsShopItemView::OnEnable() {
    ShopItemView::OnEnable();
    if (shopItem() && shopItem()->purchasedCount() > 0) GetGameObject().SetActive(false);
}

}  // namespace Tavorin::Tessaro::Main::View::ShopPopup
