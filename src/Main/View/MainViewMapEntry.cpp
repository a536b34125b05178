// The main scene controller's way between the map and the levels: the map entry with the work
// queued for it and the popups that open by themselves there, and the level start.
#include <algorithm>
#include <exception>
#include <memory>

#include "Engine/Scene/GameObject.h"
#include "Engine/Services/Services.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Time/Time.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Levels/LevelEventMap.h"
#include "Game/View/LevelView.h"
#include "Loader/View/LoaderView.h"
#include "Main/Model/MapEntry/MapEntryPopupRules.h"
#include "Main/Model/Shop/ShopItem.h"
#include "Main/View/InfoHintView.h"
#include "Main/View/MainSceneServices.h"
#include "Main/View/MainView.h"
#include "Main/View/PlayPopup/PlayPopupView.h"
#include "Main/View/StartPopup/StartPopupView.h"
#include "Map/Model/MapModel.h"
#include "Map/View/MapView.h"
#include "Shared/Model/Consent.h"
#include "Shared/Model/Currencies/CoinsCurrency.h"
#include "Shared/Model/Currencies/Currency.h"
#include "Shared/Model/Currencies/DiamondsCurrency.h"
#include "Shared/Model/Currencies/EnergyCurrency.h"
#include "Shared/Model/Currencies/LevelEventEnergyCurrency.h"
#include "Shared/Model/Events/EventBase.h"
#include "Shared/Model/Events/EventLocal.h"
#include "Shared/Model/Events/EventMember.h"
#include "Shared/Model/Events/LevelEvent.h"
#include "Shared/Model/Events/OrbEvent.h"
#include "Shared/Model/Localizations/L10n.h"
#include "Shared/Model/NetworkUtil.h"
#include "Shared/Model/PiggyBank.h"
#include "Shared/Model/PowerUps/PowerUpSelector.h"
#include "Shared/Model/SocialNetworks/SocialNetwork.h"
#include "Shared/Model/Trackings/Tracking.h"
#include "Shared/Model/Tutorials/Tutorial.h"
#include "Shared/Model/VideoAds/VideoAdsManager.h"
#include "Shared/Model/VideoAds/VideoAdsTracker.h"
#include "Shared/View/AudioManager.h"
#include "Shared/View/SceneLoader.h"
#include "Shared/View/UIDisabler.h"
#include "Tutorials/View/TutorialsView.h"

namespace Tavorin::Tessaro::Main::View {

using Map::Model::MapModel;
using Map::View::MapView;
using Model::MapEntry::MapEntryFacts;
using Model::MapEntry::MapEntryPopupRules;
using Shared::Model::Events::EventBase;
using Shared::Model::Tutorials::Tutorial;
using Shared::Model::Tutorials::TutorialTrigger;

namespace {

// Clears a "running" flag of the main view when the routine that set it ends in any way.
class RunningFlag {
public:
    // Raises the flag at once. The flag has to be a member of `owner`, because the owner reference
    // is what tells Release whether the flag's memory still exists.
    RunningFlag(MainView& owner, bool& flag) : owner_(&owner), flag_(&flag) { flag = true; }
    ~RunningFlag() { Release(); }
    RunningFlag(const RunningFlag&) = delete;
    RunningFlag& operator=(const RunningFlag&) = delete;
    // Lets a routine lower the flag before it ends, which it must do before calling anything that
    // the flag would refuse. Dropping the pointer makes later calls, the destructor's included, do
    // nothing: by then another routine may have raised the same flag, and clearing it would let
    // two of them run together.
    void Release() {
        if (owner_ && flag_) *flag_ = false;
        flag_ = nullptr;
    }

private:
    Engine::Ref<MainView> owner_;
    bool* flag_;
};

// Rethrowing is how the text inside an exception_ptr is reached. A null pointer is answered first,
// since rethrowing it is undefined behaviour, and anything not derived from std::exception gives
// the fixed text.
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

bool TutorialActive() {
    const auto* tutorials = Tutorials::View::TutorialsView::instance();
    return tutorials && tutorials->tutorialActive();
}

// Copies the state of the two server events into `facts` for the popup rules. Without a current
// event its part keeps the values `facts` was made with, so `exists` has to be read before the
// other fields.
void FillServerEventFacts(MapEntryFacts& facts) {
    using Shared::Model::Events::EventLocal;
    using Shared::Model::Events::EventMember;
    if (const auto levelEvent = EventBase::currentLevelEvent()) {
        facts.levelEvent.exists = true;
        facts.levelEvent.running = levelEvent->running();
        facts.levelEvent.showIntro = EventLocal::FindOrInitializeByEventId(levelEvent->id()).showIntro();
    }
    if (const auto orbEvent = EventBase::currentOrbEvent()) {
        auto& orb = facts.orbEvent;
        const auto& local = EventLocal::FindOrInitializeByEventId(orbEvent->id());
        orb.exists = true;
        orb.running = orbEvent->running();
        orb.ended = orbEvent->ended();
        orb.showIntro = local.showIntro();
        orb.canSubmit = orbEvent->canSubmit();
        orb.unsubmittedScore = local.unsubmittedScore();
        orb.resultsAvailable = orbEvent->resultsAvailable();
        orb.waitingForResults = orbEvent->waitingForResults();
        // The stored member may belong to an earlier orb event; it counts only when its event id
        // matches the current one, otherwise the player is treated as not having joined.
        if (const EventMember* member = EventMember::Find(typeid(Shared::Model::Events::OrbEvent));
            member && member->eventId == orbEvent->id()) {
            orb.member = true;
            orb.claimed = member->claimed;
            orb.hasGroup = member->groupId.has_value();
        }
    }
}

// The news shown last; a fresh install starts at it and so never sees it.
constexpr int NEWS_ID = 7;

}  // namespace

// --- scene switches --------------------------------------------------------------------------

Engine::Routine MainView::FadeInCoverCo() {
    // Without a loader view there is no cover and the routine ends at once, so the scene switches
    // that await it go on uncovered.
    if (auto* loader = Loader::View::LoaderView::instance()) co_await loader->FadeInCoverCo();
}

Engine::Routine MainView::FadeOutCoverCo() {
    if (auto* loader = Loader::View::LoaderView::instance()) co_await loader->FadeOutCoverCo();
}

// Takes the name by value because a routine outlives the call that made it; a reference could
// dangle after the first wait. A failure is only logged and not reported to the caller, which is
// why the callers then wait, with a limit, for the scene's own view to appear.
Engine::Routine MainView::LoadSceneCo(std::string sceneName) {
    auto* loader = Shared::View::SceneLoader::instance();
    if (!loader || !Engine::SceneManager::IsRegistered(sceneName)) {
        log().Error("Cannot load " + sceneName + (loader ? ": no such scene" : ": no scene loader"));
        co_return;
    }
    co_await loader->LoadSceneCo(sceneName);
}

Engine::Routine MainView::UnloadSceneCo(std::string sceneName) {
    if (auto* loader = Shared::View::SceneLoader::instance()) co_await loader->UnloadSceneCo(sceneName);
}

// The way out of a scene switch that failed: the cover goes first, so that the player can tap
// again. The start popup is reopened only if it is registered and not open already. Callers lower
// their running flag beforehand, or Play on that popup would be refused by OpenMenuMap.
Engine::Routine MainView::RecoverFromFailedSwitchCo(bool reopenStartPopup) {
    co_await FadeOutCoverCo();
    if (reopenStartPopup) {
        auto* popupManager = PopupManager::instance();
        auto* startPopup = popupManager ? popupManager->FindPopupView(typeid(StartPopup::StartPopupView)) : nullptr;
        if (startPopup && !startPopup->isOpen()) OpenPopup<StartPopup::StartPopupView>();
    }
}

// --- map entry -------------------------------------------------------------------------------

void MainView::OpenMenuMap() {
    // A map entry and a level start load and unload the same scenes, so only one of them may run;
    // the request is dropped, not kept for later.
    if (enteringMap_ || levelStarting_) {
        log().Warning(std::string("OpenMenuMap refused: ") + (enteringMap_ ? "the map entry" : "a level start") + " runs");
        return;
    }
    // The shortcut is used up before the level is read. A level that cannot be read therefore
    // falls through to the map now, and later calls go straight to the map, as does the return
    // from the developer level.
    if (!startLevelGroup.empty() && !developerLevelTaken_) {
        developerLevelTaken_ = true;
        if (auto level = MakeDeveloperLevel()) {
            StartLevel(std::move(level));
            return;
        }
    }
    StartRoutine(OpenMenuMapCo());
}

std::unique_ptr<MainView::Level> MainView::MakeDeveloperLevel() {
    // A number of 0 or less means the player's own level: with startLevelNumber 0 and a capped
    // current level of 12, level 12 of the group is read.
    const int number = startLevelNumber > 0 ? startLevelNumber : MapModel::instance().currentLevelNumberCapped();
    try {
        return std::make_unique<Level>(startLevelGroup, number);
    } catch (const std::exception& e) {
        log().Error("Cannot read level " + startLevelGroup + "/" + std::to_string(number) + ": " + e.what() +
                    " - entering the map");
        return nullptr;
    }
}

// Swaps the game scenes for the map behind the cover, waits for the map and the events, sets the
// map up, then uncovers it and runs the queued work. enteringMap_ stays raised through
// HandleEnterMapCo as well, so no level start and no second entry gets through before the play
// button shows. The failure paths lower it early.
Engine::Routine MainView::OpenMenuMapCo() {
    RunningFlag running(*this, enteringMap_);
    EventBase::UpdateCurrentEvents(false);
    co_await FadeInCoverCo();
    CloseAllPopups();
    // The level view is hidden and the popups are closed only once the cover is up, so the player
    // does not see them vanish.
    if (auto* levelView = Game::View::LevelView::instance()) levelView->SetVisible(false);
    co_await UnloadSceneCo(GAME_ASSETS_SCENE);
    co_await UnloadSceneCo(GAME_SHARED_SCENE);
    co_await LoadSceneCo(MAP_SCENE);

    // A broken map never starts: the player goes back to the start popup instead of waiting
    // behind the cover.
    const double mapWaitStart = Engine::Time::RealTime();
    // Asks for the instance on each call instead of keeping a pointer, because the view may appear
    // some frames after the scene has loaded, or not at all.
    const auto mapStarted = [] { return MapView::instance() && MapView::instance()->started(); };
    while (!mapStarted() && Engine::Time::RealTime() - mapWaitStart < SCENE_WAIT_SECONDS) co_await Engine::NextFrame{};
    if (!MapView::instance() || !MapView::instance()->started()) {
        log().Error("The map did not start within " + std::to_string(static_cast<int>(SCENE_WAIT_SECONDS)) + " s");
        // Lowered before the recovery, which waits for the cover to fade: the start popup it
        // reopens must be able to start a new map entry straight away.
        running.Release();
        co_await RecoverFromFailedSwitchCo(true);
        co_return;
    }
    log().Debug("Waiting for Events to initialize");
    // This limit starts counting after the map is up, so the two waits add up: in the worst case
    // 10 s for the map and another 10 s for the events. Missing events are no failure, and the
    // entry goes on without them.
    const double eventsWaitStart = Engine::Time::RealTime();
    while (!EventBase::currentEventsInitialized() && Engine::Time::RealTime() - eventsWaitStart < EVENTS_WAIT_SECONDS)
        co_await Engine::NextFrame{};
    if (EventBase::currentEventsInitialized())
        log().Debug("Events initialized");
    else
        log().Warning("Events not initialized within " + std::to_string(static_cast<int>(EVENTS_WAIT_SECONDS)) +
                      " s - entering the map without them");

    // Frames may have passed since the map was found started, so it is fetched and checked again
    // before the pointer is used.
    MapView* map = MapView::instance();
    if (!map) {
        log().Error("The map went away while it was entered");
        running.Release();
        co_await RecoverFromFailedSwitchCo(true);
        co_return;
    }
    map->GetGameObject().SetActive(true);
    // The map is brought up to date and scrolled to the current level while the cover still hides
    // it. The play button stays away until HandleEnterMapCo has finished with the routines and
    // popups.
    map->UpdateState();
    map->GotoCurrentLevel();
    state = State::Map;
    map->SetVisible(true);
    map->ShowPlayButton(false);
    UpdateCurrenciesPanel();

    auto& mapModel = MapModel::instance();
    // The animation gets the level of the last entry and the one reached now, and only then is the
    // former overwritten. After winning level 7 it gets 7 and 8; entering again without progress
    // gives 8 and 8. Storing first would always pass two equal numbers.
    map->AnimateOnEnterMap(mapModel.previousLevelNumberUncapped(), mapModel.currentLevelNumberUncapped());
    mapModel.SetPreviousLevelNumberUncapped(mapModel.currentLevelNumberUncapped());
    // The list is moved out before it is run, so an action that files another one does not change
    // the vector being looped over; the new one waits for the next map entry.
    auto actions = std::move(actionsPreEnterMap_);
    actionsPreEnterMap_.clear();
    for (auto& action : actions) action();

    // The member is cleared here, but the popup rules still need the answer at the end of the
    // entry, so it is carried on in a local.
    const bool isFirstMapLoad = firstMapLoad_;
    if (isFirstMapLoad) {
        firstMapLoad_ = false;
        Tutorial::Trigger(TutorialTrigger::FirstMapLoad, nullptr);
    }
    if (auto* audio = Shared::View::AudioManager::instance()) audio->PlayMapMusic();
    if (Loader::View::LoaderView::instance()) {
        // Taps stay off until the shards are loaded and the cover has gone, since the player would
        // otherwise press things that are still hidden or half built.
        Shared::View::UIDisabler uiDisabler;
        uiDisabler.DisableUI();
        co_await map->WaitForMapShardViewsLoadedCo();
        co_await FadeOutCoverCo();
        uiDisabler.ReenabledUI();
    }
    co_await HandleEnterMapCo(isFirstMapLoad);
}

void MainView::QueueCoroutineOnEnterMap(int priority, Engine::Routine routine) {
    // Each priority can be held once, and a second routine for one that is still waiting throws
    // std::logic_error. The priority is free again as soon as HandleEnterMapCo has taken its
    // routine out.
    if (coroutinesOnEnterMap_.contains(priority)) throw std::logic_error("priority dupe!");
    coroutinesOnEnterMap_.emplace(priority, std::move(routine));
}

void MainView::AddActionPreEnterMap(std::function<void()> action) {
    // An empty function is dropped here, because calling it during the map entry would throw
    // std::bad_function_call.
    if (action) actionsPreEnterMap_.push_back(std::move(action));
}

// Starts the routine on its own and watches its handle instead of awaiting it, so that one which
// hangs can be stopped. The limit counts for each routine: two that hang hold the play button back
// for about 40 s together.
Engine::Routine MainView::RunQueuedRoutineCo(int priority, Engine::Routine routine) {
    // A routine that never ends or throws must not leave the map without its play button.
    const Engine::RoutineHandle handle = StartRoutine(std::move(routine));
    // The routine may already have ended while it was being started; no frame is spent on it then.
    if (!handle.IsRunning()) co_return;
    const double start = Engine::Time::RealTime();
    while (handle.IsRunning() && Engine::Time::RealTime() - start < ENTER_MAP_ROUTINE_SECONDS) co_await Engine::NextFrame{};
    if (handle.IsRunning()) {
        log().Error("coroutineOnShowMap " + std::to_string(priority) + " did not end within " +
                    std::to_string(static_cast<int>(ENTER_MAP_ROUTINE_SECONDS)) + " s - stopped");
        handle.Stop();
    }
}

Engine::Routine MainView::HandleEnterMapCo(bool isFirstMapLoad) {
    // Routines queued while this loop runs are run by it too, lowest priority first.
    while (!coroutinesOnEnterMap_.empty()) {
        // The entry is taken out before its routine runs. No iterator is held over the wait, and
        // the routine may file new work, even under its own priority. With 10 and 20 waiting, a 5
        // filed by the first runs before the 20.
        auto first = coroutinesOnEnterMap_.begin();
        const int priority = first->first;
        Engine::Routine routine = std::move(first->second);
        coroutinesOnEnterMap_.erase(first);
        log().Debug("Playing coroutineOnShowMap: " + std::to_string(priority));
        co_await RunQueuedRoutineCo(priority, std::move(routine));
    }
    // The comparison is strict: a player at level 6 is not asked yet, one at level 7 is.
    if (MapModel::instance().currentLevelNumberUncapped() > NOTIFICATION_PERMISSION_LEVEL)
        MainSceneServices::Current().AskForNotificationPermission();
    {
        Shared::View::UIDisabler uiDisabler;
        uiDisabler.DisableUI();
        co_await Engine::WaitForSeconds{0.2f};
        uiDisabler.ReenabledUI();
    }
    // Comes after the queued routines, so the facts for the popups are collected from the state
    // those routines left behind.
    QueueMapEntryPopups(isFirstMapLoad);
    // The play button and the EnterMap tutorials wait until the player has dealt with every popup,
    // queued ones included. This wait has no time limit, because it depends on the player; without
    // a popup manager it ends at once.
    co_await Engine::WaitUntil{[] {
        const auto* popupManager = PopupManager::instance();
        return !popupManager || (!popupManager->hasOpenPopups() && !popupManager->hasQueuedPopups());
    }};
    // The map is fetched again, as it may have gone while the popups were open. The button comes
    // before the trigger, so a tutorial started here finds it on the screen.
    if (auto* map = MapView::instance()) map->ShowPlayButton(true);
    Tutorial::Trigger(TutorialTrigger::EnterMap, nullptr);
    auto& socialNetwork = Shared::Model::SocialNetworks::SocialNetwork::instance();
    if (socialNetwork.connected()) socialNetwork.FetchRequests();
}

// Collects everything the rules need into one set of facts, asks them which popups to open and
// queues those in the order given. Some of the questions change stored state, so their order
// matters.
void MainView::QueueMapEntryPopups(bool isFirstMapLoad) {
    auto& mapModel = MapModel::instance();
    auto& tracking = Shared::Model::Trackings::Tracking::instance();
    MapEntryFacts facts;
    facts.currentLevelNumberUncapped = mapModel.currentLevelNumberUncapped();
    facts.privacyPolicyAccepted = Shared::Model::Consent::instance().privacyPolicyAccepted();
    facts.firstMapLoad = isFirstMapLoad;
    facts.newsId = NEWS_ID;
    if (isFirstMapLoad) {
        // A stored news id of 0 marks a fresh install. Setting it to 7 here, ahead of the read
        // further down, makes lastNewsIdShown equal newsId, and saving it keeps the install from
        // being tracked again at the next launch.
        if (mapModel.lastNewsIdShown() == 0) {
            mapModel.SetLastNewsIdShown(NEWS_ID);
            mapModel.Save();
            tracking.TrackInstall();
        }
        // The free wheel and the weekly offer are looked at on the first map load only; on later
        // entries the facts keep their initial values for them.
        facts.freeWheelAvailable = MainSceneServices::Current().FreeWheelAvailable();
        facts.weeklyEnergyOfferAutoOpens = ShouldAutoOpen("WeeklyEnergyLimitedOffer");
        tracking.TrackInit(facts.currentLevelNumberUncapped, Shared::Model::Currencies::Currency::coins().value(),
                           Shared::Model::Currencies::Currency::diamonds().value());
    }
    facts.lastNewsIdShown = mapModel.lastNewsIdShown();
    // The offer is activated before it is asked about, so the answer on the next line already
    // takes the activation into account.
    if (auto* special3 = MainSceneServices::Current().FindLimitedOffer("Special3LimitedOffer")) special3->Activate();
    facts.special3OfferAutoOpens = ShouldAutoOpen("Special3LimitedOffer");
    const auto* piggyBankItem = Model::Shop::ShopItem::FindByName("PiggyBank");
    facts.piggyBankItemAvailable = piggyBankItem && piggyBankItem->available();
    facts.tutorialActive = TutorialActive();
    const auto& piggyBank = Shared::Model::PiggyBank::instance();
    facts.piggyBankDiamondsAmount = piggyBank.diamondsAmount();
    facts.piggyBankCollectedFullCount = piggyBank.collectedFullCount();
    facts.online = Shared::Model::NetworkUtil::online();
    FillServerEventFacts(facts);

    // The popups are chosen before the event work starts, so a claim or submission sent by this
    // entry does not change which of them open now. That work also comes before the popup manager
    // check and is done even without one.
    const std::vector<std::string> popups = MapEntryPopupRules::PopupsToQueue(facts);
    HandleServerEventsOnEnterMap();
    auto* popupManager = PopupManager::instance();
    if (!popupManager) return;
    for (const auto& name : popups) {
        PopupView* popup = nullptr;
        // Matches by type name over all registered popups. A name the rules give that nobody has
        // registered is logged and skipped, and the rest are still queued.
        for (PopupView* candidate : popupManager->registeredPopupViews())
            if (candidate && candidate->TypeName() == name) popup = candidate;
        if (!popup) {
            LogPopupMissing(name);
            continue;
        }
        popupManager->QueuePopup(*popup);
    }
}

// The server-event work of a map entry: claims and a score re-submission, whose answers come
// later, and the level-event map reset. Nothing while offline.
void MainView::HandleServerEventsOnEnterMap() {
    using Shared::Model::Events::EventLocal;
    using Shared::Model::Events::EventMember;
    using Shared::Model::Events::LevelEvent;
    using Shared::Model::Events::OrbEvent;
    if (!Shared::Model::NetworkUtil::online()) return;

    if (const auto levelEvent = EventBase::currentLevelEvent()) {
        const EventMember* member = EventMember::Find(typeid(LevelEvent));
        // A claim is sent only for an ended event that the player joined under this very id and
        // has not claimed yet. The member is looked up by event type, so it can be left over from
        // another event.
        if (levelEvent->ended() && member && member->eventId == levelEvent->id() && !member->claimed) {
            levelEvent->Claim(
                false,
                [](bool result) {
                    log().Debug(std::string("Level event claimed with result: ") + (result ? "True" : "False"));
                    // The claim changes what the server knows, so the events are fetched again
                    // once it is answered, whatever the result.
                    EventBase::UpdateCurrentEvents(true);
                },
                [](const std::exception_ptr& error) { log().Warning("Error on claim level event: " + Describe(error)); });
        }
        // Passes the running event's id to the level-event map, so that progress made in a
        // different event is not carried into this one.
        if (levelEvent->running()) Game::Model::Levels::LevelEventMap::instance().ResetForEventId(levelEvent->id());
    }

    const auto orbEvent = EventBase::currentOrbEvent();
    if (!orbEvent) return;
    auto& local = EventLocal::FindOrInitializeByEventId(orbEvent->id());
    if (orbEvent->canSubmit() && local.unsubmittedScore() > 0) {
        const int amount = local.unsubmittedScore();
        const std::string eventId = orbEvent->id();
        // The answer comes after this method has returned, so the callbacks hold copies of the id
        // and amount; `local` is not captured, and the record is looked up again by id.
        orbEvent->SubmitScore(
            amount,
            [eventId, amount](const std::string& groupId) {
                auto& record = EventLocal::FindOrInitializeByEventId(eventId);
                // Takes off only what was sent instead of setting zero. With 30 submitted and 12
                // more earned before the answer, 42 - 30 leaves the 12 for the next submission. On
                // an error nothing is taken off, and a later map entry tries again.
                record.SetUnsubmittedScore(record.unsubmittedScore() - amount);
                record.Save();
                log().Debug("Response on orb event re-submit score: " + groupId);
            },
            [](const std::exception_ptr& error) { log().Warning("Couldn't re-submit orb event score: " + Describe(error)); });
        // No claim is attempted in the entry that submits a score, since the submission may still
        // give the player a group.
        return;
    }
    const EventMember* member = EventMember::Find(typeid(OrbEvent));
    // Reached when no score is left to submit: a member who never got a group is claimed once the
    // event has ended, so that it does not stay open.
    if (member && member->eventId == orbEvent->id() && orbEvent->ended() && !member->claimed && !member->groupId) {
        orbEvent->Claim(
            false,
            [](bool result) {
                log().Debug(std::string("Orb event claimed due to inactivity with result: ") + (result ? "True" : "False"));
                EventBase::UpdateCurrentEvents(true);
            },
            [](const std::exception_ptr& error) { log().Warning("Error on claim orb event: " + Describe(error)); });
    }
}

// --- level start -----------------------------------------------------------------------------

void MainView::PlayMapLevel(std::unique_ptr<Level> level) {
    // Decides how a map level begins: refused, stopped for lack of energy, offered on the
    // level-start popup or started at once. The level is owned here until one of these takes it,
    // and a refusal destroys it.
    if (!level) return;
    // An open level-start popup counts like a running start, because it already holds a level; a
    // quick second tap on the map must not replace it.
    if (levelStarting_ || (PopupManager::instance() && [] {
            for (const auto& name : PopupManager::instance()->openPopupNames())
                if (name == "PlayPopupView") return true;
            return false;
        }())) {
        log().Warning("PlayMapLevel refused for level " + std::to_string(level->number) + ": a level start runs");
        return;
    }
    // A power-up picked for an earlier level must not carry over into this one, so the choice is
    // cleared before the popup lets the player pick again.
    Shared::Model::PowerUps::PowerUpSelector::instance().Select(nullptr);
    if (!Shared::Model::Currencies::Currency::energy().HasEnoughForPlayingLevel(level->number)) {
        auto* popupManager = PopupManager::instance();
        bool buyEnergyRegistered = false;
        // Checks that the buy-energy popup is registered before it is asked for; either way the
        // method returns and the level is not started.
        if (popupManager)
            for (PopupView* popup : popupManager->registeredPopupViews())
                if (popup && popup->TypeName() == "BuyEnergyPopupView") buyEnergyRegistered = true;
        if (buyEnergyRegistered) {
            OpenBuyEnergyPopup(level->number);
        } else {
            // Until the buy-energy popup is built, a hint over the play button says why.
            log().Debug("Not enough energy for level " + std::to_string(level->number));
            auto* hint = InfoHintView::instance();
            auto* map = MapView::instance();
            if (hint && map && map->playButton())
                hint->Show(map->playButton()->GetGameObject(), Shared::Model::Localizations::L10n::GetString("Not enough energy"));
        }
        return;
    }
    // Level 5 skips the popup and starts at once, level 6 is the first that opens it.
    if (level->number >= FIRST_LEVEL_WITH_PLAY_POPUP) {
        // The popup holds the level until Play hands it to the level start.
        auto* popupManager = PopupManager::instance();
        if (popupManager && popupManager->FindPopupView(typeid(PlayPopup::PlayPopupView))) {
            // The callback captures the level by reference because std::function needs a copyable
            // callable, which one owning a unique_ptr is not. It must therefore run before this
            // call returns. Checking the registration first leaves the level in hand for the
            // direct start below.
            OpenPopup<PlayPopup::PlayPopupView>(
                [&level](PlayPopup::PlayPopupView& popup) { popup.SetLevel(std::move(level)); });
            return;
        }
        log().Debug("PlayPopupView is not registered - level " + std::to_string(level->number) + " starts at once");
    }
    StartLevel(std::move(level));
}

void MainView::PlayLevelEventLevel(std::unique_ptr<Level> level, bool retry) {
    if (!level) return;
    Shared::Model::PowerUps::PowerUpSelector::instance().Select(nullptr);
    const bool enough = Shared::Model::Currencies::Currency::levelEventEnergy().HasEnoughForPlayingLevel();
    const char* popup = enough ? "LevelEventPlayPopupView" : "LevelEventBuyEnergyPopupView";
    // Neither popup is built yet: the level waits for them.
    log().Debug(std::string(popup) + " is not built yet - level-event level " + std::to_string(level->number) +
                (retry ? " (retry)" : "") + " not started");
}

void MainView::StartLevel(std::unique_ptr<Level> level, std::optional<Engine::Routine> coroutineOnLevelStart) {
    if (!level) return;
    // Both flags are checked, since either routine would load and unload scenes under the other. A
    // refused level is destroyed together with the routine passed for its start.
    if (levelStarting_ || enteringMap_) {
        log().Warning("StartLevel refused for level " + std::to_string(level->number) + ": " +
                      (levelStarting_ ? "another level start" : "the map entry") + " runs");
        return;
    }
    StartRoutine(StartLevelCo(std::move(level), std::move(coroutineOnLevelStart)));
}

// Shows the ad between two levels when one is due and available, and ends at once otherwise. It
// runs while the cover is up and before the game scenes load, so the level does not run behind the
// ad.
Engine::Routine MainView::ShowLevelStartInterstitialCo() {
    using Shared::Model::VideoAds::VideoAdsManager;
    using Shared::Model::VideoAds::VideoAdsShowReason;
    auto& tracker = Shared::Model::VideoAds::VideoAdsTracker::instance();
    auto& ads = VideoAdsManager::instance();
    if (!tracker.showInterstitial() || !ads.IsVideoAdAvailable(VideoAdsShowReason::LevelStart)) co_return;
    // Shared between the routine and the callback: an ad that answers after the 60 s are over
    // still writes to live memory, although this routine has long ended.
    auto finished = std::make_shared<bool>(false);
    ads.ShowVideoAd(VideoAdsShowReason::LevelStart, [finished](bool) {
        log().Debug("Video ad finished");
        *finished = true;
    });
    // An ad that never answers must not hold the level behind the cover.
    const double start = Engine::Time::RealTime();
    while (!*finished && Engine::Time::RealTime() - start < VIDEO_AD_WAIT_SECONDS) co_await Engine::NextFrame{};
    if (!*finished)
        log().Warning("The level-start video ad did not answer within " +
                      std::to_string(static_cast<int>(VIDEO_AD_WAIT_SECONDS)) + " s - starting the level");
    // Done after an answer and after a timeout alike, but not when no ad was shown, because the
    // method has returned by then.
    tracker.ResetInterstitialPenalty();
}

// Swaps the map for the game scenes behind the cover, shows an ad if one is due, waits for the
// level view and hands it the level. levelStarting_ is held until just before that handover.
Engine::Routine MainView::StartLevelCo(std::unique_ptr<Level> level, std::optional<Engine::Routine> coroutineOnLevelStart) {
    RunningFlag running(*this, levelStarting_);
    co_await FadeInCoverCo();
    // Set behind the cover and before the popups close, so that the refresh after a closed popup
    // finds the state Level and does not touch a map about to be unloaded.
    state = State::Level;
    UpdateCurrenciesPanel();
    CloseAllPopups();
    if (auto* map = MapView::instance()) {
        // Switched off first, so the map does nothing more while its scene is being unloaded.
        map->GetGameObject().SetActive(false);
        co_await UnloadSceneCo(MAP_SCENE);
    }
    co_await ShowLevelStartInterstitialCo();
    co_await LoadSceneCo(GAME_ASSETS_SCENE);
    co_await LoadSceneCo(GAME_SHARED_SCENE);

    const double waitStart = Engine::Time::RealTime();
    // Popups still closing count as not ready, because the level must not begin underneath them.
    // As in the map entry, the view is looked up afresh on every check.
    const auto levelViewReady = [] {
        const auto* popupManager = PopupManager::instance();
        return Game::View::LevelView::instance() &&
               (!popupManager || (!popupManager->hasClosingPopups() && !popupManager->hasOpenPopups()));
    };
    while (!levelViewReady() && Engine::Time::RealTime() - waitStart < SCENE_WAIT_SECONDS) co_await Engine::NextFrame{};
    if (!levelViewReady()) {
        // The player goes back to the map rather than waiting behind the cover.
        log().Error("The level screen did not come up within " + std::to_string(static_cast<int>(SCENE_WAIT_SECONDS)) +
                    " s - back to the map");
        // OpenMenuMap refuses while levelStarting_ is raised, so the flag has to go first;
        // otherwise the player would stay behind the cover. The level itself is dropped.
        running.Release();
        OpenMenuMap();
        co_return;
    }
    log().Debug("levelView is ready");
    OpenLevelView();
    // Released before the level view gets the level, because a level it cannot start leads back
    // through OpenMenuMap, which this flag would refuse.
    running.Release();
    Game::View::LevelView::instance()->StartLevel(std::move(level), std::move(coroutineOnLevelStart));
    if (auto* audio = Shared::View::AudioManager::instance()) audio->PlayGameMusic();
    // A level the level view could not start has already sent the player back to the map.
    if (enteringMap_) co_return;
    co_await FadeOutCoverCo();
}

void MainView::OpenLevelView() {
    // Popups are closed and the panel refreshed before the level view shows, so it appears without
    // anything left from the screen before. Without a level view only those first two steps
    // happen.
    CloseAllPopups();
    UpdateCurrenciesPanel();
    if (auto* levelView = Game::View::LevelView::instance()) levelView->SetVisible(true);
}

}  // namespace Tavorin::Tessaro::Main::View
