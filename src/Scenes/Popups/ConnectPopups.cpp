/*
 * Builds the five account popups as plain messages. Build supplies the view type, the popup's name
 * and the texts, and one helper does the rest: it adds the popup, fills the message layout and
 * then gives the buttons their sound. Nothing is kept between the calls.
 */
#include "Scenes/Popups/ConnectPopups.h"

#include "Main/View/ConnectPopup/ConnectPopupView.h"
#include "Main/View/ConnectionFailurePopup/ConnectionFailurePopupView.h"
#include "Main/View/ConnectionSuccessPopup/ConnectionSuccessPopupView.h"
#include "Main/View/DisconnectPopup/DisconnectPopupView.h"
#include "Main/View/ReconnectionSuccessPopup/ReconnectionSuccessPopupView.h"
#include "Scenes/Popups/Layouts/MessagePopupLayout.h"
#include "Shared/View/UI/ButtonSound.h"

namespace Tavorin::Tessaro::Scenes {

namespace {

using Engine::GameObject;

// The view type T is the only thing that differs in code between the popups. The message is a
// temporary made in the call, and the callback holds it by reference, so it must run before
// AddPopup returns and must not be stored.
template <typename T>
void AddMessage(GameObject& popupManager, const char* popupName, const MessagePopupLayout::Content& message) {
    SceneBuilding::AddPopup<T>(popupManager, popupName, [&](GameObject& content) {
        MessagePopupLayout::Fill(content, message);
        // Messages without buttons, such as the two success popups, may have no button holder, so
        // a missing one is simply skipped.
        if (GameObject* buttons = content.FindChild(Main::View::PopupParts::BUTTONS))
            for (GameObject* button : buttons->Children()) button->AddComponent<Shared::View::UI::ButtonSound>();
    });
}

}  // namespace

// The designated initializers have to follow the order in which Content declares its fields, and
// fields left out keep their defaults. A button entry is its object name, its text and,
// optionally, its image.
void ConnectPopups::Build(GameObject& popupManager) {
    using namespace Main::View;
    AddMessage<ConnectPopup::ConnectPopupView>(
        popupManager, "ConnectPopup",
        {.titleKey = "Facebook",
         .picture = "UI/Social/People",
         .descriptionKey = "Connect with Facebook to play with your friends and keep your progress safe.",
         .buttons = {{ConnectPopup::ConnectPopupView::Parts::FACEBOOK_CONNECT, "Connect", "UI/ButtonBlue"}}});
    // No image is named for this button, so it gets the default one, unlike the connect and
    // disconnect buttons.
    AddMessage<ConnectionFailurePopup::ConnectionFailurePopupView>(
        popupManager, "ConnectionFailurePopup",
        {.titleKey = "Connection failed",
         .picture = "Pictures/Warning",
         .descriptionKey = "We could not connect you. Please check that you are online and try again.",
         .buttons = {{ConnectionFailurePopup::ConnectionFailurePopupView::Parts::CONNECT_BUTTON, "Try Again"}}});
    // No buttons are listed here or in the reconnection message, so the helper has none to give a
    // sound.
    AddMessage<ConnectionSuccessPopup::ConnectionSuccessPopupView>(
        popupManager, "ConnectionSuccessPopup",
        {.titleKey = "Connected!",
         .picture = "Pictures/Check",
         .descriptionKey = "Your progress is now saved with your Facebook account."});
    AddMessage<ReconnectionSuccessPopup::ReconnectionSuccessPopupView>(
        popupManager, "ReconnectionSuccessPopup",
        {.titleKey = "Welcome back!",
         .picture = "Pictures/Check",
         .descriptionKey = "We found your saved progress and brought it back to this device."});
    AddMessage<DisconnectPopup::DisconnectPopupView>(
        popupManager, "DisconnectPopup",
        {.titleKey = "Disconnect",
         .picture = "UI/Social/People",
         .descriptionKey =
             "Disconnect from Facebook? Your progress stays with your Facebook account, and this device starts anew.",
         .buttons = {{DisconnectPopup::DisconnectPopupView::Parts::DISCONNECT_BUTTON, "Disconnect", "UI/ButtonGrey"}}});
}

}  // namespace Tavorin::Tessaro::Scenes
