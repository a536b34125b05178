#include "Main/View/QuitPopup/QuitPopupView.h"

#include "Engine/Scene/Application.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Services/Services.h"

namespace Tavorin::Tessaro::Main::View::QuitPopup {

void QuitPopupView::Awake() {
    PopupView::Awake();
    if (auto* quit = GetGameObject().Find("Panel/Quit")) quitButton_ = quit->GetComponent<Engine::Button>();
    if (auto* button = quitButton_.Get()) quitClick_ = button->OnClick().Subscribe([this] { ButtonPressed(); });
}

void QuitPopupView::ButtonPressed() {
    Engine::Services::Log().Info("QuitPopupView: quit");
    if (auto* application = Engine::Application::Current()) application->RequestQuit();
}

}  // namespace Tavorin::Tessaro::Main::View::QuitPopup
