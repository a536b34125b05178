#pragma once
// The main scene controller: it owns what the main scene shows (the map, a level or the end of
// a level) and, at start-up, waits for the scene loader and then reveals the game.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "Engine/Core/Event.h"
#include "Engine/Routines/Routine.h"
#include "Shared/Model/EnumUtil.h"
#include "Engine/Scene/Ref.h"
#include "Shared/Model/Store/IapProduct.h"
#include "Shared/Model/Store/PurchaseFailureReason.h"
#include "Shared/View/SingletonBaseView.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
class Level;
}

namespace Tavorin::Tessaro::Main::View {

namespace CurrenciesPanel {
class CurrenciesPanelView;
}
class PopupView;

class MainView final : public Shared::View::SingletonBaseView<MainView> {
public:
    enum class State { Map = 0, Level = 1, End = 2 };

    static constexpr const char* GAME_ASSETS_SCENE = "GameAssets";
    static constexpr const char* GAME_SHARED_SCENE = "GameShared";
    static constexpr const char* MAP_GROUP = "Map";

    State state = State::Map;
    // The level entered after start-up; empty: the player's current map level.
    std::string startLevelGroup;
    int startLevelNumber = 0;
    // Off for developer views that own the screen themselves (the popup gallery).
    bool enterLevelOnStart = true;

    // Longest start-up wait for the in-app store.
    static constexpr double STORE_WAIT_SECONDS = 10.0;

    // True once start-up has revealed the game (the loading cover is faded out).
    bool started() const { return started_; }

    // The counters panel below this object, found when it wakes; null without one.
    CurrenciesPanel::CurrenciesPanelView* currenciesPanelView() const;

    // Popup openers. Until a popup's class is built, its opener logs instead of opening it.
    void OpenShopPopup();
    // `levelNumber` is the level waiting to be played, 0 for none.
    void OpenBuyEnergyPopup(int levelNumber);
    // Closes all popups and shows the level screen.
    void OpenLevelView();
    void OpenWonPopup(int rewardForRemainingMoves);
    void OpenLostPopup();
    void OpenPausePopup(Game::Model::Levels::Level& level);
    // The social buttons' openers (MainViewSocialPopups.cpp).
    void OpenConnectPopup();
    void OpenInboxPopup();
    // Until the map is built, "the map" is the player's current map level: leaving a level
    // runs the routines filed for the map entry and enters that level.
    void OpenMenuMap();
    // Throws "priority dupe!" for a priority already filed.
    void QueueCoroutineOnEnterMap(int priority, Engine::Routine routine);

    // The store's results: a purchase is counted and delivered, and the popups of the purchase
    // close; a failure closes the loading popup and reports the reason.
    void OnPurchase(const Shared::Model::Store::IapProduct* iapProduct, const std::string& reason);
    void OnPurchaseFailed(const Shared::Model::Store::IapProduct* iapProduct,
                          Shared::Model::Store::PurchaseFailureReason purchaseFailureReason);

protected:
    void Awake() override;
    void Start() override;

private:
    Engine::Routine StartCo();
    // The currencies panel follows the topmost popup.
    void OnOpenPopup(PopupView& popupView);
    void OnClosePopup(PopupView& popupView);
    void UpdateCurrenciesPanel();
    void InitializeStore();
    // Closes the popup of that class name when the scene has it and it is open.
    void ClosePopupNamed(const std::string& className);
    Engine::Routine LoadLevelScenesCo();
    Engine::Routine EnterMapCo();
    // Builds the level and hands it to the level screen; a level that cannot be read falls
    // back to the player's current map level.
    void EnterLevel(const std::string& group, int number);
    std::unique_ptr<Game::Model::Levels::Level> MakeLevel(const std::string& group, int number);

    std::map<int, Engine::Routine> coroutinesOnEnterMap_;

    bool started_ = false;
    Engine::Subscription eventsOnConnectionChanged_;
    Engine::Subscription onOpenPopup_;
    Engine::Subscription onClosePopup_;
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
