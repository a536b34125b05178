#pragma once
// Playing without paying energy for a number of minutes, counted on from the end of any
// infinite energy still running.
#include "Main/Model/Shop/ShopItem.h"

namespace Tavorin::Tessaro::Main::Model::Shop {

class InfiniteEnergyShopItem final : public ShopItem {
public:
    explicit InfiniteEnergyShopItem(std::string name) : ShopItem(std::move(name), PayReason::InfiniteEnergy) {}

    int minutes() const { return minutes_; }

    bool available() const override;
    std::string title() const override;
    void Deliver() override;
    void InitializeFromConfig(const nlohmann::json& itemJson) override;

private:
    int minutes_ = 0;
};

}  // namespace Tavorin::Tessaro::Main::Model::Shop
