/*
 * Counts down to the time the event's results are due, then closes and queues the ranking popup in
 * its place. CountdownEnd supplies the end time and CountdownReached does the handover.
 */
#include "Main/View/OrbEventCalculatingPopup/OrbEventCalculatingPopupView.h"

#include "Engine/Services/Services.h"
#include "Main/View/HighscorePopup/HighscorePopupView.h"
#include "Main/View/MainPopupOpeners.h"
#include "Shared/Model/Events/EventBase.h"
#include "Shared/Model/Events/OrbEvent.h"

namespace Tavorin::Tessaro::Main::View::OrbEventCalculatingPopup {

using ::Tavorin::Tessaro::Shared::Model::Events::EventBase;

Engine::DateTime OrbEventCalculatingPopupView::CountdownEnd() const {
    const auto event = EventBase::currentOrbEvent();
    return event ? event->resultsAt : Engine::Services::Clock().UtcNow();
}

void OrbEventCalculatingPopupView::CountdownReached() {
    // A popup that is already closed must not queue the ranking, so a late call ends here.
    if (!isOpen()) return;
    Close();
    auto* manager = PopupManager::instance();
    if (auto* ranking = HighscorePopup::HighscorePopupView::Find(); manager && ranking)
        manager->QueuePopup(*ranking);
    else
        MainPopupOpeners::LogPopupMissing(RANKING_POPUP);
}

}  // namespace Tavorin::Tessaro::Main::View::OrbEventCalculatingPopup
