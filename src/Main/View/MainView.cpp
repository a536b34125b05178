// The main scene controller's start-up, back key and popup hooks. The map entry and the level
// start live in MainViewMapEntry.cpp, the popup openers and the purchase results in
// MainViewPopups.cpp.
#include "Main/View/MainView.h"

#include <exception>

#include "Engine/Input/Input.h"
#include "Engine/Services/Services.h"
#include "Engine/Time/Time.h"
#include "Game/Model/Levels/Level.h"
#include "Game/View/LevelView.h"
#include "Loader/View/LoaderView.h"
#include "Main/Model/Shop/IapCurrencyShopItem.h"
#include "Main/View/CurrenciesPanel/CurrenciesPanelView.h"
#include "Main/View/QuitPopup/QuitPopupView.h"
#include "Main/View/StartPopup/StartPopupView.h"
#include "Main/View/UpdateRequiredPopup/UpdateRequiredPopupView.h"
#include "Map/View/MapView.h"
#include "Shared/Model/DottedVersion.h"
#include "Shared/Model/Events/EventBase.h"
#include "Shared/Model/RemoteSettingsModel.h"
#include "Shared/Model/Retention.h"
#include "Shared/Model/SocialNetworks/SocialNetwork.h"
#include "Shared/Model/Store/IapStore.h"
#include "Shared/View/SceneLoader.h"
#include "Tutorials/View/TutorialsView.h"

namespace Tavorin::Tessaro::Main::View {

using Shared::Model::Events::EventBase;
using Shared::Model::SocialNetworks::SocialNetwork;
using Shared::Model::Store::IapStore;

const Shared::Model::Log& MainView::log() {
    static const Shared::Model::Log instance("MainView");
    return instance;
}

void MainView::Awake() {
    SingletonBaseView::Awake();
    if (!Enabled()) return;
    currenciesPanelView_ = GetGameObject().GetComponentInChildren<CurrenciesPanel::CurrenciesPanelView>(true);
}

CurrenciesPanel::CurrenciesPanelView* MainView::currenciesPanelView() const { return currenciesPanelView_.Get(); }

void MainView::Start() { StartRoutine(StartCo()); }

void MainView::Update() {
    if (Engine::Input::BackKeyPressed()) HandleBackButton();
}

std::optional<int> MainView::CompareVersions(const std::string& version, const std::string& minimumVersion) {
    const auto mine = Shared::Model::DottedVersion::Parse(version);
    const auto required = Shared::Model::DottedVersion::Parse(minimumVersion);
    if (!mine || !required) return std::nullopt;
    return mine->CompareTo(*required);
}

// --- start-up --------------------------------------------------------------------------------

Engine::Routine MainView::StartCo() {
    log().Debug("MainView StartCo");
    co_await Engine::WaitUntil{[] {
        const auto* loader = Shared::View::SceneLoader::instance();
        return loader && !loader->isLoading();
    }};
    log().Debug("MainView StartCo sceneloader finished");
    Shared::Model::Retention::instance().TrackLaunch();

    if (auto* popupManager = PopupManager::instance()) {
        popupManager->CloseAllPopups();
        onOpenPopup_ = popupManager->OnOpenPopup().Subscribe([this](PopupView& popup) { OnOpenPopup(popup); });
        onClosePopup_ = popupManager->OnClosePopup().Subscribe([this](PopupView& popup) { OnClosePopup(popup); });
        onClosePopupFinished_ =
            popupManager->OnClosePopupFinished().Subscribe([this](PopupView& popup) { OnClosePopupFinished(popup); });
    }
    InitializeStore();
    onConnectionChanged_ = SocialNetwork::instance().OnConnectionChanged().Subscribe([](bool connected) {
        log().Debug("MainView.OnConnectionChanged start");
        if (!connected) return;
        SocialNetwork::instance().FetchRequests();
        log().Debug("MainView.OnConnectionChanged finished");
    });

    // Until the store has answered, at most 10 s of game time; a store that answered at once
    // (the desktop one, or one that failed) costs start-up no frame.
    const auto storeAnswered = [] {
        const auto step = IapStore::instance().initializeStep();
        return step == IapStore::InitializeStep::Finished || step == IapStore::InitializeStep::Error ||
               step == IapStore::InitializeStep::None;
    };
    if (storeObtained_ && !storeAnswered()) {
        const double storeWaitStart = Engine::Time::GameTime();
        while (!storeAnswered() && Engine::Time::GameTime() - storeWaitStart < STORE_WAIT_SECONDS) co_await Engine::NextFrame{};
    }

    if (!CheckMinimumVersion()) {
        co_await UpdateRequiredCo();
        co_return;
    }

    EventBase::UpdateCurrentEvents(true);
    eventsOnConnectionChanged_ =
        SocialNetwork::instance().OnConnectionChanged().Subscribe([](bool) { EventBase::UpdateCurrentEvents(true); });

    if (openStartPopup) OpenPopup<StartPopup::StartPopupView>();
    if (auto* loader = Loader::View::LoaderView::instance()) {
        log().Debug("Fading out loading cover");
        co_await Engine::NextFrame{};
        co_await loader->FadeOutCoverCo();
    }
    started_ = true;
    UpdateCurrenciesPanel();
    if (!openStartPopup) co_return;
    log().Debug("Waiting for StartPopup to finish open");
    co_await Engine::WaitWhile{[] {
        auto* popupManager = PopupManager::instance();
        auto* startPopup = popupManager ? popupManager->FindPopupView(typeid(StartPopup::StartPopupView)) : nullptr;
        return startPopup && startPopup->opening();
    }};
    log().Debug("StartPopup is open");
    if (pressStartPlay) {
        auto* popupManager = PopupManager::instance();
        auto* startPopup = popupManager ? popupManager->FindPopupView(typeid(StartPopup::StartPopupView)) : nullptr;
        if (startPopup && startPopup->isOpen()) static_cast<StartPopup::StartPopupView*>(startPopup)->PlayPressed();
    }
}

bool MainView::CheckMinimumVersion() {
    const std::string minimumVersion = Shared::Model::RemoteSettingsModel::instance().minimumVersion();
    log().Debug("RemoteSettingsModel.minimumVersion: " + minimumVersion);
    const std::string version = Engine::Services::App().Version();
    const auto comparison = CompareVersions(version, minimumVersion);
    if (!comparison) {
        // A typo in the remote settings must not lock every player out.
        log().Warning("Cannot compare version " + version + " with the minimum version " + minimumVersion +
                      " - starting anyway");
        return true;
    }
    if (*comparison >= 0) return true;
    log().Error("Update Required! " + version + " < " + minimumVersion);
    return false;
}

Engine::Routine MainView::UpdateRequiredCo() {
    // The popup opens at once; a game whose loading screen failed has no cover to fade.
    if (auto* loader = Loader::View::LoaderView::instance()) {
        log().Debug("Fade out");
        StartRoutine(loader->FadeOutCoverCo());
    }
    OpenPopup<UpdateRequiredPopup::UpdateRequiredPopupView>();
    co_return;
}

void MainView::InitializeStore() {
    try {
        auto& store = IapStore::instance();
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
        storeObtained_ = true;
        store.Initialize();
    } catch (const std::exception& e) {
        storeObtained_ = false;
        log().Error(std::string("Error on IapStore init: ") + e.what());
    }
}

// --- popup hooks -----------------------------------------------------------------------------

void MainView::OnOpenPopup(PopupView&) { UpdateCurrenciesPanel(); }

void MainView::OnClosePopup(PopupView&) { UpdateCurrenciesPanel(); }

void MainView::OnClosePopupFinished(PopupView&) { StartRoutine(OnPopupClosedCo()); }

Engine::Routine MainView::OnPopupClosedCo() {
    co_await Engine::NextFrame{};
    auto* map = Map::View::MapView::instance();
    const auto* popupManager = PopupManager::instance();
    if (map && popupManager && !popupManager->hasOpenPopups() && !popupManager->hasQueuedPopups() && state == State::Map)
        map->UpdateState();
}

void MainView::UpdateCurrenciesPanel() {
    if (auto* panel = currenciesPanelView()) panel->UpdateState();
}

// --- back key --------------------------------------------------------------------------------

void MainView::HandleBackButton() {
    log().Debug("Escape");
    auto* tutorials = Tutorials::View::TutorialsView::instance();
    if (tutorials && tutorials->tutorialActive()) {
        log().Debug("Skip Escape - Tutorial active");
        return;
    }
    auto* popupManager = PopupManager::instance();
    if (popupManager && popupManager->hasClosingPopups()) {
        log().Debug("Escape - has closing popups");
        return;
    }
    if (PopupView* topmost = popupManager ? popupManager->topmostPopupView() : nullptr) {
        if (dynamic_cast<StartPopup::StartPopupView*>(topmost)) {
            log().Debug("Escape - Quit due to StartPopupView");
            OpenPopup<QuitPopup::QuitPopupView>();
        } else if (!topmost->closeButtonActive()) {
            log().Debug("Escape - Cannot close popup due to missing or inactive closeButton");
        } else {
            log().Debug("Escape - Close popup");
            // As the close button: a popup's override carries a finished level on.
            topmost->ClosePressed();
        }
        return;
    }
    auto* levelView = Game::View::LevelView::instance();
    if (levelView && levelView->levelViewInitialized() && !levelView->inputBlocked() && levelView->level() &&
        !levelView->level()->finished) {
        log().Debug("Escape - Pause");
        OpenPausePopup(*levelView->level());
        return;
    }
    if (Map::View::MapView::instance()) {
        log().Debug("Escape - Quit");
        OpenPopup<QuitPopup::QuitPopupView>();
        return;
    }
    log().Debug("Cannot handle Escape");
}

}  // namespace Tavorin::Tessaro::Main::View
