/*
 * Logs the player out of the social network when the popup's button is pressed, then closes the
 * popup.
 */
#include "Main/View/DisconnectPopup/DisconnectPopupView.h"

#include "Engine/UI/Button.h"
#include "Shared/Model/SocialNetworks/SocialNetwork.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::DisconnectPopup {

void DisconnectPopupView::Awake() {
    PopupView::Awake();
    if (auto* button = ::Tavorin::Tessaro::Shared::View::RequirePart<Engine::Button>(
            *this, {Parts::BUTTONS, Parts::DISCONNECT_BUTTON}))
        disconnectClick_ = button->OnClick().Subscribe([this] { DisconnectPressed(); });
}

void DisconnectPopupView::DisconnectPressed() {
    // ActOnce guards both steps below: when it returns false, the press neither disconnects nor
    // closes the popup.
    if (!ActOnce()) return;
    ::Tavorin::Tessaro::Shared::Model::SocialNetworks::SocialNetwork::instance().Disconnect();
    Close();
}

}  // namespace Tavorin::Tessaro::Main::View::DisconnectPopup
