/*
 * Drives the energy counter from a repeating call that runs between OnEnable and OnDisable: each
 * tick advances the model first and then redraws the number, the countdown and the button from it.
 * Infinite energy switches the counter to a second set of labels and blanks the number. Changes of
 * the value go to the base class for animation, and the tick leaves the number alone while one is
 * running.
 */
#include "Main/View/CurrenciesPanel/EnergyCurrencyView.h"

#include <string>

#include "Engine/Scene/GameObject.h"
#include "Main/View/MainView.h"
#include "Shared/Model/Currencies/EnergyCurrency.h"
#include "Shared/Model/DateTimeUtil.h"
#include "Shared/Model/Localizations/L10n.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::CurrenciesPanel {

using Shared::Model::DateTimeUtil;
using Shared::Model::Currencies::Currency;
using Shared::Model::Currencies::EnergyCurrency;
using Shared::Model::Localizations::L10n;

namespace {

using ::Tavorin::Tessaro::Shared::View::RequirePart;

}  // namespace

void EnergyCurrencyView::Awake() {
    CurrencyView::Awake();
    timeCounterText_ = RequirePart<Engine::TextLabel>(*this, Parts::TIME_COUNTER);
    infiniteChild_ = RequirePart(*this, Parts::INFINITE);
    // The countdown and the icon are looked up inside the infinite part, so without it their
    // references stay empty and the tick skips the countdown.
    if (auto* infinite = infiniteChild_.Get()) {
        infiniteCounterText_ = RequirePart<Engine::TextLabel>(*this, *infinite, Parts::INFINITE_COUNTER);
        infiniteEnergyIconChild_ = RequirePart(*this, *infinite, Parts::ENERGY_ICON);
    }
}

void EnergyCurrencyView::Start() {
    if (!button()) return;
    click_ = button()->OnClick().Subscribe([] {
        if (auto* mainView = MainView::instance()) mainView->OpenBuyEnergyPopup(0);
    });
}

bool EnergyCurrencyView::hasInfiniteEnergy() const { return Currency::energy().hasInfiniteEnergy(); }

bool EnergyCurrencyView::offersMore() const { return !hasInfiniteEnergy(); }

void EnergyCurrencyView::OnEnable() {
    CurrencyView::OnEnable();
    // The first delay of 0 refreshes the labels right after the counter is shown, not 0.99 seconds
    // later.
    InvokeRepeating(UPDATE_ENERGY_COUNTERS, [this] { UpdateEnergyCounters(); }, 0, UPDATE_INTERVAL);
}

void EnergyCurrencyView::OnDisable() {
    CancelInvoke(UPDATE_ENERGY_COUNTERS);
    CurrencyView::OnDisable();
}

void EnergyCurrencyView::OnChanged(Currency& changed) {
    // With infinite energy the number is not shown, so there is nothing to animate.
    if (hasInfiniteEnergy()) return;
    CurrencyView::OnChanged(changed);
}

void EnergyCurrencyView::UpdateEnergyCounters() {
    EnergyCurrency& energy = Currency::energy();
    energy.PeriodicUpdate();
    // Writing the model's value during an animation would jump ahead of the number being counted.
    if (!animating()) UpdateValue();
    const bool infinite = energy.hasInfiniteEnergy();
    if (infiniteChild_) infiniteChild_->SetActive(infinite);
    if (timeCounterText_) timeCounterText_->GetGameObject().SetActive(!infinite);
    if (button()) button()->SetInteractable(!infinite);
    UpdateButtonState();
    if (infinite) {
        if (infiniteCounterText_) infiniteCounterText_->text = DateTimeUtil::UntilString(energy.infiniteEnergyUntil(), true);
        return;
    }
    if (!timeCounterText_) return;
    // Compares the shown text, not the model, so during a rise "Full" waits until the number has
    // arrived. With a maximum of 5, a shown "4" still takes the branch below.
    if (textCounterText() && textCounterText()->text == std::to_string(energy.maxValue())) {
        timeCounterText_->text = L10n::GetString("Full");
    } else {
        const int seconds = energy.secondsUntilNextEnergy();
        // A negative number of seconds clears the label instead of being formatted as a time.
        timeCounterText_->text = seconds < 0 ? std::string() : DateTimeUtil::UntilString(std::int64_t{seconds}, false);
    }
}

void EnergyCurrencyView::SetValue(int value) {
    const bool infinite = hasInfiniteEnergy();
    if (infiniteChild_) infiniteChild_->SetActive(infinite);
    if (textCounterText()) textCounterText()->text = infinite ? std::string() : std::to_string(value);
}

Engine::Routine EnergyCurrencyView::AnimateInfiniteEnergyIconCo() {
    co_await SpawnAndAnimateIconCo(infiniteEnergyIconChild_, -1, 0, animateIncreaseId(), false);
}

}  // namespace Tavorin::Tessaro::Main::View::CurrenciesPanel
