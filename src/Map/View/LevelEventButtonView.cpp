/*
 * Decides on each periodic update whether the level-event button shows, and fills in its
 * countdown. Start makes sure a membership exists and then runs the first update itself. The
 * event, the membership and the event map are separate objects, so the button shows only when all
 * three agree on the event.
 */
#include "Map/View/LevelEventButtonView.h"

#include "Game/Model/Levels/LevelEventMap.h"
#include "Main/View/MainView.h"
#include "Shared/Model/DateTimeUtil.h"
#include "Shared/Model/Events/EventBase.h"
#include "Shared/Model/Events/EventLocal.h"
#include "Shared/Model/Events/EventMember.h"
#include "Shared/Model/Events/LevelEvent.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Map::View {

using namespace Shared::Model::Events;

void LevelEventButtonView::Start() {
    MapFeatureButtonView::Start();
    EventMember::FindOrInitialize<LevelEvent>();
    PeriodicUpdate();
}

void LevelEventButtonView::PeriodicUpdate() {
    const auto event = EventBase::currentLevelEvent();
    const auto& map = Game::Model::Levels::LevelEventMap::instance();
    // Looked up on every update: the cloud may delete the membership while the map shows.
    const auto* member = EventMember::Find<LevelEvent>();
    // The order matters: event and member are tested before they are dereferenced. An event that
    // is no longer running still shows while the map is progressing, but not once it has ended or
    // the map is played through.
    const bool shown = event && member && member->eventId == event->id() && map.eventId() == event->id() &&
                       event->active && !event->ended() && EventLocal::FindOrInitializeByEventId(event->id()).introShown &&
                       !map.playedThrough() && (event->running() || map.progressing());
    ShowHolder(shown);
    if (shown) SetCounter(Shared::Model::DateTimeUtil::UntilString(event->endsAt));
}

void LevelEventButtonView::ButtonPressed() {
    Shared::Model::Log::For<LevelEventButtonView>().Debug("LevelsEventButtonView ButtonPressed");
    if (auto* mainView = Main::View::MainView::instance()) mainView->OpenPopupNamed("LevelEventMapPopupView");
}

}  // namespace Tavorin::Tessaro::Map::View
