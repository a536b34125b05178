#include "Main/View/MainMapEntry.h"

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Rendering/SpriteLibrary.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Time/Time.h"
#include "Game/Model/Levels/Level.h"
#include "Game/View/LevelView.h"
#include "Loader/View/LoaderView.h"
#include "Main/View/MainSceneServices.h"
#include "Main/View/MainSceneSwitch.h"
#include "Main/View/MainView.h"
#include "Main/View/MapEntryPopupQueue.h"
#include "Main/View/RoutineRunningFlag.h"
#include "Map/Model/MapModel.h"
#include "Map/View/MapView.h"
#include "Shared/Model/Events/EventBase.h"
#include "Shared/Model/SocialNetworks/SocialNetwork.h"
#include "Shared/Model/Tutorials/Tutorial.h"
#include "Shared/View/AudioManager.h"
#include "Shared/View/SceneLoader.h"
#include "Shared/View/UIDisabler.h"

namespace Tavorin::Tessaro::Main::View {

using Map::Model::MapModel;
using Map::View::MapView;
using Shared::Model::Events::EventBase;
using Shared::Model::Tutorials::Tutorial;
using Shared::Model::Tutorials::TutorialTrigger;

void MainMapEntry::OpenMenuMap() {
    if (enteringMap_ || owner_.levelStarting()) {
        MainView::log().Warning(std::string("OpenMenuMap refused: ") +
                                (enteringMap_ ? "the map entry" : "a level start") + " runs");
        return;
    }
    if (!owner_.startLevelGroup.empty() && !developerLevelTaken_) {
        developerLevelTaken_ = true;
        if (auto level = MakeDeveloperLevel()) {
            owner_.StartLevel(std::move(level));
            return;
        }
    }
    owner_.StartRoutine(OpenMenuMapCo());
}

std::unique_ptr<MainMapEntry::Level> MainMapEntry::MakeDeveloperLevel() const {
    const int number =
        owner_.startLevelNumber > 0 ? owner_.startLevelNumber : MapModel::instance().currentLevelNumberCapped();
    try {
        return std::make_unique<Level>(owner_.startLevelGroup, number);
    } catch (const std::exception& e) {
        MainView::log().Error("Cannot read level " + owner_.startLevelGroup + "/" + std::to_string(number) + ": " +
                              e.what() + " - entering the map");
        return nullptr;
    }
}

void MainMapEntry::ReadMapPicturesAhead() const {
    // Read on the backend's workers while the cover fades in, not one after another on the main
    // thread in the frame that builds the map and first draws them.
    auto* app = Engine::Application::Current();
    if (!app) return;
    std::vector<std::string> pictures;
    pictures.reserve(owner_.mapEntrySprites.size());
    for (const auto& name : owner_.mapEntrySprites)
        if (const Engine::Sprite* sprite = Engine::SpriteLibrary::Shared().Find(name)) pictures.push_back(sprite->texture);
    app->Backend().ReadPicturesAhead(pictures);
}

Engine::Routine MainMapEntry::OpenMenuMapCo() {
    RoutineRunningFlag running(owner_, enteringMap_);
    // The records the switch brings up (the map's, the first tutorial's) save in one flush once
    // the cover has gone, instead of each waiting for the disk while the player waits behind it.
    std::shared_ptr<Engine::SettingsFlushDeferral> flushesPutOff;
    if (auto* loader = Shared::View::SceneLoader::instance()) flushesPutOff = loader->HoldFlushes();
    EventBase::UpdateCurrentEvents(false);
    ReadMapPicturesAhead();
    co_await MainSceneSwitch::FadeInCoverCo();
    owner_.CloseAllPopups();
    if (auto* levelView = Game::View::LevelView::instance()) levelView->SetVisible(false);
    co_await MainSceneSwitch::UnloadSceneCo(MainView::GAME_ASSETS_SCENE);
    co_await MainSceneSwitch::UnloadSceneCo(MainView::GAME_SHARED_SCENE);
    co_await MainSceneSwitch::LoadSceneCo(MainView::MAP_SCENE);

    // A broken map never starts: the player goes back to the start popup instead of waiting
    // behind the cover.
    const double mapWaitStart = Engine::Time::RealTime();
    const auto mapStarted = [] { return MapView::instance() && MapView::instance()->started(); };
    while (!mapStarted() && Engine::Time::RealTime() - mapWaitStart < MainView::SCENE_WAIT_SECONDS)
        co_await Engine::NextFrame{};
    if (!MapView::instance() || !MapView::instance()->started()) {
        MainView::log().Error("The map did not start within " +
                              std::to_string(static_cast<int>(MainView::SCENE_WAIT_SECONDS)) + " s");
        running.Release();
        co_await MainSceneSwitch::RecoverFromFailedSwitchCo(true);
        co_return;
    }
    MainView::log().Debug("Waiting for Events to initialize");
    const double eventsWaitStart = Engine::Time::RealTime();
    while (!EventBase::currentEventsInitialized() &&
           Engine::Time::RealTime() - eventsWaitStart < MainView::EVENTS_WAIT_SECONDS)
        co_await Engine::NextFrame{};
    if (EventBase::currentEventsInitialized())
        MainView::log().Debug("Events initialized");
    else
        MainView::log().Warning("Events not initialized within " +
                                std::to_string(static_cast<int>(MainView::EVENTS_WAIT_SECONDS)) +
                                " s - entering the map without them");

    MapView* map = MapView::instance();
    if (!map) {
        MainView::log().Error("The map went away while it was entered");
        running.Release();
        co_await MainSceneSwitch::RecoverFromFailedSwitchCo(true);
        co_return;
    }
    map->GetGameObject().SetActive(true);
    map->UpdateState();
    map->GotoEntryPosition();
    owner_.state = MainView::State::Map;
    map->SetVisible(true);
    map->ShowPlayButton(false);
    owner_.UpdateCurrenciesPanel();

    auto& mapModel = MapModel::instance();
    map->AnimateOnEnterMap(mapModel.previousLevelNumberUncapped(), mapModel.currentLevelNumberUncapped());
    mapModel.SetPreviousLevelNumberUncapped(mapModel.currentLevelNumberUncapped());
    auto actions = std::move(actionsPreEnterMap_);
    actionsPreEnterMap_.clear();
    for (auto& action : actions) action();

    const bool isFirstMapLoad = firstMapLoad_;
    if (isFirstMapLoad) {
        firstMapLoad_ = false;
        Tutorial::Trigger(TutorialTrigger::FirstMapLoad, nullptr);
    }
    if (auto* audio = Shared::View::AudioManager::instance()) audio->PlayMapMusic();
    if (Loader::View::LoaderView::instance()) {
        Shared::View::UIDisabler uiDisabler;
        uiDisabler.DisableUI();
        co_await map->WaitForMapShardViewsLoadedCo();
        co_await MainSceneSwitch::FadeOutCoverCo();
        uiDisabler.ReenabledUI();
    }
    flushesPutOff.reset();
    co_await HandleEnterMapCo(isFirstMapLoad, running);
}

void MainMapEntry::QueueCoroutineOnEnterMap(int priority, Engine::Routine routine) {
    // A second routine of one priority replaces the first: whoever queues it (a popup's last
    // button) must still get to the map, so nothing here throws.
    if (auto filed = coroutinesOnEnterMap_.find(priority); filed != coroutinesOnEnterMap_.end()) {
        MainView::log().Warning("coroutineOnShowMap " + std::to_string(priority) + " queued twice - the later one runs");
        filed->second = std::move(routine);
        return;
    }
    coroutinesOnEnterMap_.emplace(priority, std::move(routine));
}

void MainMapEntry::AddActionPreEnterMap(std::function<void()> action) {
    if (action) actionsPreEnterMap_.push_back(std::move(action));
}

Engine::Routine MainMapEntry::RunQueuedRoutineCo(int priority, Engine::Routine routine) {
    // A routine that never ends or throws must not leave the map without its play button.
    const Engine::RoutineHandle handle = owner_.StartRoutine(std::move(routine));
    if (!handle.IsRunning()) co_return;
    // The limit counts only the time the routine runs with no popup open: one that opened a
    // popup (a box's unlock) waits on the player, however long the player takes to read it, and
    // the routines after it (the orb button's count) must not run hidden behind that popup.
    double waited = 0;
    double last = Engine::Time::RealTime();
    while (handle.IsRunning() && waited < MainView::ENTER_MAP_ROUTINE_SECONDS) {
        co_await Engine::NextFrame{};
        const double now = Engine::Time::RealTime();
        const auto* popupManager = PopupManager::instance();
        if (!popupManager || !popupManager->hasOpenPopups()) waited += now - last;
        last = now;
    }
    if (handle.IsRunning()) {
        MainView::log().Error("coroutineOnShowMap " + std::to_string(priority) + " did not end within " +
                              std::to_string(static_cast<int>(MainView::ENTER_MAP_ROUTINE_SECONDS)) + " s - stopped");
        handle.Stop();
    }
}

Engine::Routine MainMapEntry::HandleEnterMapCo(bool isFirstMapLoad, RoutineRunningFlag<MainView>& running) {
    // Routines queued while this loop runs are run by it too, lowest priority first.
    while (!coroutinesOnEnterMap_.empty()) {
        auto first = coroutinesOnEnterMap_.begin();
        const int priority = first->first;
        Engine::Routine routine = std::move(first->second);
        coroutinesOnEnterMap_.erase(first);
        MainView::log().Debug("Playing coroutineOnShowMap: " + std::to_string(priority));
        co_await RunQueuedRoutineCo(priority, std::move(routine));
    }
    if (MapModel::instance().currentLevelNumberUncapped() > MainView::NOTIFICATION_PERMISSION_LEVEL)
        MainSceneServices::Current().AskForNotificationPermission();
    {
        Shared::View::UIDisabler uiDisabler;
        uiDisabler.DisableUI();
        co_await Engine::WaitForSeconds{0.2f};
        uiDisabler.ReenabledUI();
    }
    // The map is entered: a level started or the map entered anew from one of its popups goes
    // ahead, and this entry then ends without showing the play button.
    running.Release();
    const int stage = ++popupStages_;
    MapEntryPopupQueue::QueueMapEntryPopups(isFirstMapLoad);
    co_await Engine::WaitUntil{[] {
        const auto* popupManager = PopupManager::instance();
        return !popupManager || (!popupManager->hasOpenPopups() && !popupManager->hasQueuedPopups());
    }};
    if (stage != popupStages_ || enteringMap_ || owner_.levelStarting() || owner_.state != MainView::State::Map)
        co_return;
    // The start's and the map switch's timing is read from this line.
    MainView::log().Debug("The map takes input");
    if (auto* map = MapView::instance()) map->ShowPlayButton(true);
    Tutorial::Trigger(TutorialTrigger::EnterMap, nullptr);
    auto& socialNetwork = Shared::Model::SocialNetworks::SocialNetwork::instance();
    if (socialNetwork.connected()) socialNetwork.FetchRequests();
}

}  // namespace Tavorin::Tessaro::Main::View
