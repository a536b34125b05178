/*
 * Turns a press on the connect button into a new connect popup, opened before this one closes;
 * ActOnce drops a repeated press.
 */
#include "Main/View/ConnectionFailurePopup/ConnectionFailurePopupView.h"

#include "Engine/UI/Button.h"
#include "Main/View/MainView.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::ConnectionFailurePopup {

void ConnectionFailurePopupView::Awake() {
    PopupView::Awake();
    if (auto* button = ::Tavorin::Tessaro::Shared::View::RequirePart<Engine::Button>(
            *this, {Parts::BUTTONS, Parts::CONNECT_BUTTON}))
        connectClick_ = button->OnClick().Subscribe([this] { ConnectPressed(); });
}

void ConnectionFailurePopupView::ConnectPressed() {
    if (!ActOnce()) return;
    // Without a main view nothing opens, yet this popup still closes.
    if (auto* mainView = MainView::instance()) mainView->OpenConnectPopup();
    Close();
}

}  // namespace Tavorin::Tessaro::Main::View::ConnectionFailurePopup
