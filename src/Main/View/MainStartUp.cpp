/*
 * Runs the main scene's start as one coroutine: it waits for the scene loader, hooks up popups,
 * purchases and connection changes, gives the store a bounded wait and then branches on the
 * version check. An app that is too old gets the update popup and the routine ends there, with
 * started_ still false. Otherwise the events are updated, the start popup opens under the cover
 * and the cover fades. Popup and purchase events are passed straight on to the owning MainView.
 */
#include "Main/View/MainStartUp.h"

#include <exception>
#include <memory>
#include <vector>

#include "Engine/Services/Services.h"
#include "Engine/Time/Time.h"
#include "Loader/View/LoaderView.h"
#include "Main/Model/Shop/IapCurrencyShopItem.h"
#include "Main/View/MainView.h"
#include "Main/View/StartPopup/StartPopupView.h"
#include "Main/View/UpdateRequiredPopup/UpdateRequiredPopupView.h"
#include "Shared/Model/DottedVersion.h"
#include "Shared/Model/Events/EventBase.h"
#include "Shared/Model/RemoteSettingsModel.h"
#include "Shared/Model/Retention.h"
#include "Shared/Model/SocialNetworks/SocialNetwork.h"
#include "Shared/Model/Store/IapStore.h"
#include "Shared/View/SceneLoader.h"

namespace Tavorin::Tessaro::Main::View {

using Shared::Model::Events::EventBase;
using Shared::Model::SocialNetworks::SocialNetwork;
using Shared::Model::Store::IapStore;

std::optional<int> MainStartUp::CompareVersions(const std::string& version, const std::string& minimumVersion) {
    const auto mine = Shared::Model::DottedVersion::Parse(version);
    const auto required = Shared::Model::DottedVersion::Parse(minimumVersion);
    if (!mine || !required) return std::nullopt;
    return mine->CompareTo(*required);
}

Engine::Routine MainStartUp::StartCo() {
    const auto& log = MainView::log();
    log.Debug("MainView StartCo");
    // The records the start brings up after its scenes (the launch, the store, the events)
    // save with those of the scenes, in one flush once the cover has faded: until the start
    // popup has opened the player cannot act.
    std::shared_ptr<Engine::SettingsFlushDeferral> flushesPutOff;
    // The hold sits in a local of the coroutine, so the early return on the update path lets go of
    // it as well. Without a loader it stays null and the reset further down does nothing.
    if (auto* loader = Shared::View::SceneLoader::instance()) flushesPutOff = loader->HoldFlushes();
    // A missing loader counts as still loading: the start holds here until one exists and is idle.
    co_await Engine::WaitUntil{[] {
        const auto* loader = Shared::View::SceneLoader::instance();
        return loader && !loader->isLoading();
    }};
    log.Debug("MainView StartCo sceneloader finished");
    Shared::Model::Retention::instance().TrackLaunch();

    // The hooks go in before this routine opens any popup, so the owner hears of the start popup
    // or the update popup too.
    SubscribePopupHooks();
    InitializeStore();
    onConnectionChanged_ = SocialNetwork::instance().OnConnectionChanged().Subscribe([](bool connected) {
        MainView::log().Debug("MainView.OnConnectionChanged start");
        if (!connected) return;
        SocialNetwork::instance().FetchRequests();
        MainView::log().Debug("MainView.OnConnectionChanged finished");
    });
    co_await WaitForStoreCo();

    if (!CheckMinimumVersion()) {
        co_await UpdateRequiredCo();
        co_return;
    }

    EventBase::UpdateCurrentEvents(true);
    // Separate from the subscription above: this one acts on a lost connection as well as a gained
    // one, and it is made only after the version check has passed.
    eventsOnConnectionChanged_ =
        SocialNetwork::instance().OnConnectionChanged().Subscribe([](bool) { EventBase::UpdateCurrentEvents(true); });

    if (owner_.openStartPopup) owner_.OpenPopup<StartPopup::StartPopupView>();
    if (auto* loader = Loader::View::LoaderView::instance()) {
        log.Debug("Fading out loading cover");
        // The popup gets one frame under the full cover before the fade begins.
        co_await Engine::NextFrame{};
        co_await loader->FadeOutCoverCo();
    }
    // Gives up this routine's share of the hold; the deferral ends once no other owner of the
    // pointer is left.
    flushesPutOff.reset();
    // Set before the wait below, so started() is already true while the start popup may still be
    // opening.
    started_ = true;
    owner_.UpdateCurrenciesPanel();
    if (owner_.openStartPopup) co_await WaitForStartPopupCo();
}

void MainStartUp::SubscribePopupHooks() {
    auto* popupManager = PopupManager::instance();
    if (!popupManager) return;
    // Popups left open are closed before the handlers are attached, so close events raised during
    // this call do not reach the owner.
    popupManager->CloseAllPopups();
    MainView& owner = owner_;
    onOpenPopup_ = popupManager->OnOpenPopup().Subscribe([&owner](PopupView& popup) { owner.OnOpenPopup(popup); });
    onClosePopup_ = popupManager->OnClosePopup().Subscribe([&owner](PopupView& popup) { owner.OnClosePopup(popup); });
    onClosePopupFinished_ = popupManager->OnClosePopupFinished().Subscribe(
        [&owner](PopupView& popup) { owner.OnClosePopupFinished(popup); });
}

// Whatever throws in here, obtaining the store or initialising it, ends with storeObtained_ false,
// and WaitForStoreCo then returns without touching the store. The start itself goes on.
void MainStartUp::InitializeStore() {
    try {
        auto& store = IapStore::instance();
        MainView& owner = owner_;
        onPurchase_ =
            store.OnPurchase().Subscribe([&owner](const Shared::Model::Store::IapProduct* product,
                                                  const std::string& reason) { owner.OnPurchase(product, reason); });
        onPurchaseFailed_ = store.OnPurchaseFailed().Subscribe(
            [&owner](const Shared::Model::Store::IapProduct* product,
                     Shared::Model::Store::PurchaseFailureReason reason) { owner.OnPurchaseFailed(product, reason); });
        // The manager is looked up each time the names are asked for, not once here; without one
        // the list is empty.
        Main::Model::Shop::IapCurrencyShopItem::SetOpenPopupNamesSource([] {
            const auto* popupManager = PopupManager::instance();
            return popupManager ? popupManager->openPopupNames() : std::vector<std::string>{};
        });
        storeObtained_ = true;
        // Comes after the subscriptions, so a purchase event raised while the store initialises
        // finds its handlers in place.
        store.Initialize();
    } catch (const std::exception& e) {
        storeObtained_ = false;
        MainView::log().Error(std::string("Error on IapStore init: ") + e.what());
    }
}

Engine::Routine MainStartUp::WaitForStoreCo() const {
    // A store that answered at once (the desktop one, or one that failed) costs start-up no frame.
    const auto storeAnswered = [] {
        // Error and None count as answers too: the wait is for the store to settle, not for it to
        // succeed.
        const auto step = IapStore::instance().initializeStep();
        return step == IapStore::InitializeStep::Finished || step == IapStore::InitializeStep::Error ||
               step == IapStore::InitializeStep::None;
    };
    // The flag is tested first, so a store that threw on being obtained is not asked for again.
    if (!storeObtained_ || storeAnswered()) co_return;
    const double storeWaitStart = Engine::Time::GameTime();
    // The limit is looked at once a frame, so the wait ends on the first frame that reaches it.
    // Running out of time is no error: the caller carries on in the same way.
    while (!storeAnswered() && Engine::Time::GameTime() - storeWaitStart < MainView::STORE_WAIT_SECONDS)
        co_await Engine::NextFrame{};
}

Engine::Routine MainStartUp::WaitForStartPopupCo() const {
    const auto findStartPopup = [] {
        auto* popupManager = PopupManager::instance();
        return popupManager ? popupManager->FindPopupView(typeid(StartPopup::StartPopupView)) : nullptr;
    };
    MainView::log().Debug("Waiting for StartPopup to finish open");
    // The popup is found again by type at each check, so one that closes while opening ends the
    // wait instead of leaving a stale pointer.
    co_await Engine::WaitWhile{[findStartPopup] {
        auto* startPopup = findStartPopup();
        return startPopup && startPopup->opening();
    }};
    MainView::log().Debug("StartPopup is open");
    if (!owner_.pressStartPlay) co_return;
    auto* startPopup = findStartPopup();
    // The wait also ends when the popup is gone, hence the second look before pressing Play. The
    // downcast holds because the lookup was made with this very type.
    if (startPopup && startPopup->isOpen()) static_cast<StartPopup::StartPopupView*>(startPopup)->PlayPressed();
}

bool MainStartUp::CheckMinimumVersion() const {
    const std::string minimumVersion = Shared::Model::RemoteSettingsModel::instance().minimumVersion();
    MainView::log().Debug("RemoteSettingsModel.minimumVersion: " + minimumVersion);
    const std::string version = Engine::Services::App().Version();
    const auto comparison = CompareVersions(version, minimumVersion);
    if (!comparison) {
        // A typo in the remote settings must not lock every player out.
        MainView::log().Warning("Cannot compare version " + version + " with the minimum version " + minimumVersion +
                                " - starting anyway");
        return true;
    }
    // Equal versions pass: 0 and 1 start the game, and only a negative result goes on to the
    // error.
    if (*comparison >= 0) return true;
    MainView::log().Error("Update Required! " + version + " < " + minimumVersion);
    return false;
}

Engine::Routine MainStartUp::UpdateRequiredCo() {
    // The popup opens at once; a game whose loading screen failed has no cover to fade.
    if (auto* loader = Loader::View::LoaderView::instance()) {
        MainView::log().Debug("Fade out");
        // Started on the owner and not awaited, so this routine can end while the fade is still
        // running.
        owner_.StartRoutine(loader->FadeOutCoverCo());
    }
    owner_.OpenPopup<UpdateRequiredPopup::UpdateRequiredPopupView>();
    co_return;
}

}  // namespace Tavorin::Tessaro::Main::View
