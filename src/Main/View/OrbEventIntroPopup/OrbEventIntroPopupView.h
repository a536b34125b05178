#pragma once
// The competition's introduction: how it works and how long it still runs. Closing it marks
// the intro as seen, which lets the map show the competition's button and levels collect orbs.
// A player with a profile but no name is asked for one first; a player without a profile yet
// (no cloud user) is not held: the intro closes and the name is asked for another time.
#include "Engine/Core/Event.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Main/View/PopupView.h"

namespace Tavorin::Tessaro::Main::View::OrbEventIntroPopup {

class OrbEventIntroPopupView final : public PopupView {
public:
    // The message layout's parts, with the countdown's TIMER/TEXT and the play BUTTON in BUTTONS.
    struct Parts : PopupView::Parts {
        static constexpr const char* TIMER = "Timer";
        static constexpr const char* BUTTON = "Button";
    };
    static constexpr const char* ENTER_NAME_POPUP = "EnterNamePopupView";
    static constexpr float UPDATE_INTERVAL = 0.99f;

    OrbEventIntroPopupView();

    void Close() override;
    // Closes, then plays the current map level unless the name popup holds the intro open.
    void ButtonPressed();

    Engine::TextLabel* timerText() const { return timerText_.Get(); }
    Engine::Button* button() const { return button_.Get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void PeriodicUpdate();
    // True while the name popup holds the intro open.
    bool AskForName();

    Engine::Ref<Engine::TextLabel> timerText_;
    Engine::Ref<Engine::Button> button_;
    Engine::Subscription buttonClick_;
};

}  // namespace Tavorin::Tessaro::Main::View::OrbEventIntroPopup
