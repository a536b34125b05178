#pragma once
// Logs the player in to the social network and waits for the cloud to take the account up,
// then says how it went: the failure popup when the login did not come about or no cloud sync
// followed within 30 s, else the success popup for a new cloud account or the reconnection
// popup for one that was there already.
//
// A press on "FacebookConnect" starts the login behind the loading popup and counts the cloud
// syncs from then on. The button takes no press while the network starts or connects or the
// check runs. The check also starts when the network is found connecting (the app came back
// from the network's login screen) without a press.
#include "Engine/Core/Event.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Main/View/PopupView.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Main::View::ConnectPopup {

class ConnectPopupView final : public PopupView {
public:
    struct Parts : PopupView::Parts {
        static constexpr const char* FACEBOOK_CONNECT = "FacebookConnect";
    };
    // How long the login may take to show before the check gives up, and how long the cloud
    // may take to sync the connected account.
    static constexpr float CONNECT_GRACE_SECONDS = 2;
    static constexpr float SYNC_SECONDS = 30;
    static constexpr float LOADING_SECONDS = 3;

    ConnectPopupView() = default;
    ConnectPopupView(const ConnectPopupView& other) : PopupView(other) {}

    void Open() override;
    void Close() override;
    void ConnectButtonPressed();

    Engine::Button* facebookConnectButton() const { return facebookConnectButton_.Get(); }
    bool checking() const { return checkConnectedCo_.IsRunning(); }
    int syncCounter() const { return syncCounter_; }
    bool isNewUser() const { return isNewUser_; }

protected:
    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    static const ::Tavorin::Tessaro::Shared::Model::Log& log();

    void Refresh();
    void StartCheck();
    void OnDatabaseSynced(bool firstSync);
    Engine::Routine CheckConnectedCo();
    void AfterConnecting();

    Engine::Ref<Engine::Button> facebookConnectButton_;
    Engine::Subscription connectClick_;
    Engine::Subscription synced_;
    Engine::RoutineHandle checkConnectedCo_;
    int syncCounter_ = 0;
    bool isNewUser_ = false;
};

}  // namespace Tavorin::Tessaro::Main::View::ConnectPopup
