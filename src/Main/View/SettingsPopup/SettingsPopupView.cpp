/*
 * Fills the settings popup and routes its buttons to other popups, the mail and the privacy page.
 * Awake looks up the parts, Start connects the buttons and writes the version, and Open writes the
 * player id. Which social container shows is worked out again on every Update from the social
 * network's state.
 */
#include "Main/View/SettingsPopup/SettingsPopupView.h"

#include <string>

#include "Engine/Scene/GameObject.h"
#include "Engine/Services/Services.h"
#include "Main/View/MainPopupOpeners.h"
#include "Main/View/MainView.h"
#include "Shared/Model/Consent.h"
#include "Shared/Model/Localizations/L10n.h"
#include "Shared/Model/Settings.h"
#include "Shared/Model/SocialNetworks/SocialNetwork.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::SettingsPopup {

using ::Tavorin::Tessaro::Shared::Model::Settings;
using ::Tavorin::Tessaro::Shared::Model::Localizations::L10n;
using ::Tavorin::Tessaro::Shared::Model::SocialNetworks::SocialNetwork;
using ::Tavorin::Tessaro::Shared::View::RequirePart;

// Finds the button at the path and calls the given member function on each click. The subscription
// captures this, so the caller keeps it in a member of the popup. A missing button gives an empty
// subscription, and the rest of the popup still works.
Engine::Subscription SettingsPopupView::Bind(const ::Tavorin::Tessaro::Shared::View::PartPath& part,
                                             void (SettingsPopupView::*handler)()) {
    auto* button = RequirePart<Engine::Button>(*this, part);
    return button ? button->OnClick().Subscribe([this, handler] { (this->*handler)(); }) : Engine::Subscription{};
}

void SettingsPopupView::Awake() {
    PopupView::Awake();
    editProfile_ = RequirePart(*this, Parts::EDIT_PROFILE);
    connectedContainer_ = RequirePart(*this, Parts::CONNECTED_CONTAINER);
    disconnectedContainer_ = RequirePart(*this, Parts::DISCONNECTED_CONTAINER);
    versionInfo_ = RequirePart<Engine::TextLabel>(*this, Parts::VERSION_INFO);
    userId_ = RequirePart<Engine::TextLabel>(*this, Parts::USER_ID);
}

void SettingsPopupView::Start() {
    editProfileClick_ = Bind(Parts::EDIT_PROFILE, &SettingsPopupView::EditProfilePressed);
    contactClick_ = Bind(Parts::CONTACT, &SettingsPopupView::ContactButtonPressed);
    privacyPolicyClick_ = Bind(Parts::PRIVACY_POLICY, &SettingsPopupView::PrivacyPolicyPressed);
    // Connect and Disconnect sit inside their containers, so their paths have two steps, while the
    // other buttons are found by a single name.
    connectClick_ = Bind({Parts::DISCONNECTED_CONTAINER, Parts::CONNECT}, &SettingsPopupView::ConnectPressed);
    disconnectClick_ = Bind({Parts::CONNECTED_CONTAINER, Parts::DISCONNECT}, &SettingsPopupView::DisconnectPressed);
    // The stores restore purchases by themselves.
    if (auto* restore = RequirePart(*this, Parts::RESTORE_PURCHASES)) restore->SetActive(false);
    if (auto* label = versionInfo_.Get()) {
        const auto& app = Engine::Services::App();
        // A debug build of version 1.2 reads "Debug Version 1.2", any other build "Version 1.2".
        label->text = std::string(app.IsDebugBuild() ? "Debug " : "") + "Version " + app.Version();
    }
    // Decided once here and not in Update, so a profile popup registered after Start does not
    // bring the button back.
    if (auto* profile = editProfile_.Get()) profile->SetActive(PopupRegistered(EDIT_PROFILE_POPUP));
    UpdateSocialContainers();
}

// Polls the state, so a connection made or lost while the popup is open swaps the containers
// without an event.
void SettingsPopupView::Update() { UpdateSocialContainers(); }

void SettingsPopupView::Open() {
    PopupView::Open();
    // Written on each opening rather than once in Start, so an id that arrives later is picked up.
    // Without an id the label shows just the prefix.
    if (auto* label = userId_.Get()) label->text = "User-ID: " + Settings::instance().userId().value_or("");
}

bool SettingsPopupView::PopupRegistered(std::string_view className) {
    return MainPopupOpeners::FindPopupNamed(className) != nullptr;
}

// At most one container shows, since one needs a connected network and the other an unconnected
// one. Both stay hidden when the popup that the visible button would open is not registered.
void SettingsPopupView::UpdateSocialContainers() {
    const SocialNetwork& network = SocialNetwork::instance();
    // A network that never started (a build without one) has nothing to connect to.
    if (auto* connected = connectedContainer_.Get())
        connected->SetActive(network.connected() && PopupRegistered(DISCONNECT_POPUP));
    if (auto* disconnected = disconnectedContainer_.Get())
        disconnected->SetActive(!network.connected() && network.initialized() && PopupRegistered(CONNECT_POPUP));
}

// Unlike the connect and disconnect handlers, this one does not call Close itself.
void SettingsPopupView::EditProfilePressed() { MainPopupOpeners().OpenPopupNamed(EDIT_PROFILE_POPUP); }

void SettingsPopupView::ContactButtonPressed() { Settings::instance().SendEmail(L10n::GetString(CONTACT_SUBJECT), ""); }

// Closes the settings first and then asks the main view for the connect popup. Without a main view
// the settings just close.
void SettingsPopupView::ConnectPressed() {
    Close();
    if (auto* mainView = MainView::instance()) mainView->OpenConnectPopup();
}

void SettingsPopupView::DisconnectPressed() {
    Close();
    if (auto* mainView = MainView::instance()) mainView->OpenDisconnectPopup();
}

void SettingsPopupView::PrivacyPolicyPressed() {
    Engine::Services::App().OpenURL(::Tavorin::Tessaro::Shared::Model::Consent::PRIVACY_POLICY_URL);
}

}  // namespace Tavorin::Tessaro::Main::View::SettingsPopup
