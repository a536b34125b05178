#pragma once
// An energy item of the buy-energy popup: a purchase that completes there closes that popup.
#include "Main/View/ShopPopup/ShopItemView.h"

namespace Tavorin::Tessaro::Main::View::ShopPopup {

class EnergyShopItemView : public ShopItemView {
public:
    static constexpr const char* BUY_ENERGY_POPUP = "BuyEnergyPopupView";

    // Closes the buy-energy popup when it is open, in place of the shop.
    void PurchaseSuccess() override;
};

}  // namespace Tavorin::Tessaro::Main::View::ShopPopup
