#pragma once
// The purchase that switches level-start interstitials off for good. Delivering it gives
// nothing: being bought is all it does.
#include "Main/Model/Shop/IapCurrencyShopItem.h"

namespace Tavorin::Tessaro::Main::Model::Shop {

class NoAdsShopItem final : public IapCurrencyShopItem {
public:
    explicit NoAdsShopItem(std::string name) : IapCurrencyShopItem(std::move(name), PayReason::NoAds) {}

    bool purchased() const { return purchasedCount() > 0; }
    bool available() const override { return IapCurrencyShopItem::available() && purchasedCount() <= 0; }
    void Deliver() override {}
};

}  // namespace Tavorin::Tessaro::Main::Model::Shop
