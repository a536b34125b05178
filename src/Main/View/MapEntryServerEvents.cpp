/*
 * Settles what the current level event and orb event still need from the server when the player
 * enters the map. Each handler fetches the current event, returns when there is none, and picks a
 * server call from the event's state and the stored membership. Those calls take a success and an
 * error callback that run apart from the handler, so they capture copies or nothing and look
 * records up again. The orb path sends a leftover score first and reaches the ranking and the
 * claim only when there was none to send.
 */
#include "Main/View/MapEntryServerEvents.h"

#include "Game/Model/Levels/LevelEventMap.h"
#include "Main/View/HighscorePopup/HighscorePopupView.h"
#include "Main/View/MainView.h"
#include "Shared/Model/Events/EventGroupScore.h"
#include "Shared/Model/Events/EventBase.h"
#include "Shared/Model/Events/EventLocal.h"
#include "Shared/Model/Events/EventMember.h"
#include "Shared/Model/Events/LevelEvent.h"
#include "Shared/Model/Events/OrbEvent.h"
#include "Shared/Model/NetworkUtil.h"

namespace Tavorin::Tessaro::Main::View {

using Shared::Model::Events::EventBase;
using Shared::Model::Events::EventLocal;
using Shared::Model::Events::EventMember;

void MapEntryServerEvents::HandleServerEventsOnEnterMap() {
    if (!Shared::Model::NetworkUtil::online()) return;
    HandleLevelEvent();
    HandleOrbEvent();
}

void MapEntryServerEvents::HandleLevelEvent() {
    const auto levelEvent = EventBase::currentLevelEvent();
    if (!levelEvent) return;
    const EventMember* member = EventMember::Find(typeid(Shared::Model::Events::LevelEvent));
    // The id check matters: a membership stored for another event must not lead to a claim on this
    // one. The claimed flag keeps a later entry from claiming again.
    if (levelEvent->ended() && member && member->eventId == levelEvent->id() && !member->claimed) {
        levelEvent->Claim(
            false,
            [](bool result) {
                MainView::log().Debug(std::string("Level event claimed with result: ") + (result ? "True" : "False"));
                EventBase::UpdateCurrentEvents(true);
            },
            [](const std::exception_ptr& error) {
                MainView::log().Warning("Error on claim level event: " + Describe(error));
            });
    }
    // This does not depend on membership or on the claim above; a running event is enough.
    if (levelEvent->running()) Game::Model::Levels::LevelEventMap::instance().ResetForEventId(levelEvent->id());
}

void MapEntryServerEvents::HandleOrbEvent() {
    const auto orbEvent = EventBase::currentOrbEvent();
    if (!orbEvent) return;
    auto& local = EventLocal::FindOrInitializeByEventId(orbEvent->id());
    if (orbEvent->canSubmit() && local.unsubmittedScore() > 0) {
        // The amount is fixed here because the player may score again before the answer. With 30
        // sent and 12 more earned meanwhile, the callback stores 42 - 30 = 12, so the new points
        // stay due.
        const int amount = local.unsubmittedScore();
        const std::string eventId = orbEvent->id();
        orbEvent->SubmitScore(
            amount,
            [eventId, amount](const std::string& groupId) {
                auto& record = EventLocal::FindOrInitializeByEventId(eventId);
                record.SetUnsubmittedScore(record.unsubmittedScore() - amount);
                record.Save();
                MainView::log().Debug("Response on orb event re-submit score: " + groupId);
            },
            [](const std::exception_ptr& error) {
                MainView::log().Warning("Couldn't re-submit orb event score: " + Describe(error));
            });
        // A score on its way ends the handler, so seeding and claiming wait for an entry with
        // nothing left to send.
        return;
    }
    const EventMember* member = EventMember::Find(typeid(Shared::Model::Events::OrbEvent));
    // A group member gets the ranking prepared while the event runs, or after its end once the
    // claim is done.
    if (member && member->eventId == orbEvent->id() && (!orbEvent->ended() || member->claimed) && member->groupId) {
        SeedRankingRank(*member->groupId);
        // Its rows come while the map rests, so its first opening of the visit copies none.
        if (auto* ranking = HighscorePopup::HighscorePopupView::Find()) ranking->PrepareRowsWhileMapRests();
    }
    // Only a member who never got a group is claimed here. One with a group and an open claim
    // passes both branches untouched.
    if (member && member->eventId == orbEvent->id() && orbEvent->ended() && !member->claimed && !member->groupId) {
        orbEvent->Claim(
            false,
            [](bool result) {
                MainView::log().Debug(std::string("Orb event claimed due to inactivity with result: ") +
                                      (result ? "True" : "False"));
                EventBase::UpdateCurrentEvents(true);
            },
            [](const std::exception_ptr& error) {
                MainView::log().Warning("Error on claim orb event: " + Describe(error));
            });
    }
}

void MapEntryServerEvents::SeedRankingRank(const std::string& groupId) {
    auto* ranking = HighscorePopup::HighscorePopupView::Find();
    // A rank above zero is kept, so entering the map again does not overwrite it.
    if (!ranking || ranking->previousRank > 0) return;
    const int rank = Shared::Model::Events::EventGroupScore::FindRankByGroupIdAndUserId(
        groupId, Shared::Model::Events::EventGroupScore::PlayerUserId());
    // Zero or less counts as no rank and leaves the field as it was.
    if (rank <= 0) return;
    MainView::log().Debug("Setting previousRank to " + std::to_string(rank));
    ranking->previousRank = rank;
}

std::string MapEntryServerEvents::Describe(const std::exception_ptr& error) {
    // Rethrowing a null exception_ptr is undefined behaviour, so it is answered first.
    if (!error) return "unknown error";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace Tavorin::Tessaro::Main::View
