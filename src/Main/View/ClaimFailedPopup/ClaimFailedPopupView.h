#pragma once
// A reward claim that reached no answer: nothing was given, and the player may try again by
// closing the ranking another time.
#include "Engine/Core/Event.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Main/View/PopupView.h"

namespace Tavorin::Tessaro::Main::View::ClaimFailedPopup {

class ClaimFailedPopupView final : public PopupView {
public:
    // The message layout's parts, with the OK BUTTON in BUTTONS.
    struct Parts : PopupView::Parts {
        static constexpr const char* BUTTON = "Button";
    };

    Engine::Button* button() const { return button_.Get(); }

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::Button> button_;
    Engine::Subscription buttonClick_;
};

}  // namespace Tavorin::Tessaro::Main::View::ClaimFailedPopup
