#pragma once
// Every level of the level event's map is won: its one button goes back to the map, which
// closes every popup on the way.
#include "Engine/Core/Event.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Main/View/PopupView.h"

namespace Tavorin::Tessaro::Main::View::LevelEventWonPopup {

class LevelEventWonPopupView final : public PopupView {
public:
    // The message layout's BUTTON in BUTTONS.
    struct Parts : PopupView::Parts {
        static constexpr const char* BUTTON = "Button";
    };

    void ButtonPressed();
    Engine::Button* button() const { return button_.Get(); }

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::Button> button_;
    Engine::Subscription buttonClick_;
};

}  // namespace Tavorin::Tessaro::Main::View::LevelEventWonPopup
