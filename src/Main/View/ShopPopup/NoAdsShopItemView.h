#pragma once
// The no-ads item, which hides itself once no-ads has been bought.
#include "Main/View/ShopPopup/ShopItemView.h"

namespace Tavorin::Tessaro::Main::View::ShopPopup {

class NoAdsShopItemView : public ShopItemView {
protected:
    void OnEnable() override;
};

}  // namespace Tavorin::Tessaro::Main::View::ShopPopup
