#pragma once
// A popup headed by a countdown ("Timer/Text", refreshed every 0.99 s while it shows) with one
// button below ("Buttons/Button"). Each popup says what it counts down to and what happens once
// that time is reached; the button closes the popup unless the popup says otherwise.
#include "Engine/Core/DateTime.h"
#include "Engine/Core/Event.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Main/View/PopupView.h"

namespace Tavorin::Tessaro::Main::View::Common {

class CountdownPopupView : public PopupView {
public:
    // The message layout's parts, with the countdown's TIMER/TEXT and the BUTTON in BUTTONS.
    struct Parts : PopupView::Parts {
        static constexpr const char* TIMER = "Timer";
        static constexpr const char* BUTTON = "Button";
    };
    static constexpr float UPDATE_INTERVAL = 0.99f;

    virtual void ButtonPressed() { ClosePressed(); }

    Engine::TextLabel* timerText() const { return timerText_.Get(); }
    Engine::Button* button() const { return button_.Get(); }

protected:
    CountdownPopupView() = default;
    CountdownPopupView(const CountdownPopupView& other) : PopupView(other) {}
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The time counted down to; now when there is nothing to wait for.
    virtual Engine::DateTime CountdownEnd() const = 0;
    // Called at every update from the time reached on, open or not.
    virtual void CountdownReached() = 0;

private:
    void PeriodicUpdate();

    Engine::Ref<Engine::TextLabel> timerText_;
    Engine::Ref<Engine::Button> button_;
    Engine::Subscription buttonClick_;
};

}  // namespace Tavorin::Tessaro::Main::View::Common
