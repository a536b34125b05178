#pragma once
// The competition has ended and the server is ranking it: the time until the results, after
// which this popup gives way to the ranking. With no competition it gives way at once.
#include "Engine/Core/Event.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Main/View/PopupView.h"

namespace Tavorin::Tessaro::Main::View::OrbEventCalculatingPopup {

class OrbEventCalculatingPopupView final : public PopupView {
public:
    // The message layout's parts, with the countdown's TIMER/TEXT and the OK BUTTON in BUTTONS.
    struct Parts : PopupView::Parts {
        static constexpr const char* TIMER = "Timer";
        static constexpr const char* BUTTON = "Button";
    };
    static constexpr const char* RANKING_POPUP = "HighscorePopupView";
    static constexpr float UPDATE_INTERVAL = 0.99f;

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

}  // namespace Tavorin::Tessaro::Main::View::OrbEventCalculatingPopup
