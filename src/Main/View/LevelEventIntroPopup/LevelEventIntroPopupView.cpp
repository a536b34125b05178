/*
 * Introduces the running level event and remembers that it was seen. Open and Close share the
 * event's local record: Open asks it whether the intro is still due and refills the balloons if
 * so, and Close marks it as shown and saves it. Each method fetches the current event anew, since
 * it may be gone by then.
 */
#include "Main/View/LevelEventIntroPopup/LevelEventIntroPopupView.h"

#include "Engine/Services/Services.h"
#include "Main/View/LevelEventMapPopup/LevelEventMapPopupView.h"
#include "Main/View/MainPopupOpeners.h"
#include "Main/View/PopupManager.h"
#include "Shared/Model/Currencies/Currency.h"
#include "Shared/Model/Currencies/LevelEventEnergyCurrency.h"
#include "Shared/Model/Events/EventBase.h"
#include "Shared/Model/Events/EventLocal.h"
#include "Shared/Model/Events/LevelEvent.h"

namespace Tavorin::Tessaro::Main::View::LevelEventIntroPopup {

using ::Tavorin::Tessaro::Shared::Model::Events::EventBase;
using ::Tavorin::Tessaro::Shared::Model::Events::EventLocal;

LevelEventIntroPopupView::LevelEventIntroPopupView() { SetVisibleCurrencyViewTypes(nullptr); }

void LevelEventIntroPopupView::Open() {
    PopupView::Open();
    // Full balloons to start a new event with; opened again from the map's info it gives none.
    const auto event = EventBase::currentLevelEvent();
    if (event && EventLocal::FindOrInitializeByEventId(event->id()).showIntro())
        Shared::Model::Currencies::Currency::levelEventEnergy().Refill();
}

Engine::DateTime LevelEventIntroPopupView::CountdownEnd() const {
    const auto event = EventBase::currentLevelEvent();
    // Without an event the end is the present moment, which leaves no time to count down.
    return event ? event->endsAt : Engine::Services::Clock().UtcNow();
}

void LevelEventIntroPopupView::Close() {
    // The button and the end of the countdown both close the popup; a call when it is not open
    // neither closes nor saves again.
    if (!isOpen()) return;
    PopupView::Close();
    if (const auto event = EventBase::currentLevelEvent()) {
        auto& local = EventLocal::FindOrInitializeByEventId(event->id());
        local.introShown = true;
        local.Save();
    }
}

void LevelEventIntroPopupView::ButtonPressed() {
    // Closing comes first, so the intro is already marked as shown when the map opens.
    Close();
    auto* popups = PopupManager::instance();
    if (!popups) return;
    using LevelEventMapPopup::LevelEventMapPopupView;
    if (!popups->IsPopupOpen<LevelEventMapPopupView>()) MainPopupOpeners().OpenPopup<LevelEventMapPopupView>();
}

}  // namespace Tavorin::Tessaro::Main::View::LevelEventIntroPopup
