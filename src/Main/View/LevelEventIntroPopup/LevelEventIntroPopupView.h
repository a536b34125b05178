#pragma once
// The level event's introduction: its own map of eight levels played with balloons, and how
// long it still runs. The first time it shows for an event it fills the balloons; closing it
// marks the intro as seen, which lets the map show the event's button. Its button goes on to
// the event's map.
#include "Engine/Core/Event.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Main/View/PopupView.h"

namespace Tavorin::Tessaro::Main::View::LevelEventIntroPopup {

class LevelEventIntroPopupView final : public PopupView {
public:
    // The message layout's parts, with the countdown's TIMER/TEXT and the BUTTON in BUTTONS.
    struct Parts : PopupView::Parts {
        static constexpr const char* TIMER = "Timer";
        static constexpr const char* BUTTON = "Button";
    };
    static constexpr float UPDATE_INTERVAL = 0.99f;

    LevelEventIntroPopupView();

    void Open() override;
    void Close() override;
    // Closes, then opens the event's map unless it is open already.
    void ButtonPressed();

    Engine::TextLabel* timerText() const { return timerText_.Get(); }
    Engine::Button* button() const { return button_.Get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void PeriodicUpdate();

    Engine::Ref<Engine::TextLabel> timerText_;
    Engine::Ref<Engine::Button> button_;
    Engine::Subscription buttonClick_;
};

}  // namespace Tavorin::Tessaro::Main::View::LevelEventIntroPopup
