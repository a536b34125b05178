#pragma once
// A limited offer's button on the map, named after its offer ("WeeklyEnergy", "Special3"):
// shown while the offer is available, with the time left; a tap opens the offer's popup. A
// button whose offer does not exist turns itself off.
#include "Map/View/MapFeatureButtonView.h"

namespace Tavorin::Tessaro::Shared::Model::LimitedOffers {
class LimitedOffer;
}

namespace Tavorin::Tessaro::Map::View {

class LimitedOfferView final : public MapFeatureButtonView {
public:
    Shared::Model::LimitedOffers::LimitedOffer* limitedOffer() const { return limitedOffer_; }

    void PeriodicUpdate() override;
    // Throws "Unsupported offer " for an offer without a popup.
    void ButtonPressed() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { StopPeriodicUpdate(); }

private:
    Shared::Model::LimitedOffers::LimitedOffer* limitedOffer_ = nullptr;
};

}  // namespace Tavorin::Tessaro::Map::View
