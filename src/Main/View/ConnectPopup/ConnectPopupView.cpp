/*
 * Runs a login as one routine that polls the network and the sync counter frame by frame, then
 * opens one outcome popup and closes this one. The press, the return from a pause and the
 * per-frame refresh all lead to StartCheck, whose guard keeps a single check running. The database
 * event writes syncCounter_ and isNewUser_; the press resets both before connecting, so syncs from
 * before it do not count.
 */
#include "Main/View/ConnectPopup/ConnectPopupView.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/Time/Time.h"
#include "Main/View/LoadingPopup/LoadingPopupView.h"
#include "Main/View/MainPopupOpeners.h"
#include "Main/View/MainView.h"
#include "Shared/Model/Database/SyncDatabase.h"
#include "Shared/Model/SocialNetworks/SocialNetwork.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::ConnectPopup {

using ::Tavorin::Tessaro::Shared::Model::Database::SyncDatabase;
using ::Tavorin::Tessaro::Shared::Model::SocialNetworks::SocialNetwork;

const ::Tavorin::Tessaro::Shared::Model::Log& ConnectPopupView::log() {
    return ::Tavorin::Tessaro::Shared::Model::Log::Of<ConnectPopupView>();
}

void ConnectPopupView::Awake() {
    PopupView::Awake();
    SetVisibleCurrencyViewTypes(nullptr);
    facebookConnectButton_ =
        ::Tavorin::Tessaro::Shared::View::RequirePart<Engine::Button>(*this, {Parts::BUTTONS, Parts::FACEBOOK_CONNECT});
    if (auto* button = facebookConnectButton_.Get())
        connectClick_ = button->OnClick().Subscribe([this] { ConnectButtonPressed(); });
    synced_ =
        SyncDatabase::instance().OnDatabaseSynced().Subscribe([this](bool firstSync) { OnDatabaseSynced(firstSync); });
}

void ConnectPopupView::OnDatabaseSynced(bool firstSync) {
    log().Debug("ConnectPopupView.OnDatabaseSynced");
    // Counted whether or not a check runs. The new-user flag sticks: a first sync followed by an
    // ordinary one still ends in the success popup.
    ++syncCounter_;
    if (firstSync) isNewUser_ = true;
}

void ConnectPopupView::Open() {
    PopupView::Open();
    Refresh();
}

void ConnectPopupView::Update() { Refresh(); }

void ConnectPopupView::OnApplicationPause(bool paused) {
    // Back from the network's login screen.
    if (!paused && GetGameObject().ActiveInHierarchy()) StartCheck();
}

void ConnectPopupView::Refresh() {
    const SocialNetwork& network = SocialNetwork::instance();
    if (auto* button = facebookConnectButton_.Get())
        button->SetInteractable(!network.connected() && !network.initializing() && !network.connecting() &&
                                !checking());
    // Called on every frame of a connect; StartCheck returns at once while a check runs.
    if (network.connecting()) StartCheck();
}

void ConnectPopupView::StartCheck() {
    if (checking() || !GetGameObject().ActiveInHierarchy()) return;
    checkConnectedCo_ = StartRoutine(CheckConnectedCo());
}

void ConnectPopupView::Close() {
    checkConnectedCo_.Stop();
    checkConnectedCo_ = {};
    PopupView::Close();
}

void ConnectPopupView::ConnectButtonPressed() {
    log().Debug("ConnectButtonPressed");
    const SocialNetwork& network = SocialNetwork::instance();
    // The same conditions as in Refresh, because this method is public and can be called without
    // the button.
    if (network.connected() || network.initializing() || network.connecting() || checking()) return;
    // Reset before Connect, so a sync that comes during the login is kept.
    syncCounter_ = 0;
    isNewUser_ = false;
    SocialNetwork::instance().Connect();
    if (auto* mainView = MainView::instance())
        mainView->OpenPopup<LoadingPopup::LoadingPopupView>(
            [](LoadingPopup::LoadingPopupView& loading) { loading.autoCloseSeconds = LOADING_SECONDS; });
    // Checked from the press: a network that cannot start a login (the stub of a build without
    // one) never reports connecting, and the press would otherwise end in nothing at all.
    StartCheck();
    // Greys the button out at once, since checking() is now true, instead of on the next Update.
    Refresh();
}

Engine::Routine ConnectPopupView::CheckConnectedCo() {
    log().Debug("CheckConnectedCo");
    const SocialNetwork& network = SocialNetwork::instance();
    // With a start at 100 s, a network that never reports connecting fails at 102 s. One that
    // connects until 110 s and then drops fails right there, as the grace is long over.
    double deadline = Engine::Time::GameTime() + CONNECT_GRACE_SECONDS;
    // The network's own connect window bounds the wait while it still reports connecting.
    while (!network.connected() && (Engine::Time::GameTime() < deadline || network.connecting()))
        co_await Engine::NextFrame{};
    if (network.connected()) {
        // A fresh window that starts once connected. A sync counted during the login skips the
        // wait.
        deadline = Engine::Time::GameTime() + SYNC_SECONDS;
        while (syncCounter_ == 0 && Engine::Time::GameTime() < deadline) co_await Engine::NextFrame{};
    }
    // Emptied before AfterConnecting, whose Close stops this handle: otherwise the routine would
    // stop itself while still running.
    checkConnectedCo_ = {};
    AfterConnecting();
}

void ConnectPopupView::AfterConnecting() {
    // The wait is over: its cover goes before the outcome shows.
    MainPopupOpeners::ClosePopupNamed("LoadingPopupView");
    auto* mainView = MainView::instance();
    if (mainView) {
        if (!SocialNetwork::instance().connected() || syncCounter_ == 0)
            mainView->OpenConnectionFailurePopup();
        else if (isNewUser_)
            mainView->OpenConnectionSuccessPopup();
        else
            mainView->OpenReconnectionSuccessPopup();
    }
    Close();
}

}  // namespace Tavorin::Tessaro::Main::View::ConnectPopup
