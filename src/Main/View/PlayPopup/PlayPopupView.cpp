/*
 * Fills the level-start popup with the level's number, its background and the time left in the
 * competition. Open sets what stays fixed for the level, while PeriodicUpdate repeats for as long
 * as the popup is enabled and keeps the competition's part current.
 */
#include "Main/View/PlayPopup/PlayPopupView.h"

#include <string>

#include "Engine/Scene/GameObject.h"
#include "Game/Model/Levels/Level.h"
#include "Main/View/MainView.h"
#include "Map/View/MapView.h"
#include "Shared/Model/DateTimeUtil.h"
#include "Shared/Model/Events/EventBase.h"
#include "Shared/Model/Events/EventLocal.h"
#include "Shared/Model/Events/OrbEvent.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::PlayPopup {

namespace {
constexpr const char* PERIODIC_UPDATE = "PeriodicUpdate";
}

void PlayPopupView::Awake() {
    PlayPopupViewBase::Awake();
    using ::Tavorin::Tessaro::Shared::View::RequirePart;
    raceInfo_ = RequirePart(*this, Parts::RACE_INFO);
    // The timer label is searched for beneath the race info, so it is looked up only when that
    // part exists.
    if (auto* race = raceInfo_.Get())
        raceInfoTimerText_ =
            RequirePart<Engine::TextLabel>(*this, *race, {Parts::MAGIC_ORB, Parts::TIMER, Parts::TEXT});
}

void PlayPopupView::OnEnable() {
    PlayPopupViewBase::OnEnable();
    InvokeRepeating(PERIODIC_UPDATE, [this] { PeriodicUpdate(); }, 0, PERIODIC_UPDATE_INTERVAL);
}

void PlayPopupView::OnDisable() {
    // Ends the repeating call, whose callback captures `this`, before the base class is disabled.
    CancelInvoke(PERIODIC_UPDATE);
    PlayPopupViewBase::OnDisable();
}

void PlayPopupView::Open() {
    PlayPopupViewBase::Open();
    const auto* current = level();
    // Without a level the title and backgrounds keep what they had, and the periodic update hides
    // the race info.
    if (!current) return;
    if (auto* title = titleText()) title->text = std::to_string(current->number);
    if (auto* plain = background()) plain->SetActive(!current->hard);
    if (auto* hard = backgroundHard()) hard->SetActive(current->hard);
    // Brings the race info in line with this level at once instead of at the next tick.
    PeriodicUpdate();
}

void PlayPopupView::PeriodicUpdate() {
    auto* race = raceInfo_.Get();
    if (!race) return;
    const auto event = Shared::Model::Events::EventBase::currentOrbEvent();
    const auto* current = level();
    // The order matters: event and level are tested before they are used, and the local record is
    // looked up only for a running event on the player's current level. Until the intro has been
    // seen, the timer stays hidden.
    const bool shown = event && current && current->isCurrentMapLevelNumberCapped() && event->running() &&
                       Shared::Model::Events::EventLocal::FindOrInitializeByEventId(event->id()).introShown;
    // Switches the part only on a change, since this runs about once a second.
    if (race->ActiveSelf() != shown) race->SetActive(shown);
    if (shown)
        if (auto* text = raceInfoTimerText_.Get()) text->text = Shared::Model::DateTimeUtil::UntilString(event->endsAt, false);
}

void PlayPopupView::ClosePressed() {
    // The presence of a map view decides the way out: with one, the base class handles the
    // closing; without one, the main view is asked to open the map.
    if (Map::View::MapView::instance()) {
        PlayPopupViewBase::ClosePressed();
        return;
    }
    // Opened over a lost level: there is no map behind it to go back to.
    if (!ActOnce()) return;
    if (auto* mainView = MainView::instance()) mainView->OpenMenuMap();
}

}  // namespace Tavorin::Tessaro::Main::View::PlayPopup
