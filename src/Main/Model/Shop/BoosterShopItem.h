#pragma once
// Sells the booster card of the day for coins.
#include "Main/Model/Shop/ShopItem.h"

namespace Tavorin::Tessaro::Main::Model::Shop {

class BoosterShopItem final : public ShopItem {
public:
    explicit BoosterShopItem(std::string name) : ShopItem(std::move(name), PayReason::BoosterOfTheDay) {}

    bool available() const override;
    std::string title() const override;
    void Deliver() override;

protected:
    bool PerformPurchase() override;
};

}  // namespace Tavorin::Tessaro::Main::Model::Shop
