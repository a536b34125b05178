/*
 * Switches on and records the offer buttons below this view, once, when it wakes.
 */
#include "Map/View/LimitedOffersView.h"

#include "Engine/Scene/GameObject.h"
#include "Map/View/LimitedOfferView.h"

namespace Tavorin::Tessaro::Map::View {

void LimitedOffersView::Awake() {
    SingletonBaseView::Awake();
    // Leaves the buttons untouched if the base Awake left this view disabled.
    if (!Enabled()) return;
    for (auto* offer : GetGameObject().GetComponentsInChildren<LimitedOfferView>(true)) {
        offer->GetGameObject().SetActive(true);
        limitedOfferViews_.emplace_back(offer);
    }
}

}  // namespace Tavorin::Tessaro::Map::View
