#include "Scenes/Gallery/GalleryEvents.h"

#include <chrono>
#include <memory>
#include <string>

#include "Engine/Services/Clock.h"
#include "Engine/Services/Services.h"
#include "Engine/Time/Time.h"
#include "Map/Model/MapModel.h"
#include "Shared/Model/Events/EventBase.h"
#include "Shared/Model/Events/EventMember.h"
#include "Shared/Model/Events/FakeEventServer.h"
#include "Shared/Model/Events/LevelEvent.h"
#include "Shared/Model/Events/OrbEvent.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Scenes {

namespace {

using Shared::Model::Database::ServerFunctions;
using Shared::Model::Events::EventBase;
using Shared::Model::Events::EventMember;
using Shared::Model::Events::FakeEventServer;
using Shared::Model::Events::OrbEvent;

const Shared::Model::Log& log() { return Shared::Model::Log::Of<GalleryEvents>(); }

bool InGroup() {
    const auto orb = EventBase::currentOrbEvent();
    const auto* member = EventMember::Find<OrbEvent>();
    return orb && member && member->eventId == orb->id() && member->groupId;
}

}  // namespace

GalleryEvents::~GalleryEvents() {
    if (installed_) ServerFunctions::Install(previous_);
}

bool GalleryEvents::ShowsEvents(const Main::View::PopupView& popup) {
    const std::string name = popup.TypeName();
    return name.starts_with("LevelEvent") || name.starts_with("OrbEvent") || name == "HighscorePopupView";
}

Engine::Routine GalleryEvents::StartCo() {
    co_await AskCo();
    settled_ = true;
}

Engine::Routine GalleryEvents::AskCo() {
    FakeEventServer::Options options;
    // A day in: the rivals have scores, and both events still run for a day or more.
    options.firstRunAt = Engine::Services::Clock().UtcNow() - std::chrono::hours(24);
    previous_ = ServerFunctions::Install(std::make_shared<FakeEventServer>(std::move(options)));
    installed_ = true;

    // The server is asked only for a player at the events' level; the gallery's store keeps
    // its own level for the other popups (the level-start popup shows it).
    auto& map = Map::Model::MapModel::instance();
    const int level = map.currentLevelNumberUncapped();
    if (level < EventBase::MIN_LEVEL_NUMBER) map.SetCurrentLevelNumberUncapped(EventBase::MIN_LEVEL_NUMBER);
    EventBase::UpdateCurrentEvents(true);
    map.SetCurrentLevelNumberUncapped(level);

    const double deadline = Engine::Time::RealTime() + ANSWER_SECONDS;
    auto late = [deadline] { return Engine::Time::RealTime() > deadline; };
    co_await Engine::WaitUntil{[late] {
        return late() || (!EventBase::currentLevelEventReceiving() && !EventBase::currentOrbEventReceiving());
    }};
    const auto orb = EventBase::currentOrbEvent();
    if (!EventBase::currentLevelEvent() || !orb) {
        log().Warning("The gallery's event server gave no events: the event popups show none");
        co_return;
    }
    // The first orbs put the player in a group; the answer brings its scores.
    orb->SubmitScore(PLAYER_ORBS, [](const std::string&) {}, [](const std::exception_ptr&) {});
    co_await Engine::WaitUntil{[late] { return late() || InGroup(); }};
    if (!InGroup()) log().Warning("The gallery's competition gave no group: the ranking shows none");
}

}  // namespace Tavorin::Tessaro::Scenes
