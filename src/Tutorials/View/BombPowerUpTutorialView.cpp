/*
 * Runs the power-up button tutorials as a chain of phases: StartTutorial picks the button and
 * starts a wait, the end of that wait intercepts the button's click, and the intercepted press
 * either goes on to explain the aim or ends the script. phase_ is the gate between them: the press
 * and the cover tap are ignored unless the script is in the phase that expects them. Done is the
 * shared way out that gives the UI and the level back.
 */
#include "Tutorials/View/BombPowerUpTutorialView.h"

#include <vector>

#include "Game/Controller/BombController.h"
#include "Game/Controller/ControllerSingletons.h"
#include "Game/View/Bombs/LevelBottomPanelView.h"
#include "Game/View/LevelView.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Tutorials::View {
namespace {
const Shared::Model::Log& log() { return Shared::Model::Log::Of<BombPowerUpTutorialView>(); }
}  // namespace

bool BombPowerUpTutorialView::StartTutorial() {
    using Shared::Model::Tutorials::TutorialName;
    auto* panel = Game::View::Bombs::LevelBottomPanelView::instance();
    Engine::GameObject* holder = nullptr;
    switch (tutorial->name()) {
        case TutorialName::RocketPowerUp: holder = panel ? panel->jokerPowerUpButtonChild() : nullptr; break;
        case TutorialName::HammerPowerUp: holder = panel ? panel->hammerPowerUpButtonChild() : nullptr; break;
        default:
            log().Error("Invalid name: " + tutorial->nameText());
            return false;
    }
    // Nothing has been disabled or blocked up to here, so a refused start has nothing to undo.
    if (!holder || !EnteredLevel()) return false;
    const std::vector<Engine::Button*> buttons = holder->GetComponentsInChildren<Engine::Button>(true);
    if (buttons.empty()) {
        log().Warning(GetGameObject().Name() + ": no button below " + holder->Name());
        return false;
    }
    powerUpButton = *buttons.front();
    phase_ = Phase::WaitingForButton;
    DisableUI();
    BlockLevelInput();
    EndWithEnteredLevel();
    StartRoutine(WaitForButtonCo());
    return true;
}

Engine::Routine BombPowerUpTutorialView::WaitForButtonCo() {
    co_await WaitUntilOrCancelCo(
        [this] {
            // Read through the handle on each check, so a button that has gone counts as not
            // shown.
            const auto* button = powerUpButton.Get();
            return button && button->GetGameObject().ActiveInHierarchy();
        },
        BUTTON_WAIT_SECONDS, "its power-up button");
    // The script may have ended during the wait, or the button gone with its panel; either way
    // there is nothing left to point at.
    if (!tutorial || !powerUpButton) co_return;
    phase_ = Phase::WaitingForPress;
    ActivateCurrentStep();
    PauseLevelTimer();
    // The interceptor goes on before DisableUIExcept leaves this button usable, so the first press
    // already lands in the handler.
    InterceptClick(*powerUpButton, [this](ButtonClickInterceptor& interceptor) { PowerUpButtonIntercepted(interceptor); });
    DisableUIExcept(&powerUpButton->GetGameObject());
}

void BombPowerUpTutorialView::PowerUpButtonIntercepted(ButtonClickInterceptor& buttonClickInterceptor) {
    if (!tutorial || phase_ != Phase::WaitingForPress) return;
    // Set before the coroutine starts: the interceptor stays on the button while the step fades,
    // and a second press in that time stops at the check above.
    phase_ = Phase::Pressed;
    StartRoutine(PowerUpButtonInterceptedCo(buttonClickInterceptor));
}

Engine::Routine BombPowerUpTutorialView::PowerUpButtonInterceptedCo(ButtonClickInterceptor& buttonClickInterceptor) {
    co_await HideCurrentStepCo();
    // The button starts a bomb only on a board that takes taps.
    UnblockLevelInput();
    // The reset has to come before the invoke, or the click would reach this handler again instead
    // of the button's own listeners.
    buttonClickInterceptor.ResetAndInvoke();
    if (!tutorial) co_return;
    // With none owned the press offers the power-up for sale instead of arming it: there is
    // no aim to explain, and the buy popup is the player's.
    const auto* bombs = Game::Controller::ControllerSingletons::TryInstance<Game::Controller::BombController>();
    if (!bombs || !bombs->bombInProcess()) {
        log().Debug(GetGameObject().Name() + ": the press armed nothing, so the aim is not explained");
        Done();
        co_return;
    }
    if (tutorial->name() == Shared::Model::Tutorials::TutorialName::HammerPowerUp) {
        phase_ = Phase::Explaining;
        // The power-up button was exempt until now; from here only the cover tap moves the script
        // on.
        DisableUI();
        SetClickCoverActive(true);
        ActivateNextStep();
        co_return;
    }
    Done();
}

void BombPowerUpTutorialView::ClickCoverPressed() {
    if (!tutorial || phase_ != Phase::Explaining) return;
    SetClickCoverActive(false);
    Done();
}

void BombPowerUpTutorialView::Done() {
    ReenabledUI();
    // The clock runs on.
    ReleaseLevel();
    Finished();
    log().Debug(GetGameObject().Name() + " done");
}

}  // namespace Tavorin::Tessaro::Tutorials::View
