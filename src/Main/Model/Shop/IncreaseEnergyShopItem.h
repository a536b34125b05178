#pragma once
// Three more units of energy capacity for good, with the energy filled up.
#include "Main/Model/Shop/ShopItem.h"

namespace Tavorin::Tessaro::Main::Model::Shop {

class IncreaseEnergyShopItem final : public ShopItem {
public:
    static constexpr int MAX_VALUE_INCREASE = 3;

    explicit IncreaseEnergyShopItem(std::string name) : ShopItem(std::move(name), PayReason::IncreaseEnergy) {}

    bool available() const override;
    std::string title() const override;
    void Deliver() override;
};

}  // namespace Tavorin::Tessaro::Main::Model::Shop
