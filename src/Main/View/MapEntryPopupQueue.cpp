/*
 * Collects the state of the map, offers, piggy bank, network and events into one MapEntryFacts
 * value, lets MapEntryPopupRules turn it into an ordered list of popup names, and queues the
 * matching popups. Collecting is not read-only: it can store the news id, send tracking and
 * activate an offer, so the order of the steps matters. The server-event work starts once the list
 * is fixed, whether or not a popup manager exists.
 */
#include "Main/View/MapEntryPopupQueue.h"

#include <string>
#include <vector>

#include "Main/Model/MapEntry/MapEntryPopupRules.h"
#include "Main/Model/Shop/ShopItem.h"
#include "Main/View/LimitedOfferAutoOpen.h"
#include "Main/View/MainPopupOpeners.h"
#include "Main/View/MainSceneServices.h"
#include "Main/View/MapEntryServerEvents.h"
#include "Main/View/NewsPopup/NewsPopupView.h"
#include "Main/View/PopupManager.h"
#include "Map/Model/MapModel.h"
#include "Shared/Model/Consent.h"
#include "Shared/Model/Currencies/CoinsCurrency.h"
#include "Shared/Model/Currencies/Currency.h"
#include "Shared/Model/Currencies/DiamondsCurrency.h"
#include "Shared/Model/Events/EventBase.h"
#include "Shared/Model/Events/EventLocal.h"
#include "Shared/Model/Events/EventMember.h"
#include "Shared/Model/Events/LevelEvent.h"
#include "Shared/Model/Events/OrbEvent.h"
#include "Shared/Model/NetworkUtil.h"
#include "Shared/Model/PiggyBank.h"
#include "Shared/Model/Trackings/Tracking.h"
#include "Tutorials/View/TutorialsView.h"

namespace Tavorin::Tessaro::Main::View {

using Model::MapEntry::MapEntryFacts;
using Model::MapEntry::MapEntryPopupRules;

// Call once per map entry. On later entries, with isFirstMapLoad false, the free wheel and weekly
// energy facts keep their defaults and no install or init is tracked.
void MapEntryPopupQueue::QueueMapEntryPopups(bool isFirstMapLoad) {
    auto& mapModel = Map::Model::MapModel::instance();
    auto& tracking = Shared::Model::Trackings::Tracking::instance();
    MapEntryFacts facts;
    facts.currentLevelNumberUncapped = mapModel.currentLevelNumberUncapped();
    facts.privacyPolicyAccepted = Shared::Model::Consent::instance().privacyPolicyAccepted();
    facts.firstMapLoad = isFirstMapLoad;
    facts.newsId = NewsPopup::NewsPopupView::NEWS_ID;
    if (isFirstMapLoad) {
        // A stored id of 0 is taken as a fresh install. Saving the current id here keeps a later
        // start from tracking the install again.
        if (mapModel.lastNewsIdShown() == 0) {
            mapModel.SetLastNewsIdShown(NewsPopup::NewsPopupView::NEWS_ID);
            mapModel.Save();
            tracking.TrackInstall();
        }
        facts.freeWheelAvailable = MainSceneServices::Current().FreeWheelAvailable();
        facts.weeklyEnergyOfferAutoOpens = LimitedOfferAutoOpen::ShouldAutoOpen("WeeklyEnergyLimitedOffer");
        tracking.TrackInit(facts.currentLevelNumberUncapped, Shared::Model::Currencies::Currency::coins().value(),
                           Shared::Model::Currencies::Currency::diamonds().value());
    }
    // Read after the block above on purpose. On a fresh install the stored id has just changed
    // from 0 to NEWS_ID, so lastNewsIdShown equals newsId and the rules see no unread news.
    facts.lastNewsIdShown = mapModel.lastNewsIdShown();
    // Activated before the next line asks whether it opens by itself, so the answer reflects the
    // activated offer.
    if (auto* special3 = MainSceneServices::Current().FindLimitedOffer("Special3LimitedOffer")) special3->Activate();
    facts.special3OfferAutoOpens = LimitedOfferAutoOpen::ShouldAutoOpen("Special3LimitedOffer");
    const auto* piggyBankItem = Model::Shop::ShopItem::FindByName("PiggyBank");
    // A missing item counts as not available; the null test must stay on the left.
    facts.piggyBankItemAvailable = piggyBankItem && piggyBankItem->available();
    const auto* tutorials = Tutorials::View::TutorialsView::instance();
    facts.tutorialActive = tutorials && tutorials->tutorialActive();
    const auto& piggyBank = Shared::Model::PiggyBank::instance();
    facts.piggyBankDiamondsAmount = piggyBank.diamondsAmount();
    facts.piggyBankCollectedFullCount = piggyBank.collectedFullCount();
    facts.online = Shared::Model::NetworkUtil::online();
    FillServerEventFacts(facts);

    // The names are settled before the server events are handled, so they rest on the facts as
    // they stood on entry.
    const std::vector<std::string> popups = MapEntryPopupRules::PopupsToQueue(facts);
    MapEntryServerEvents::HandleServerEventsOnEnterMap();
    auto* popupManager = PopupManager::instance();
    // Placed after the server-event call, so a missing popup manager costs the popups but not that
    // work.
    if (!popupManager) return;
    for (const auto& name : popups) {
        // A name without a popup is logged and the loop goes on, so the remaining popups keep
        // their relative order.
        if (PopupView* popup = MainPopupOpeners::FindPopupNamed(name))
            popupManager->QueuePopup(*popup);
        else
            MainPopupOpeners::LogPopupMissing(name);
    }
}

// Without a current level or orb event, the matching part of the facts keeps its defaults, with
// exists left as it was.
void MapEntryPopupQueue::FillServerEventFacts(MapEntryFacts& facts) {
    using Shared::Model::Events::EventBase;
    using Shared::Model::Events::EventLocal;
    using Shared::Model::Events::EventMember;
    if (const auto levelEvent = EventBase::currentLevelEvent()) {
        facts.levelEvent.exists = true;
        facts.levelEvent.running = levelEvent->running();
        facts.levelEvent.showIntro = EventLocal::FindOrInitializeByEventId(levelEvent->id()).showIntro();
    }
    if (const auto orbEvent = EventBase::currentOrbEvent()) {
        auto& orb = facts.orbEvent;
        // What this player has seen and scored is kept apart from the event itself and is looked
        // up by the event's id.
        const auto& local = EventLocal::FindOrInitializeByEventId(orbEvent->id());
        orb.exists = true;
        orb.running = orbEvent->running();
        orb.ended = orbEvent->ended();
        orb.showIntro = local.showIntro();
        orb.canSubmit = orbEvent->canSubmit();
        orb.unsubmittedScore = local.unsubmittedScore();
        orb.resultsAvailable = orbEvent->resultsAvailable();
        orb.waitingForResults = orbEvent->waitingForResults();
        // Membership is found by event type, so it may stem from an earlier orb event. With a
        // member of event 7 while event 8 is current, the ids differ and member, claimed and
        // hasGroup stay untouched; otherwise an old claim would count for the new event.
        if (const EventMember* member = EventMember::Find(typeid(Shared::Model::Events::OrbEvent));
            member && member->eventId == orbEvent->id()) {
            orb.member = true;
            orb.claimed = member->claimed;
            // A member may not have a group yet; then member is true while hasGroup is false.
            orb.hasGroup = member->groupId.has_value();
        }
    }
}

}  // namespace Tavorin::Tessaro::Main::View
