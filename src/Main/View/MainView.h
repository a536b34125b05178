#pragma once
// The main scene controller, the front door of the main scene. It holds the app's top-level
// state, answers the back key and keeps the counters panel and the map in step with the
// popups; the rest it hands to the parts it owns, one job each: the start-up, the way onto
// the map, the way into a level, the popup openers and the purchase results. Every long
// routine of those parts runs on this controller.
//
// Every wait behind the cover has a limit: a scene, a service or a routine that never answers
// is logged and the player is brought somewhere that takes taps.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Routines/Routine.h"
#include "Engine/Scene/Ref.h"
#include "Main/View/MainBackKey.h"
#include "Main/View/MainLevelStart.h"
#include "Main/View/MainMapEntry.h"
#include "Main/View/MainPopupOpeners.h"
#include "Main/View/MainPurchaseResults.h"
#include "Main/View/MainStartUp.h"
#include "Shared/Model/EnumUtil.h"
#include "Shared/Model/Log.h"
#include "Shared/Model/PowerUps/PowerUp.h"
#include "Shared/Model/Store/IapProduct.h"
#include "Shared/Model/Store/PurchaseFailureReason.h"
#include "Shared/View/SingletonBaseView.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
class Level;
}
namespace Tavorin::Tessaro::Shared::Model::Chests {
class Chest;
}

namespace Tavorin::Tessaro::Main::View {

namespace CurrenciesPanel {
class CurrenciesPanelView;
}
namespace OpenChestPopup {
class OpenChestPopupView;
}
class PopupView;

class MainView final : public ::Tavorin::Tessaro::Shared::View::SingletonBaseView<MainView> {
public:
    using Level = Game::Model::Levels::Level;
    enum class State { Map = 0, Level = 1, End = 2 };

    static constexpr const char* MAP_SCENE = "Map";
    static constexpr const char* GAME_ASSETS_SCENE = "GameAssets";
    static constexpr const char* GAME_SHARED_SCENE = "GameShared";
    static constexpr const char* MAP_GROUP = "Map";
    // Map levels below this start without the level-start popup.
    static constexpr int FIRST_LEVEL_WITH_PLAY_POPUP = 6;
    // Above this map level the game asks for the notification permission on the map.
    static constexpr int NOTIFICATION_PERMISSION_LEVEL = 6;

    // Longest waits: the store at start-up (game time), the server events and a scene's
    // controller behind the cover, the level-start ad (real time), and each routine queued
    // for the map entry.
    static constexpr double STORE_WAIT_SECONDS = 10.0;
    static constexpr double EVENTS_WAIT_SECONDS = 10.0;
    // The counters panel hangs from the main view's object, over every popup.
    struct Parts {
        static constexpr const char* CURRENCIES_PANEL = "CurrenciesPanel";
    };
    static constexpr double SCENE_WAIT_SECONDS = 10.0;
    static constexpr double VIDEO_AD_WAIT_SECONDS = 60.0;
    static constexpr double ENTER_MAP_ROUTINE_SECONDS = 20.0;

    MainView();

    // Written by the controller's own parts only: Map once a map entry shows the map, Level
    // as a level start begins, End as the won or lost popup opens.
    State state = State::Map;
    // A developer shortcut: Play on the start popup enters this level instead of the map
    // (number 0: the player's current map level). Empty: the map.
    std::string startLevelGroup;
    int startLevelNumber = 0;
    // Off for developer views that own the screen themselves (the popup gallery): start-up
    // then opens no start popup.
    bool openStartPopup = true;
    // A developer run with no one to tap: Play on the start popup is pressed once it is open.
    bool pressStartPlay = false;
    // The sprites the map's first frames draw that no screen before it shows: the map entry
    // has the backend read their pictures while its cover fades in.
    std::vector<std::string> mapEntrySprites;

    // True once start-up has revealed the game (the loading cover is faded out).
    bool started() const { return startUp_.started(); }
    bool firstMapLoad() const { return mapEntry_.firstMapLoad(); }
    // A level start runs, from the tap until the level view has the level.
    bool levelStarting() const { return levelStart_.levelStarting(); }
    // A map entry runs, from its start until the play button shows.
    bool enteringMap() const { return mapEntry_.enteringMap(); }

    // The counters panel below this object, found when it wakes; null without one.
    CurrenciesPanel::CurrenciesPanelView* currenciesPanelView() const;
    // Refreshes the counters panel, when there is one.
    void UpdateCurrenciesPanel();
    // The energy counter forgets a rise it saw while hidden: energy given back after a won
    // level is no gain to count up on the map.
    void ResetEnergyCounter();

    static std::optional<int> CompareVersions(const std::string& version, const std::string& minimumVersion) {
        return MainStartUp::CompareVersions(version, minimumVersion);
    }

    // --- popups ------------------------------------------------------------------------------
    const MainPopupOpeners& popupOpeners() const { return popupOpeners_; }
    void CloseAllPopups() { MainPopupOpeners::CloseAllPopups(); }
    template <typename T>
    T* OpenPopup(const std::function<void(T&)>& preOpenCallback = {}) {
        return popupOpeners_.OpenPopup<T>(preOpenCallback);
    }
    PopupView* OpenPopupNamed(std::string_view className) { return popupOpeners_.OpenPopupNamed(className); }
    void OpenShopPopup() { popupOpeners_.OpenShopPopup(); }
    void OpenBoostersOverviewPopup(bool animateCardsProgress) {
        popupOpeners_.OpenBoostersOverviewPopup(animateCardsProgress);
    }
    void OpenBoosterDetailsPopup(Game::Model::Boosters::Booster& booster) { popupOpeners_.OpenBoosterDetailsPopup(booster); }
    void OpenBuyBoosterUpgradePopup(Game::Model::Boosters::Booster& booster) {
        popupOpeners_.OpenBuyBoosterUpgradePopup(booster);
    }
    void OpenBuyEnergyPopup(int levelNumber) { popupOpeners_.OpenBuyEnergyPopup(levelNumber); }
    void OpenBuyMissingCoinsPopup(int amount, std::function<void()> successCallback) {
        popupOpeners_.OpenBuyMissingCoinsPopup(amount, std::move(successCallback));
    }
    void OpenBuyMissingDiamondsPopup(int amount, std::function<void()> successCallback) {
        popupOpeners_.OpenBuyMissingDiamondsPopup(amount, std::move(successCallback));
    }
    void OpenBuyNoAdsPopup() { popupOpeners_.OpenBuyNoAdsPopup(); }
    PopupView* OpenBuyPowerUpPopup(::Tavorin::Tessaro::Shared::Model::PowerUps::PowerUp::Type powerUpType) {
        return popupOpeners_.OpenBuyPowerUpPopup(powerUpType);
    }
    void OpenSettingsPopup() { popupOpeners_.OpenSettingsPopup(); }
    void OpenInboxPopup() { popupOpeners_.OpenInboxPopup(); }
    void OpenEnterNamePopup(bool showInfo) { popupOpeners_.OpenEnterNamePopup(showInfo); }
    void OpenConnectPopup() { popupOpeners_.OpenConnectPopup(); }
    void OpenDisconnectPopup() { popupOpeners_.OpenDisconnectPopup(); }
    void OpenConnectionFailurePopup() { popupOpeners_.OpenConnectionFailurePopup(); }
    void OpenConnectionSuccessPopup() { popupOpeners_.OpenConnectionSuccessPopup(); }
    void OpenReconnectionSuccessPopup() { popupOpeners_.OpenReconnectionSuccessPopup(); }
    void OpenWonPopup(int rewardForRemainingMoves);
    void OpenLostPopup();
    // The chest popup for `chest`: over a level-end popup (transparent) or on its own, as for
    // a ready free chest. Null when it could not open (logged).
    OpenChestPopup::OpenChestPopupView* OpenOpenChestPopup(::Tavorin::Tessaro::Shared::Model::Chests::Chest& chest,
                                                           bool transparentMode) {
        return popupOpeners_.OpenOpenChestPopup(chest, transparentMode);
    }
    void OpenPausePopup(Level& level) { popupOpeners_.OpenPausePopup(level); }
    // Whether the limited offer of that class opens by itself now; true stores the time.
    bool ShouldAutoOpen(const std::string& limitedOfferClassName);
    // The game's page in the platform's store.
    void OpenStoreURL();

    // --- map and levels --------------------------------------------------------------------
    void OpenLevelView() { levelStart_.OpenLevelView(); }
    // To the map behind the cover; refused while a map entry or a level start runs.
    void OpenMenuMap() { mapEntry_.OpenMenuMap(); }
    // Lowest priority first; a routine of a priority already filed replaces that one.
    void QueueCoroutineOnEnterMap(int priority, Engine::Routine routine) {
        mapEntry_.QueueCoroutineOnEnterMap(priority, std::move(routine));
    }
    void AddActionPreEnterMap(std::function<void()> action) { mapEntry_.AddActionPreEnterMap(std::move(action)); }
    // The orbs of a won level counted up on the map's orb button, then the ranking if it moved.
    Engine::Routine PlayOrbEventAddAnimationCo(int collectedOrbs, std::string orbEventMemberGroupId);
    void PlayMapLevel(std::unique_ptr<Level> level);
    void PlayLevelEventLevel(std::unique_ptr<Level> level, bool retry);
    // Refused (logged) while another start runs.
    void StartLevel(std::unique_ptr<Level> level, std::optional<Engine::Routine> coroutineOnLevelStart = std::nullopt);

    // --- back key, popup hooks and store -----------------------------------------------------
    void HandleBackButton() { backKey_.HandleBackButton(); }
    void OnOpenPopup(PopupView& popupView);
    void OnClosePopup(PopupView& popupView);
    void OnClosePopupFinished(PopupView& popupView);
    // A purchase is counted and delivered, and the popups of the purchase close; a failure
    // closes the loading popup and reports the reason.
    void OnPurchase(const ::Tavorin::Tessaro::Shared::Model::Store::IapProduct* iapProduct, const std::string& reason) {
        purchaseResults_.OnPurchase(iapProduct, reason);
    }
    void OnPurchaseFailed(const ::Tavorin::Tessaro::Shared::Model::Store::IapProduct* iapProduct,
                          ::Tavorin::Tessaro::Shared::Model::Store::PurchaseFailureReason purchaseFailureReason) {
        purchaseResults_.OnPurchaseFailed(iapProduct, purchaseFailureReason);
    }

    // The log of the controller and its parts.
    static const ::Tavorin::Tessaro::Shared::Model::Log& log();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    Engine::Routine OnPopupClosedCo();

    MainStartUp startUp_{*this};
    MainBackKey backKey_{*this};
    MainMapEntry mapEntry_{*this};
    MainLevelStart levelStart_{*this};
    MainPopupOpeners popupOpeners_;
    MainPurchaseResults purchaseResults_;
    Engine::Ref<CurrenciesPanel::CurrenciesPanelView> currenciesPanelView_;
};

}  // namespace Tavorin::Tessaro::Main::View

namespace Tavorin::Tessaro::Shared::Model {
template <>
struct EnumNames<Main::View::MainView::State> {
    static constexpr std::array<std::string_view, 3> names = {"Map", "Level", "End"};
};
}  // namespace Tavorin::Tessaro::Shared::Model
