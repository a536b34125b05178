#pragma once
// Points at a power-up button of the level's bottom panel when its map level first shows it:
// the hammer on map level 12 (HammerPowerUp), the joker on map level 38 (RocketPowerUp). The
// board and every other button wait until the level shows the button; then step 1 points at
// it and the clock stands still. The player's press is the button's own press, after the step
// has gone; the hammer's tutorial then explains in step 2 what to do with it and ends on a
// cover tap, the joker's ends at once. A press that arms nothing (none owned: the button offers
// the power-up for sale) ends it at once too, leaving the buy popup to the player.
//
// The level shows the button near the end of its start; should it never (a start that ends
// early, an unlock level moved), the wait gives up after BUTTON_WAIT_SECONDS and hands the
// board, the buttons and the clock back.
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Tutorials/View/TutorialView.h"

namespace Tavorin::Tessaro::Tutorials::View {

class BombPowerUpTutorialView final : public TutorialView {
public:
    static constexpr float BUTTON_WAIT_SECONDS = 15;

    // The power-up button explained.
    Engine::Ref<Engine::Button> powerUpButton;

    bool StartTutorial() override;
    void ClickCoverPressed() override;
    void PowerUpButtonIntercepted(ButtonClickInterceptor& buttonClickInterceptor);

private:
    enum class Phase { WaitingForButton, WaitingForPress, Pressed, Explaining };

    Engine::Routine WaitForButtonCo();
    Engine::Routine PowerUpButtonInterceptedCo(ButtonClickInterceptor& buttonClickInterceptor);
    void Done();

    Phase phase_ = Phase::WaitingForButton;
};

}  // namespace Tavorin::Tessaro::Tutorials::View
