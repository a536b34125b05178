#pragma once
// The level event has ended: its one button closes the popup and goes back to the map.
#include "Engine/Core/Event.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Main/View/PopupView.h"

namespace Tavorin::Tessaro::Main::View::LevelEventOverPopup {

class LevelEventOverPopupView final : public PopupView {
public:
    // The message layout's BUTTON in BUTTONS.
    struct Parts : PopupView::Parts {
        static constexpr const char* BUTTON = "Button";
    };

    LevelEventOverPopupView();
    void ButtonPressed();
    Engine::Button* button() const { return button_.Get(); }

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::Button> button_;
    Engine::Subscription buttonClick_;
};

}  // namespace Tavorin::Tessaro::Main::View::LevelEventOverPopup
