#pragma once
// The main scene controller. It runs the start-up once the start-up scenes are in, carries the
// player between the map and the levels (behind the loading cover), runs the work other parts
// queue for the next map entry, answers the back key, opens most popups with their inputs and
// receives the store's purchase results.
//
// Every wait behind the cover has a limit: a scene, a service or a routine that never answers
// is logged and the player is brought somewhere that takes taps.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Event.h"
#include "Engine/Core/TypeName.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Scene/Ref.h"
#include "Main/View/PopupManager.h"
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
    static constexpr double SCENE_WAIT_SECONDS = 10.0;
    static constexpr double VIDEO_AD_WAIT_SECONDS = 60.0;
    static constexpr double ENTER_MAP_ROUTINE_SECONDS = 20.0;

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

    // True once start-up has revealed the game (the loading cover is faded out).
    bool started() const { return started_; }
    bool firstMapLoad() const { return firstMapLoad_; }
    // A level start runs, from the tap until the level view has the level.
    bool levelStarting() const { return levelStarting_; }
    // A map entry runs, from its start until the play button shows.
    bool enteringMap() const { return enteringMap_; }

    // The counters panel below this object, found when it wakes; null without one.
    CurrenciesPanel::CurrenciesPanelView* currenciesPanelView() const;

    // -1, 0 or 1 as `version` is older than, equal to or newer than `minimumVersion`; none
    // when either is not a dotted version number.
    static std::optional<int> CompareVersions(const std::string& version, const std::string& minimumVersion);

    // --- popups ------------------------------------------------------------------------------
    void CloseAllPopups();
    // Opens the popup of class T; a class the popup manager has not registered (not built
    // yet) is logged and null is returned.
    template <typename T>
    T* OpenPopup(const std::function<void(T&)>& preOpenCallback = {}) {
        auto* popupManager = PopupManager::instance();
        if (!popupManager) return nullptr;
        auto* popup = dynamic_cast<T*>(popupManager->FindPopupView(typeid(T)));
        if (!popup) {
            LogPopupMissing(Engine::ShortTypeName<T>());
            return nullptr;
        }
        return &popupManager->OpenPopup<T>(preOpenCallback);
    }
    // The same by short class name ("ShopPopupView"), for popups whose class is not built yet.
    PopupView* OpenPopupNamed(std::string_view className);
    void OpenShopPopup();
    void OpenBoostersOverviewPopup(bool animateCardsProgress);
    void OpenBuyEnergyPopup(int levelNumber);
    void OpenBuyMissingCoinsPopup(int amount, std::function<void()> successCallback);
    void OpenBuyMissingDiamondsPopup(int amount, std::function<void()> successCallback);
    // The buy popup of one power-up; null (logged) while it is open or still closing.
    PopupView* OpenBuyPowerUpPopup(::Tavorin::Tessaro::Shared::Model::PowerUps::PowerUp::Type powerUpType);
    void OpenSettingsPopup();
    // The social buttons' openers (MainViewSocialPopups.cpp).
    void OpenInboxPopup();
    void OpenConnectPopup();
    void OpenDisconnectPopup();
    void OpenConnectionFailurePopup();
    void OpenConnectionSuccessPopup();
    void OpenReconnectionSuccessPopup();
    void OpenWonPopup(int rewardForRemainingMoves);
    void OpenLostPopup();
    // The chest popup for `chest`: over a level-end popup (transparent) or on its own, as for
    // a ready free chest. Null when it could not open (logged).
    OpenChestPopup::OpenChestPopupView* OpenOpenChestPopup(::Tavorin::Tessaro::Shared::Model::Chests::Chest& chest,
                                                           bool transparentMode);
    void OpenPausePopup(Level& level);
    // Whether the limited offer of that class opens by itself now; true stores the time.
    bool ShouldAutoOpen(const std::string& limitedOfferClassName);
    // The game's page in the platform's store.
    void OpenStoreURL();

    // --- map and levels --------------------------------------------------------------------
    // Closes all popups, refreshes the panel and shows the level screen.
    void OpenLevelView();
    // To the map behind the cover; refused while a map entry or a level start runs.
    void OpenMenuMap();
    // Throws "priority dupe!" for a priority already filed.
    void QueueCoroutineOnEnterMap(int priority, Engine::Routine routine);
    void AddActionPreEnterMap(std::function<void()> action);
    void PlayMapLevel(std::unique_ptr<Level> level);
    void PlayLevelEventLevel(std::unique_ptr<Level> level, bool retry);
    // Refused (logged) while another start runs.
    void StartLevel(std::unique_ptr<Level> level, std::optional<Engine::Routine> coroutineOnLevelStart = std::nullopt);

    // --- back key and store ----------------------------------------------------------------
    void HandleBackButton();
    // A purchase is counted and delivered, and the popups of the purchase close; a failure
    // closes the loading popup and reports the reason.
    void OnPurchase(const ::Tavorin::Tessaro::Shared::Model::Store::IapProduct* iapProduct, const std::string& reason);
    void OnPurchaseFailed(const ::Tavorin::Tessaro::Shared::Model::Store::IapProduct* iapProduct,
                          ::Tavorin::Tessaro::Shared::Model::Store::PurchaseFailureReason purchaseFailureReason);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    Engine::Routine StartCo();
    Engine::Routine UpdateRequiredCo();
    // False when the app is older than the remote minimum version.
    bool CheckMinimumVersion();
    void InitializeStore();
    void OnOpenPopup(PopupView& popupView);
    void OnClosePopup(PopupView& popupView);
    void OnClosePopupFinished(PopupView& popupView);
    Engine::Routine OnPopupClosedCo();
    void UpdateCurrenciesPanel();
    // Closes the popup of that class name when it is open.
    void ClosePopupNamed(const std::string& className);
    void LogPopupMissing(std::string_view className) const;

    Engine::Routine OpenMenuMapCo();
    Engine::Routine HandleEnterMapCo(bool isFirstMapLoad);
    // Queues the popups that open by themselves on this map entry.
    void QueueMapEntryPopups(bool isFirstMapLoad);
    void HandleServerEventsOnEnterMap();
    Engine::Routine RunQueuedRoutineCo(int priority, Engine::Routine routine);
    Engine::Routine StartLevelCo(std::unique_ptr<Level> level, std::optional<Engine::Routine> coroutineOnLevelStart);
    Engine::Routine ShowLevelStartInterstitialCo();
    // Fades the cover out after a scene switch that went wrong.
    Engine::Routine RecoverFromFailedSwitchCo(bool reopenStartPopup);
    Engine::Routine FadeInCoverCo();
    Engine::Routine FadeOutCoverCo();
    Engine::Routine LoadSceneCo(std::string sceneName);
    Engine::Routine UnloadSceneCo(std::string sceneName);
    // The level `--level` names, or none when it cannot be read.
    std::unique_ptr<Level> MakeDeveloperLevel();

    static const ::Tavorin::Tessaro::Shared::Model::Log& log();

    std::map<int, Engine::Routine> coroutinesOnEnterMap_;
    std::vector<std::function<void()>> actionsPreEnterMap_;
    bool firstMapLoad_ = true;
    bool started_ = false;
    bool levelStarting_ = false;
    bool enteringMap_ = false;
    bool storeObtained_ = false;
    // The `--level` shortcut is taken once, by the first Play.
    bool developerLevelTaken_ = false;

    Engine::Subscription onConnectionChanged_;
    Engine::Subscription eventsOnConnectionChanged_;
    Engine::Subscription onOpenPopup_;
    Engine::Subscription onClosePopup_;
    Engine::Subscription onClosePopupFinished_;
    Engine::Subscription onPurchase_;
    Engine::Subscription onPurchaseFailed_;
    Engine::Ref<CurrenciesPanel::CurrenciesPanelView> currenciesPanelView_;
};

}  // namespace Tavorin::Tessaro::Main::View

namespace Tavorin::Tessaro::Shared::Model {
template <>
struct EnumNames<Main::View::MainView::State> {
    static constexpr std::array<std::string_view, 3> names = {"Map", "Level", "End"};
};
}  // namespace Tavorin::Tessaro::Shared::Model
