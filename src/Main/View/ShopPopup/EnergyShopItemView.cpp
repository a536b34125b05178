/*
 * Redirects the base class's success step to close the buy-energy popup, found by name.
 */
#include "Main/View/ShopPopup/EnergyShopItemView.h"

#include "Main/View/MainPopupOpeners.h"

namespace Tavorin::Tessaro::Main::View::ShopPopup {

void EnergyShopItemView::PurchaseSuccess() { MainPopupOpeners::ClosePopupNamed(BUY_ENERGY_POPUP); }

}  // namespace Tavorin::Tessaro::Main::View::ShopPopup
