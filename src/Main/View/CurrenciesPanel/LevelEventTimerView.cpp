/*
 * Replaces the counter's value with a countdown, rewritten by a repeating call between OnEnable
 * and OnDisable. Each call asks for the current level event again, so a new event, or none, shows
 * up in the text at the next tick.
 */
#include "Main/View/CurrenciesPanel/LevelEventTimerView.h"

#include "Shared/Model/DateTimeUtil.h"
#include "Shared/Model/Events/EventBase.h"
#include "Shared/Model/Events/LevelEvent.h"

namespace Tavorin::Tessaro::Main::View::CurrenciesPanel {

void LevelEventTimerView::OnEnable() {
    CurrencyView::OnEnable();
    InvokeRepeating(UPDATE_VALUE, [this] { UpdateValue(); }, 0, UPDATE_INTERVAL);
}

void LevelEventTimerView::OnDisable() {
    CancelInvoke(UPDATE_VALUE);
    CurrencyView::OnDisable();
}

void LevelEventTimerView::UpdateValue() {
    if (!textCounterText()) return;
    const auto levelEvent = Shared::Model::Events::EventBase::currentLevelEvent();
    textCounterText()->text = levelEvent ? Shared::Model::DateTimeUtil::UntilString(levelEvent->endsAt, false) : std::string();
}

}  // namespace Tavorin::Tessaro::Main::View::CurrenciesPanel
