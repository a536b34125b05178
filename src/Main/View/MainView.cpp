#include "Main/View/MainView.h"

#include <stdexcept>
#include <vector>

#include "Engine/Core/TypeName.h"
#include "Engine/Services/Services.h"
#include "Engine/Time/Time.h"
#include "Main/Model/Shop/IapCurrencyShopItem.h"
#include "Main/Model/Shop/ShopItem.h"
#include "Shared/Model/Store/IapStore.h"
#include "Engine/Scene/SceneManager.h"
#include "Game/Model/Levels/Level.h"
#include "Game/View/LevelView.h"
#include "Loader/View/LoaderView.h"
#include "Main/View/CurrenciesPanel/CurrenciesPanelView.h"
#include "Main/View/LevelFlow/LostPopupView.h"
#include "Main/View/LevelFlow/PausePopupView.h"
#include "Main/View/LevelFlow/WonPopupView.h"
#include "Main/View/PopupManager.h"
#include "Map/Model/MapModel.h"
#include "Shared/Model/Events/EventBase.h"
#include "Shared/Model/SocialNetworks/SocialNetwork.h"
#include "Shared/View/SceneLoader.h"

namespace Tavorin::Tessaro::Main::View {

void MainView::Awake() {
    SingletonBaseView::Awake();
    if (!Enabled()) return;
    currenciesPanelView_ = GetGameObject().GetComponentInChildren<CurrenciesPanel::CurrenciesPanelView>(true);
}

CurrenciesPanel::CurrenciesPanelView* MainView::currenciesPanelView() const { return currenciesPanelView_.Get(); }
using Game::Model::Levels::Level;

void MainView::Start() { StartRoutine(StartCo()); }

void MainView::OnOpenPopup(PopupView&) { UpdateCurrenciesPanel(); }

void MainView::OnClosePopup(PopupView&) { UpdateCurrenciesPanel(); }

void MainView::UpdateCurrenciesPanel() {
    if (auto* panel = currenciesPanelView()) panel->UpdateState();
}

void MainView::OpenShopPopup() {
    if (auto* popupManager = PopupManager::instance()) popupManager->OpenRegisteredPopup("ShopPopupView");
}

void MainView::OpenBuyEnergyPopup(int levelNumber) {
    auto* popupManager = PopupManager::instance();
    if (!popupManager) return;
    Engine::Services::Log().Info("MainView: OpenBuyEnergyPopup for level " + std::to_string(levelNumber));
    popupManager->OpenRegisteredPopup("BuyEnergyPopupView");
}

Engine::Routine MainView::StartCo() {
    // The main scene loads last; the game starts once every start-up scene is in.
    co_await Engine::WaitUntil{[] {
        const auto* loader = Shared::View::SceneLoader::instance();
        return loader && !loader->isLoading();
    }};
    if (auto* popupManager = PopupManager::instance()) {
        popupManager->CloseAllPopups();
        onOpenPopup_ = popupManager->OnOpenPopup().Subscribe([this](PopupView& popup) { OnOpenPopup(popup); });
        onClosePopup_ = popupManager->OnClosePopup().Subscribe([this](PopupView& popup) { OnClosePopup(popup); });
    }
    InitializeStore();
    // Until the store has answered, at most 10 s; a store that answered at once (the desktop
    // one, or one that failed) costs start-up no frame.
    const auto storeAnswered = [] {
        const auto step = Shared::Model::Store::IapStore::instance().initializeStep();
        return step == Shared::Model::Store::IapStore::InitializeStep::Finished ||
               step == Shared::Model::Store::IapStore::InitializeStep::Error ||
               step == Shared::Model::Store::IapStore::InitializeStep::None;
    };
    if (!storeAnswered()) {
        const double storeWaitStart = Engine::Time::RealTime();
        co_await Engine::WaitUntil{[storeAnswered, storeWaitStart] {
            return storeAnswered() || Engine::Time::RealTime() - storeWaitStart >= STORE_WAIT_SECONDS;
        }};
    };
    // The first fetch of the server events, and again whenever the social connection changes.
    Shared::Model::Events::EventBase::UpdateCurrentEvents(true);
    eventsOnConnectionChanged_ = Shared::Model::SocialNetworks::SocialNetwork::instance().OnConnectionChanged().Subscribe(
        [](bool) { Shared::Model::Events::EventBase::UpdateCurrentEvents(true); });
    // Until the map is built the game goes straight into a level, whose scenes load behind the cover.
    if (enterLevelOnStart) co_await LoadLevelScenesCo();
    if (auto* loader = Loader::View::LoaderView::instance()) co_await loader->FadeOutCoverCo();
    started_ = true;
    // The game opens on the map: the panel shows there while no popup is open.
    UpdateCurrenciesPanel();
    Engine::Services::Log().Info("MainView: started");
    if (enterLevelOnStart) EnterLevel(startLevelGroup.empty() ? MAP_GROUP : startLevelGroup, startLevelNumber);
}

Engine::Routine MainView::LoadLevelScenesCo() {
    for (const char* name : {GAME_ASSETS_SCENE, GAME_SHARED_SCENE}) {
        if (Engine::SceneManager::GetSceneByName(name) || !Engine::SceneManager::IsRegistered(name)) continue;
        const auto operation = Engine::SceneManager::LoadSceneAsync(name);
        while (!operation->IsDone()) co_await Engine::NextFrame{};
    }
}

std::unique_ptr<Level> MainView::MakeLevel(const std::string& group, int number) {
    const int levelNumber = number > 0 ? number : Map::Model::MapModel::instance().currentLevelNumberCapped();
    return std::make_unique<Level>(group, levelNumber);
}

void MainView::EnterLevel(const std::string& group, int number) {
    auto* levelView = Game::View::LevelView::instance();
    if (!levelView) {
        Engine::Services::Log().Warning("MainView: no level screen to enter");
        return;
    }
    std::unique_ptr<Level> level;
    try {
        level = MakeLevel(group, number);
    } catch (const std::exception& e) {
        Engine::Services::Log().Error("MainView: cannot read level " + group + "/" + std::to_string(number) + ": " + e.what());
        if (group == MAP_GROUP && number <= 0) return;
        level = MakeLevel(MAP_GROUP, 0);
    }
    OpenLevelView();
    levelView->StartLevel(std::move(level));
}

void MainView::OpenLevelView() {
    if (auto* popupManager = PopupManager::instance()) popupManager->CloseAllPopups();
    state = State::Level;
    if (auto* levelView = Game::View::LevelView::instance()) levelView->SetVisible(true);
}

void MainView::OpenWonPopup(int rewardForRemainingMoves) {
    state = State::End;
    if (auto* popupManager = PopupManager::instance())
        popupManager->OpenPopup<LevelFlow::WonPopupView>([rewardForRemainingMoves](LevelFlow::WonPopupView& popup) {
            popup.reason = rewardForRemainingMoves > 0 ? "+" + std::to_string(rewardForRemainingMoves) + " coins for the moves left"
                                                       : "Well done!";
        });
}

void MainView::OpenLostPopup() {
    state = State::End;
    if (auto* popupManager = PopupManager::instance()) {
        popupManager->CloseAllPopups();
        popupManager->OpenPopup<LevelFlow::LostPopupView>();
    }
}

void MainView::OpenPausePopup(Level& level) {
    if (auto* popupManager = PopupManager::instance())
        popupManager->OpenPopup<LevelFlow::PausePopupView>([&level](LevelFlow::PausePopupView& popup) {
            popup.reason = "Level " + std::to_string(level.number) + " waits for you.";
        });
}

void MainView::OpenMenuMap() { StartRoutine(EnterMapCo()); }

Engine::Routine MainView::EnterMapCo() {
    if (auto* popupManager = PopupManager::instance()) popupManager->CloseAllPopups();
    state = State::Map;
    // The routines filed for the map entry, in ascending priority.
    auto queued = std::move(coroutinesOnEnterMap_);
    coroutinesOnEnterMap_.clear();
    for (auto& [priority, routine] : queued) co_await std::move(routine);
    Engine::Services::Log().Info("MainView: no map yet - entering the current map level");
    co_await Engine::NextFrame{};
    EnterLevel(MAP_GROUP, 0);
}

void MainView::QueueCoroutineOnEnterMap(int priority, Engine::Routine routine) {
    if (coroutinesOnEnterMap_.contains(priority)) throw std::logic_error("priority dupe!");
    coroutinesOnEnterMap_.emplace(priority, std::move(routine));
}

void MainView::InitializeStore() {
    auto& store = Shared::Model::Store::IapStore::instance();
    onPurchase_ = store.OnPurchase().Subscribe(
        [this](const Shared::Model::Store::IapProduct* product, const std::string& reason) { OnPurchase(product, reason); });
    onPurchaseFailed_ = store.OnPurchaseFailed().Subscribe(
        [this](const Shared::Model::Store::IapProduct* product, Shared::Model::Store::PurchaseFailureReason reason) {
            OnPurchaseFailed(product, reason);
        });
    Main::Model::Shop::IapCurrencyShopItem::SetOpenPopupNamesSource([] {
        const auto* popupManager = PopupManager::instance();
        return popupManager ? popupManager->openPopupNames() : std::vector<std::string>{};
    });
    try {
        store.Initialize();
    } catch (const std::exception& e) {
        Engine::Services::Log().Error(std::string("MainView: Error on IapStore init: ") + e.what());
    }
}

void MainView::OnPurchase(const Shared::Model::Store::IapProduct* iapProduct, const std::string&) {
    // A throw leaves the purchase pending in the store, which offers it again at the next start.
    if (!iapProduct) throw std::runtime_error("a purchase of a product the store never reported");
    auto* shopItem = Main::Model::Shop::ShopItem::FindByName(iapProduct->shopItemName);
    if (!shopItem) throw std::runtime_error("no shop item " + iapProduct->shopItemName + " for " + iapProduct->id);
    shopItem->PurchaseFinished();
    shopItem->Deliver();
    for (const char* popup : {"LoadingPopupView", "ShopPopupView", "PiggyBankPopupView", "BuyNoAdsPopupView",
                              "Special3OfferPopupView", "WeeklyEnergyOfferPopupView"}) {
        ClosePopupNamed(popup);
    }
}

void MainView::OnPurchaseFailed(const Shared::Model::Store::IapProduct*,
                                Shared::Model::Store::PurchaseFailureReason purchaseFailureReason) {
    ClosePopupNamed("LoadingPopupView");
    // The purchase-failed popup is not in the scenes yet; its opener comes with it.
    Engine::Services::Log().Info("MainView: purchase failed: " +
                                 Shared::Model::EnumUtil::Name(purchaseFailureReason));
}

void MainView::ClosePopupNamed(const std::string& className) {
    auto* popupManager = PopupManager::instance();
    if (!popupManager) return;
    for (PopupView* popup : popupManager->registeredPopupViews()) {
        if (popup && Engine::ShortTypeName(typeid(*popup)) == className && popupManager->IsPopupOpen(*popup)) {
            popupManager->ClosePopup(*popup);
        }
    }
}

}  // namespace Tavorin::Tessaro::Main::View
