#pragma once
// Asks whether to leave the game, opened by the back key on the map and over the title
// screen: the button "Quit" ends the application, the close button goes back.
#include "Engine/Core/Event.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Main/View/PopupView.h"

namespace Tavorin::Tessaro::Main::View::QuitPopup {

class QuitPopupView final : public PopupView {
public:
    // QUIT in the PANEL.
    struct Parts : PopupView::Parts {
        static constexpr const char* QUIT = "Quit";
    };
    QuitPopupView() = default;
    QuitPopupView(const QuitPopupView& other) : PopupView(other) {}

    void ButtonPressed();
    Engine::Button* quitButton() const { return quitButton_.Get(); }

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::Button> quitButton_;
    Engine::Subscription quitClick_;
};

}  // namespace Tavorin::Tessaro::Main::View::QuitPopup
