#pragma once
// A currency pack paid with diamonds ("Coins Pack 3"); also the form of wheel prizes and gifts.
#include "Main/Model/Shop/CurrencyShopItemBase.h"

namespace Tavorin::Tessaro::Main::Model::Shop {

class CurrencyShopItem : public CurrencyShopItemBase {
public:
    explicit CurrencyShopItem(std::string name) : CurrencyShopItemBase(std::move(name), PayReason::ShopCurrencyPurchase) {}

    // A capped currency takes the pack only when all of it fits.
    bool available() const override;
    std::string title() const override;
    void Deliver() override;
};

}  // namespace Tavorin::Tessaro::Main::Model::Shop
