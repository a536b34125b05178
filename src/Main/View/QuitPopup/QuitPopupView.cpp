/*
 * Binds the button found in the panel to a handler that asks the running application to quit.
 */
#include "Main/View/QuitPopup/QuitPopupView.h"

#include "Engine/Scene/Application.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Services/Services.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::QuitPopup {

void QuitPopupView::Awake() {
    PopupView::Awake();
    quitButton_ = ::Tavorin::Tessaro::Shared::View::RequirePart<Engine::Button>(*this, {Parts::PANEL, Parts::QUIT});
    if (auto* button = quitButton_.Get()) quitClick_ = button->OnClick().Subscribe([this] { ButtonPressed(); });
}

void QuitPopupView::ButtonPressed() {
    Engine::Services::Log().Info("QuitPopupView: quit");
    // The popup is not closed here; with no current application the press only leaves the log
    // line.
    if (auto* application = Engine::Application::Current()) application->RequestQuit();
}

}  // namespace Tavorin::Tessaro::Main::View::QuitPopup
