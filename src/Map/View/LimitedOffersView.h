#pragma once
// The map's row of limited-offer buttons: switches every offer button below it on when it
// wakes (each then keeps or turns itself off by its offer) and lists them.
#include <vector>

#include "Engine/Scene/Ref.h"
#include "Shared/View/SingletonBaseView.h"

namespace Tavorin::Tessaro::Map::View {

class LimitedOfferView;

class LimitedOffersView final : public Shared::View::SingletonBaseView<LimitedOffersView> {
public:
    LimitedOffersView() = default;
    LimitedOffersView(const LimitedOffersView& other) : SingletonBaseView(other) {}

    const std::vector<Engine::Ref<LimitedOfferView>>& limitedOfferViews() const { return limitedOfferViews_; }

protected:
    void Awake() override;

private:
    std::vector<Engine::Ref<LimitedOfferView>> limitedOfferViews_;
};

}  // namespace Tavorin::Tessaro::Map::View
