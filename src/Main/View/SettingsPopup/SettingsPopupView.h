#pragma once
// The settings, opened from the map: music, effects and reminders switches, the player's
// profile, the social account (connect while not connected, disconnect once connected), the
// support mail, the privacy policy, and the version and player id for support.
//
// A button whose popup the popup manager has not registered is not shown: it would open
// nothing.
#include <string_view>

#include "Engine/Core/Event.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Main/View/PopupView.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::SettingsPopup {

class SettingsPopupView final : public PopupView {
public:
    // DISCONNECT inside CONNECTED_CONTAINER, CONNECT inside DISCONNECTED_CONTAINER.
    struct Parts : PopupView::Parts {
        static constexpr const char* EDIT_PROFILE = "EditProfile";
        static constexpr const char* CONNECTED_CONTAINER = "FacebookConnectedContainer";
        static constexpr const char* DISCONNECTED_CONTAINER = "FacebookDisconnectedContainer";
        static constexpr const char* CONNECT = "Connect";
        static constexpr const char* DISCONNECT = "Disconnect";
        static constexpr const char* CONTACT = "Contact";
        static constexpr const char* RESTORE_PURCHASES = "RestorePurchases";
        static constexpr const char* PRIVACY_POLICY = "PrivacyPolicy";
        static constexpr const char* VERSION_INFO = "VersionInfo";
        static constexpr const char* USER_ID = "UserID";
    };
    static constexpr const char* CONTACT_SUBJECT = "Contact Email";
    static constexpr const char* EDIT_PROFILE_POPUP = "EditProfilePopupView";
    static constexpr const char* CONNECT_POPUP = "ConnectPopupView";
    static constexpr const char* DISCONNECT_POPUP = "DisconnectPopupView";

    SettingsPopupView() = default;
    SettingsPopupView(const SettingsPopupView& other) : PopupView(other) {}

    void Open() override;
    void EditProfilePressed();
    void ContactButtonPressed();
    void ConnectPressed();
    void DisconnectPressed();
    void PrivacyPolicyPressed();

    Engine::GameObject* connectedContainer() const { return connectedContainer_.Get(); }
    Engine::GameObject* disconnectedContainer() const { return disconnectedContainer_.Get(); }
    Engine::TextLabel* versionInfo() const { return versionInfo_.Get(); }
    Engine::TextLabel* userIdText() const { return userId_.Get(); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void UpdateSocialContainers();
    static bool PopupRegistered(std::string_view className);
    Engine::Subscription Bind(const ::Tavorin::Tessaro::Shared::View::PartPath& part,
                              void (SettingsPopupView::*handler)());

    Engine::Ref<Engine::GameObject> editProfile_;
    Engine::Ref<Engine::GameObject> connectedContainer_;
    Engine::Ref<Engine::GameObject> disconnectedContainer_;
    Engine::Ref<Engine::TextLabel> versionInfo_;
    Engine::Ref<Engine::TextLabel> userId_;
    Engine::Subscription editProfileClick_;
    Engine::Subscription connectClick_;
    Engine::Subscription disconnectClick_;
    Engine::Subscription contactClick_;
    Engine::Subscription privacyPolicyClick_;
};

}  // namespace Tavorin::Tessaro::Main::View::SettingsPopup
