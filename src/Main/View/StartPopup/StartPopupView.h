#pragma once
// The title screen: the logo over its tiles, a large Play that leads to the map, and under it
// the social account: the connect button ("FacebookDisconnectedContainer/FacebookConnect")
// while the player is not connected, the connected state ("FacebookConnectedContainer") once
// they are, and neither while the network is still starting or connecting, nor while the
// title opens (the loading cover fades out over it then, its tip box where the account stands).
//
// The popup plays its own opening clip ("StartPopupOpen", which ends in the state "End") in
// place of the base open animation, and Play takes no press while it runs. A clip that never
// reaches "End" would leave no way into the game, so Play comes back at the latest one second
// after the clip's length.
#include "Engine/Core/Event.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Main/View/PopupView.h"

namespace Tavorin::Tessaro::Main::View::StartPopup {

class StartPopupView : public PopupView {
public:
    // CONNECT inside DISCONNECTED_CONTAINER.
    struct Parts : PopupView::Parts {
        static constexpr const char* PLAY = "Play";
        static constexpr const char* CONNECTED_CONTAINER = "FacebookConnectedContainer";
        static constexpr const char* DISCONNECTED_CONTAINER = "FacebookDisconnectedContainer";
        static constexpr const char* CONNECT = "FacebookConnect";
    };
    static constexpr const char* OPEN_CLIP = "StartPopupOpen";
    static constexpr const char* OPEN_END_STATE = "End";
    static constexpr const char* CONNECT_POPUP = "ConnectPopupView";

    StartPopupView() = default;
    StartPopupView(const StartPopupView& other) : PopupView(other) {}

    Engine::Routine AnimateOpenCo() override;
    Engine::Routine AnimateCloseCo() override;
    void OpenFinished() override;
    void PlayPressed();
    void ConnectPressed();

    Engine::Button* playButton() const { return playButton_.Get(); }
    Engine::Button* connectButton() const { return connectButton_.Get(); }
    Engine::GameObject* connectedContainer() const { return connectedContainer_.Get(); }
    Engine::GameObject* disconnectedContainer() const { return disconnectedContainer_.Get(); }

protected:
    void Awake() override;
    void Update() override;

private:
    // Shows the container that matches the social account, or neither while it is on its way.
    void UpdateSocialContainers();

    Engine::Ref<Engine::Button> playButton_;
    Engine::Ref<Engine::Button> connectButton_;
    Engine::Ref<Engine::GameObject> connectedContainer_;
    Engine::Ref<Engine::GameObject> disconnectedContainer_;
    Engine::Subscription playClick_;
    Engine::Subscription connectClick_;
};

}  // namespace Tavorin::Tessaro::Main::View::StartPopup
