/*
 * Brings the player from a chosen level to a running one. PlayMapLevel and PlayLevelEventLevel
 * check the energy and pick a popup or a direct start; StartLevel refuses overlapping starts and
 * launches StartLevelCo, which swaps the scenes behind the cover. The level is owned by one holder
 * at a time: it moves from the caller to a popup or the routine, and at last to the level view.
 * `levelStarting_` guards the whole passage.
 */
#include "Main/View/MainLevelStart.h"

#include <string>

#include "Engine/Time/Time.h"
#include "Game/Model/Levels/Level.h"
#include "Game/View/LevelView.h"
#include "Main/View/LevelEventBuyEnergyPopup/LevelEventBuyEnergyPopupView.h"
#include "Main/View/LevelEventPlayPopup/LevelEventPlayPopupView.h"
#include "Main/View/MainPopupOpeners.h"
#include "Main/View/MainSceneSwitch.h"
#include "Main/View/MainView.h"
#include "Main/View/PlayPopup/PlayPopupView.h"
#include "Main/View/RoutineRunningFlag.h"
#include "Map/View/MapView.h"
#include "Shared/Model/Currencies/Currency.h"
#include "Shared/Model/Currencies/EnergyCurrency.h"
#include "Shared/Model/Currencies/LevelEventEnergyCurrency.h"
#include "Shared/Model/PowerUps/PowerUpSelector.h"
#include "Shared/Model/VideoAds/VideoAdsManager.h"
#include "Shared/Model/VideoAds/VideoAdsTracker.h"
#include "Shared/View/AudioManager.h"

namespace Tavorin::Tessaro::Main::View {

// Checks in order: a start already under way, energy, then the level number. A refused call
// returns before the power-up selection is cleared, so a second tap leaves the choices made in the
// open play popup alone. When energy is short the level is dropped and only its number goes to the
// buy popup.
void MainLevelStart::PlayMapLevel(std::unique_ptr<Level> level) {
    if (!level) return;
    auto* popupManager = PopupManager::instance();
    const auto playPopupOpen = [popupManager] {
        if (!popupManager) return false;
        for (const auto& name : popupManager->openPopupNames())
            if (name == "PlayPopupView") return true;
        return false;
    };
    if (levelStarting_ || playPopupOpen()) {
        MainView::log().Warning("PlayMapLevel refused for level " + std::to_string(level->number) +
                                ": a level start runs");
        return;
    }
    Shared::Model::PowerUps::PowerUpSelector::instance().Select(nullptr);
    if (!Shared::Model::Currencies::Currency::energy().HasEnoughForPlayingLevel(level->number)) {
        owner_.OpenBuyEnergyPopup(level->number);
        return;
    }
    if (level->number >= MainView::FIRST_LEVEL_WITH_PLAY_POPUP) {
        // The popup holds the level until Play hands it to the level start.
        if (popupManager && popupManager->FindPopupView(typeid(PlayPopup::PlayPopupView))) {
            owner_.OpenPopup<PlayPopup::PlayPopupView>(
                [&level](PlayPopup::PlayPopupView& popup) { popup.SetLevel(std::move(level)); });
            return;
        }
        MainView::log().Debug("PlayPopupView is not registered - level " + std::to_string(level->number) +
                              " starts at once");
    }
    StartLevel(std::move(level), std::nullopt);
}

void MainLevelStart::PlayLevelEventLevel(std::unique_ptr<Level> level, bool retry) {
    if (!level) return;
    Shared::Model::PowerUps::PowerUpSelector::instance().Select(nullptr);
    if (!Shared::Model::Currencies::Currency::levelEventEnergy().HasEnoughForPlayingLevel()) {
        // The number is copied out, since the level itself ends with this call.
        const int number = level->number;
        owner_.OpenPopup<LevelEventBuyEnergyPopup::LevelEventBuyEnergyPopupView>(
            [number](LevelEventBuyEnergyPopup::LevelEventBuyEnergyPopupView& popup) { popup.level = number; });
        return;
    }
    // The popup holds the level until Play hands it to the level start.
    owner_.OpenPopup<LevelEventPlayPopup::LevelEventPlayPopupView>(
        [&level, retry](LevelEventPlayPopup::LevelEventPlayPopupView& popup) {
            popup.SetLevel(std::move(level));
            popup.retry = retry;
        });
}

// Both checks are needed: a level start and a map entry each change scenes, and two at once would
// work against each other. The refused level is destroyed with the parameter.
void MainLevelStart::StartLevel(std::unique_ptr<Level> level, std::optional<Engine::Routine> coroutineOnLevelStart) {
    if (!level) return;
    if (levelStarting_ || owner_.enteringMap()) {
        MainView::log().Warning("StartLevel refused for level " + std::to_string(level->number) + ": " +
                                (levelStarting_ ? "another level start" : "the map entry") + " runs");
        return;
    }
    owner_.StartRoutine(StartLevelCo(std::move(level), std::move(coroutineOnLevelStart)));
}

// Shows an ad only when one is due and available; otherwise it returns at once and the tracker's
// penalty stays as it is.
Engine::Routine MainLevelStart::ShowLevelStartInterstitialCo() {
    using Shared::Model::VideoAds::VideoAdsManager;
    using Shared::Model::VideoAds::VideoAdsShowReason;
    auto& tracker = Shared::Model::VideoAds::VideoAdsTracker::instance();
    auto& ads = VideoAdsManager::instance();
    if (!tracker.showInterstitial() || !ads.IsVideoAdAvailable(VideoAdsShowReason::LevelStart)) co_return;
    // Shared with the callback, so an answer that comes after the wait has given up still writes
    // to a live flag.
    auto finished = std::make_shared<bool>(false);
    ads.ShowVideoAd(VideoAdsShowReason::LevelStart, [finished](bool) {
        MainView::log().Debug("Video ad finished");
        *finished = true;
    });
    // An ad that never answers must not hold the level behind the cover.
    const double start = Engine::Time::RealTime();
    while (!*finished && Engine::Time::RealTime() - start < MainView::VIDEO_AD_WAIT_SECONDS)
        co_await Engine::NextFrame{};
    if (!*finished)
        MainView::log().Warning("The level-start video ad did not answer within " +
                                std::to_string(static_cast<int>(MainView::VIDEO_AD_WAIT_SECONDS)) +
                                " s - starting the level");
    // Reached after a timeout as well, so an ad that did not answer also resets the penalty.
    tracker.ResetInterstitialPenalty();
}

// The level and the start routine are taken by value, so they live in the coroutine across every
// wait. The steps run in order: cover, popups and map away, ad, level scenes, hand-over, cover
// off.
Engine::Routine MainLevelStart::StartLevelCo(std::unique_ptr<Level> level,
                                             std::optional<Engine::Routine> coroutineOnLevelStart) {
    RoutineRunningFlag running(owner_, levelStarting_);
    co_await MainSceneSwitch::FadeInCoverCo();
    owner_.state = MainView::State::Level;
    owner_.UpdateCurrenciesPanel();
    owner_.CloseAllPopups();
    // A replay started from a level finds no map, and the unload is skipped.
    if (auto* map = Map::View::MapView::instance()) {
        map->GetGameObject().SetActive(false);
        co_await MainSceneSwitch::UnloadSceneCo(MainView::MAP_SCENE);
    }
    co_await ShowLevelStartInterstitialCo();
    co_await MainSceneSwitch::LoadSceneCo(MainView::GAME_ASSETS_SCENE);
    co_await MainSceneSwitch::LoadSceneCo(MainView::GAME_SHARED_SCENE);

    const double waitStart = Engine::Time::RealTime();
    // Ready means the level view exists and no popup is open or still closing. Without a popup
    // manager the view alone decides.
    const auto levelViewReady = [] {
        const auto* popupManager = PopupManager::instance();
        return Game::View::LevelView::instance() &&
               (!popupManager || (!popupManager->hasClosingPopups() && !popupManager->hasOpenPopups()));
    };
    while (!levelViewReady() && Engine::Time::RealTime() - waitStart < MainView::SCENE_WAIT_SECONDS)
        co_await Engine::NextFrame{};
    // Asked again, because the loop also ends when the time runs out.
    if (!levelViewReady()) {
        // The player goes back to the map rather than waiting behind the cover.
        MainView::log().Error("The level screen did not come up within " +
                              std::to_string(static_cast<int>(MainView::SCENE_WAIT_SECONDS)) + " s - back to the map");
        // Released before the map is asked for, so this start no longer counts as running when the
        // map entry begins.
        running.Release();
        owner_.OpenMenuMap();
        co_return;
    }
    MainView::log().Debug("levelView is ready");
    OpenLevelView();
    // The start counts as over before the level view takes the level, so a failure there can send
    // the player to the map.
    running.Release();
    Game::View::LevelView::instance()->StartLevel(std::move(level), std::move(coroutineOnLevelStart));
    if (auto* audio = Shared::View::AudioManager::instance()) audio->PlayGameMusic();
    // A level the level view could not start has already sent the player back to the map.
    if (owner_.enteringMap()) co_return;
    co_await MainSceneSwitch::FadeOutCoverCo();
}

void MainLevelStart::OpenLevelView() {
    owner_.CloseAllPopups();
    owner_.UpdateCurrenciesPanel();
    if (auto* levelView = Game::View::LevelView::instance()) levelView->SetVisible(true);
}

}  // namespace Tavorin::Tessaro::Main::View
