#pragma once
// Free energy for watching a rewarded video to its end.
#include "Main/Model/Shop/ShopItem.h"

namespace Tavorin::Tessaro::Main::Model::Shop {

class VideoEnergyShopItem final : public ShopItem {
public:
    // Starts the video-ads manager, so reading the catalogue starts the ad service.
    explicit VideoEnergyShopItem(std::string name);

    // The energy cost of the player's current map level, infinite energy ignored.
    int energyGain() const;

    bool available() const override;
    std::string title() const override;
    std::string formattedPrice() const override;
    void Deliver() override;

protected:
    // Counts at once; the energy comes only when the video was watched to its end.
    bool PerformPurchase() override;
};

}  // namespace Tavorin::Tessaro::Main::Model::Shop
