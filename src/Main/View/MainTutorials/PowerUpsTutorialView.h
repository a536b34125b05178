#pragma once
// Map level 24 unlocks the power-ups on the level-start popup: while it is the current level,
// step 1 frames the slots, which alone take taps. A slot's press is its own (after the step has
// gone): a power-up owned is armed and the tutorial ends; with none owned the buy popup opens,
// the coins are topped up to its price after 1.2 s, and step 2 points at its buy button, whose
// purchase ends the tutorial. It comes back on the next opening of that popup until the player
// has used a MagicOrbs or Moves power-up in a level.
//
// A press that neither arms a power-up nor opens the buy popup would leave the popup's buttons
// disabled for good: the wait gives up after SELECT_WAIT_SECONDS and gives them back.
#include <vector>

#include "Engine/Scene/Ref.h"
#include "Tutorials/View/TutorialView.h"

namespace Tavorin::Tessaro::Main::View::PlayPopup {
class PlayPopupView;
}

namespace Tavorin::Tessaro::Main::View::PlayPopupBase {
class PlayPowerUpView;
}

namespace Tavorin::Tessaro::Main::View::MainTutorials {

class PowerUpsTutorialView final : public Tessaro::Tutorials::View::TutorialView {
public:
    using ButtonClickInterceptor = Tessaro::Tutorials::View::ButtonClickInterceptor;
    static constexpr int LEVEL_NUMBER = 24;
    static constexpr float BUY_STEP_DELAY = 1.2f;
    static constexpr float SELECT_WAIT_SECONDS = 10;

    Engine::Ref<PlayPopup::PlayPopupView> playPopupView;
    std::vector<Engine::Ref<PlayPopupBase::PlayPowerUpView>> powerUpViews;
    // One per slot's button, owned by the view; empty once given back.
    std::vector<ButtonClickInterceptor*> buttonClickInterceptors;

    bool StartTutorial() override;
    void OnClickIntercepted(ButtonClickInterceptor& interceptor);
    void BuyPowerUpClicked(ButtonClickInterceptor& interceptor);

private:
    enum class Phase { Slots, WaitingForSelectOrPopup, Buy, Bought };

    Engine::Routine WaitForSelectOrOpenPopupCo(ButtonClickInterceptor& interceptor);
    Engine::Routine ActivateBuyPowerUpStepCo();
    Engine::Routine BuyPowerUpClickedCo(ButtonClickInterceptor& interceptor);
    void Finish();

    Phase phase_ = Phase::Slots;
};

}  // namespace Tavorin::Tessaro::Main::View::MainTutorials
