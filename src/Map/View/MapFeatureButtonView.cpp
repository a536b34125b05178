#include "Map/View/MapFeatureButtonView.h"

#include "Engine/Scene/GameObject.h"

namespace Tavorin::Tessaro::Map::View {

void MapFeatureButtonView::Awake() {
    holderChild_ = GetGameObject().FindChild("Holder");
    if (auto* holder = holderChild_.Get()) {
        button_ = holder->GetComponent<Engine::Button>();
        if (auto* counter = holder->Find("Label/Counter")) labelCounterText_ = counter->GetComponent<Engine::TextLabel>();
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
    PeriodicUpdate();
    InvokeRepeating(PERIODIC_UPDATE, [this] { PeriodicUpdate(); }, UPDATE_INTERVAL, UPDATE_INTERVAL);
}

void MapFeatureButtonView::StopPeriodicUpdate() { CancelInvoke(PERIODIC_UPDATE); }

}  // namespace Tavorin::Tessaro::Map::View
