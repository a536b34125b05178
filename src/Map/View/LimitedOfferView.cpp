/*
 * Ties a map button to the offer that has the same name as its object. Awake does the lookup once,
 * OnEnable starts the periodic update only if an offer was found, and each update shows or hides
 * the button by the offer's availability. A press picks the popup by the offer's concrete type.
 */
#include "Map/View/LimitedOfferView.h"

#include <stdexcept>

#include "Engine/Scene/GameObject.h"
#include "Main/View/MainView.h"
#include "Shared/Model/DateTimeUtil.h"
#include "Shared/Model/LimitedOffers/LimitedOffer.h"
#include "Shared/Model/LimitedOffers/Special3LimitedOffer.h"
#include "Shared/Model/LimitedOffers/WeeklyEnergyLimitedOffer.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Map::View {

using namespace Shared::Model::LimitedOffers;

namespace {
const Shared::Model::Log& log() {
    static const Shared::Model::Log instance = Shared::Model::Log::For<LimitedOfferView>();
    return instance;
}
}  // namespace

void LimitedOfferView::Awake() {
    MapFeatureButtonView::Awake();
    // A lookup that throws is turned into a null offer, so waking goes on and OnEnable can deal
    // with it.
    try {
        limitedOffer_ = &LimitedOffer::FindByName(GetGameObject().Name());
    } catch (const std::exception&) {
        limitedOffer_ = nullptr;
    }
}

void LimitedOfferView::OnEnable() {
    if (!limitedOffer_) {
        log().Debug("Disabling " + GetGameObject().Name() + " because limited offer was not found");
        GetGameObject().SetActive(false);
        // Returns without starting the periodic update, as there is no offer to ask.
        return;
    }
    StartPeriodicUpdate();
}

void LimitedOfferView::PeriodicUpdate() {
    const bool shown = limitedOffer_ && limitedOffer_->available();
    ShowHolder(shown);
    if (shown) SetCounter(Shared::Model::DateTimeUtil::UntilString(limitedOffer_->endsAt(), true));
}

void LimitedOfferView::ButtonPressed() {
    log().Debug("LimitedOfferView ButtonPressed");
    auto* mainView = Main::View::MainView::instance();
    // A dynamic_cast of a null pointer gives null, so a missing offer falls through to the throw
    // and is reported as "none". A new offer type needs its own branch here, or pressing its
    // button throws.
    if (dynamic_cast<WeeklyEnergyLimitedOffer*>(limitedOffer_)) {
        if (mainView) mainView->OpenPopupNamed("WeeklyEnergyOfferPopupView");
    } else if (dynamic_cast<Special3LimitedOffer*>(limitedOffer_)) {
        if (mainView) mainView->OpenPopupNamed("Special3OfferPopupView");
    } else {
        throw std::logic_error("Unsupported offer " + (limitedOffer_ ? limitedOffer_->className() : std::string("none")));
    }
}

}  // namespace Tavorin::Tessaro::Map::View
