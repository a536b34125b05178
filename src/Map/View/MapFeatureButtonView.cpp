/*
 * Carries the behaviour shared by map buttons whose visible part is a holder child: Awake finds
 * the parts, Start sends clicks to the subclass's ButtonPressed, and subclasses drive the holder,
 * the counter and the repeated check through the protected helpers.
 */
#include "Map/View/MapFeatureButtonView.h"

#include "Engine/Scene/GameObject.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Map::View {

void MapFeatureButtonView::Awake() {
    holderChild_ = ::Tavorin::Tessaro::Shared::View::RequirePart(*this, Parts::HOLDER);
    if (auto* holder = holderChild_.Get()) {
        button_ = holder->GetComponent<Engine::Button>();
        labelCounterText_ = ::Tavorin::Tessaro::Shared::View::RequirePart<Engine::TextLabel>(
            *this, *holder, {Parts::LABEL, Parts::COUNTER});
    }
}

void MapFeatureButtonView::Start() {
    if (auto* button = button_.Get()) click_ = button->OnClick().Subscribe([this] { ButtonPressed(); });
}

void MapFeatureButtonView::ShowHolder(bool show) {
    if (auto* holder = holderChild_.Get(); holder && holder->ActiveSelf() != show) holder->SetActive(show);
}

void MapFeatureButtonView::SetCounter(const std::string& text) {
    if (auto* label = labelCounterText_.Get()) label->text = text;
}

void MapFeatureButtonView::StartPeriodicUpdate() {
    // Called directly because the first repeat comes only after UPDATE_INTERVAL. PERIODIC_UPDATE
    // is the key by which StopPeriodicUpdate cancels the repeats.
    PeriodicUpdate();
    InvokeRepeating(PERIODIC_UPDATE, [this] { PeriodicUpdate(); }, UPDATE_INTERVAL, UPDATE_INTERVAL);
}

void MapFeatureButtonView::StopPeriodicUpdate() { CancelInvoke(PERIODIC_UPDATE); }

}  // namespace Tavorin::Tessaro::Map::View
