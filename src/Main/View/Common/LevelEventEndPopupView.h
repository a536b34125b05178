#pragma once
// The end of the level event's map, won or over: a message with one button ("Buttons/Button")
// that takes the player back to the map. The over popup closes itself on the way; the map
// entry closes whatever is still open.
#include "Engine/Core/Event.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Main/View/PopupView.h"

namespace Tavorin::Tessaro::Main::View::Common {

class LevelEventEndPopupView : public PopupView {
public:
    // The message layout's BUTTON in BUTTONS.
    struct Parts : PopupView::Parts {
        static constexpr const char* BUTTON = "Button";
    };

    // Once per opening: back to the map.
    void ButtonPressed();
    Engine::Button* button() const { return button_.Get(); }

protected:
    explicit LevelEventEndPopupView(bool closesFirst) : closesFirst_(closesFirst) {}
    LevelEventEndPopupView(const LevelEventEndPopupView& other) : PopupView(other), closesFirst_(other.closesFirst_) {}
    void Awake() override;

private:
    bool closesFirst_;
    Engine::Ref<Engine::Button> button_;
    Engine::Subscription buttonClick_;
};

}  // namespace Tavorin::Tessaro::Main::View::Common
