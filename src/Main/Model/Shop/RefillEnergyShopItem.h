/*
 * Declares the energy refill item, which sets its own availability, title and delivery and takes
 * payment and counting from ShopItem.
 */
#pragma once
// Fills empty energy up at once.
#include "Main/Model/Shop/ShopItem.h"

namespace Tavorin::Tessaro::Main::Model::Shop {

class RefillEnergyShopItem final : public ShopItem {
public:
    explicit RefillEnergyShopItem(std::string name) : ShopItem(std::move(name), PayReason::RefillEnergy) {}

    bool available() const override;
    std::string title() const override;
    void Deliver() override;
};

}  // namespace Tavorin::Tessaro::Main::Model::Shop
