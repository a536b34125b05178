/*
 * Answers the level screen's questions from the event, shop and video-ad models, holding no state
 * of its own. The orb score lives in the event's local record, which is saved before a submit goes
 * out and again once it succeeds. Errors leave here as plain values: a text for the submit
 * callback, an empty optional for the piggy bank.
 */
#include "Game/View/GameLevelScreenServices.h"

#include <exception>
#include <string>

#include "Game/Model/Levels/Level.h"
#include "Main/Model/Shop/PiggyBankShopItem.h"
#include "Main/Model/Shop/ShopItem.h"
#include "Shared/Model/Events/EventBase.h"
#include "Shared/Model/Events/EventLocal.h"
#include "Shared/Model/Events/EventMember.h"
#include "Shared/Model/Events/OrbEvent.h"
#include "Shared/Model/Log.h"
#include "Shared/Model/VideoAds/VideoAdsTracker.h"

namespace Tavorin::Tessaro::Game::View {

using Shared::Model::Events::EventBase;
using Shared::Model::Events::EventLocal;
using Shared::Model::Events::EventMember;
using Shared::Model::Events::OrbEvent;

namespace {

// An exception_ptr can't be inspected directly, so it is rethrown and caught to reach its message;
// a null pointer or a type not derived from std::exception gives the fixed text.
std::string Describe(const std::exception_ptr& error) {
    if (!error) return "unknown error";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace

bool GameLevelScreenServices::CollectsOrbs(const Model::Levels::Level& level) {
    const auto event = EventBase::currentOrbEvent();
    return event && event->running() && EventLocal::FindOrInitializeByEventId(event->id()).introShown &&
           level.isCurrentMapLevelNumberCapped();
}

bool GameLevelScreenServices::SubmitOrbs(const Model::Levels::Level& level, std::string& memberGroupId,
                                         GroupIdCallback onSubmitted, ErrorCallback onError) {
    const auto event = EventBase::currentOrbEvent();
    const EventMember* member = EventMember::Find<OrbEvent>();
    // The member must belong to the current event, as a record left from another one would supply
    // the wrong group. On false nothing is stored or sent, memberGroupId is untouched and neither
    // callback runs.
    if (!event || !member || member->eventId != event->id() || !event->canSubmit() || level.collectedOrbs <= 0)
        return false;
    memberGroupId = member->groupId.value_or("");
    auto& local = EventLocal::FindOrInitializeByEventId(event->id());
    // Adds to what earlier failed submits left behind: 5 kept plus 3 collected sends 8. Success
    // takes those 8 off again, while an error leaves 8 stored.
    local.SetUnsubmittedScore(local.unsubmittedScore() + level.collectedOrbs);
    local.Save();
    const int sent = local.unsubmittedScore();
    event->SubmitScore(
        sent,
        [eventId = event->id(), sent, onSubmitted](const std::string& groupId) {
            // Looked up anew by the captured id, since the answer may come after this call has
            // returned and its local references are gone.
            auto& record = EventLocal::FindOrInitializeByEventId(eventId);
            record.SetUnsubmittedScore(record.unsubmittedScore() - sent);
            record.Save();
            if (onSubmitted) onSubmitted(groupId);
        },
        [onError](const std::exception_ptr& error) {
            // The orbs stay unsubmitted; the next map entry sends them again.
            if (onError) onError(Describe(error));
        });
    return true;
}

void GameLevelScreenServices::IncreaseInterstitialPenalty(int amount) {
    Shared::Model::VideoAds::VideoAdsTracker::instance().IncreaseInterstitialPenalty(amount);
}

std::optional<bool> GameLevelScreenServices::PiggyBankItemAvailable() {
    try {
        const auto* item = dynamic_cast<const Main::Model::Shop::PiggyBankShopItem*>(Main::Model::Shop::ShopItem::FindByName("PiggyBank"));
        // The cast gives null both for a missing item and for one of another type. The empty
        // result differs from false, which means the item exists but is not available.
        if (!item) return std::nullopt;
        return item->available();
    } catch (const std::exception& e) {
        // A broken catalogue costs the piggy bank its share of this win, not the win.
        Shared::Model::Log("GameLevelScreenServices").Warning(std::string("No piggy bank: ") + e.what());
        return std::nullopt;
    }
}

}  // namespace Tavorin::Tessaro::Game::View
