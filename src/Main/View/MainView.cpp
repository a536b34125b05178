#include "Main/View/MainView.h"

#include "Engine/Services/Services.h"
#include "Loader/View/LoaderView.h"
#include "Main/View/CurrenciesPanel/CurrenciesPanelView.h"
#include "Main/View/PopupManager.h"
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
    // The first fetch of the server events, and again whenever the social connection changes.
    Shared::Model::Events::EventBase::UpdateCurrentEvents(true);
    eventsOnConnectionChanged_ = Shared::Model::SocialNetworks::SocialNetwork::instance().OnConnectionChanged().Subscribe(
        [](bool) { Shared::Model::Events::EventBase::UpdateCurrentEvents(true); });
    if (auto* loader = Loader::View::LoaderView::instance()) co_await loader->FadeOutCoverCo();
    started_ = true;
    // The game opens on the map: the panel shows there while no popup is open.
    UpdateCurrenciesPanel();
    Engine::Services::Log().Info("MainView: started");
}

}  // namespace Tavorin::Tessaro::Main::View
