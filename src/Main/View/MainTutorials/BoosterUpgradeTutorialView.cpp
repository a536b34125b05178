/*
 * Drives the walk-through as a state machine over phase_, with the real buttons' clicks
 * intercepted. A press handler checks its phase, moves it on and starts a coroutine that fades the
 * step and then passes the click to the button. The popup this opens comes back through
 * OnOpenPopup, which starts the coroutine for the next step. The phase and currentStepNumber have
 * to advance together, because OnOpenPopup and ClickCoverPressed test both.
 */
#include "Main/View/MainTutorials/BoosterUpgradeTutorialView.h"

#include <string>

#include "Main/View/BoostersDetailsPopup/BoosterDetailsPopupView.h"
#include "Main/View/BoostersOverviewPopup/BoostersOverviewBoosterView.h"
#include "Main/View/BoostersOverviewPopup/BoostersOverviewPopupView.h"
#include "Main/View/PopupManager.h"
#include "Map/View/MapBottomPanelView.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Main::View::MainTutorials {
namespace {
const Tessaro::Shared::Model::Log& log() { return Tessaro::Shared::Model::Log::Of<BoosterUpgradeTutorialView>(); }

using BoostersDetailsPopup::BoosterDetailsPopupView;
using BoostersOverviewPopup::BoostersOverviewPopupView;

// Null goes in and comes out, so callers can pass a lookup that may have failed and test the
// button alone.
Engine::Button* FirstButtonBelow(const Engine::GameObject* object) {
    return object ? object->GetComponentInChildren<Engine::Button>() : nullptr;
}
}  // namespace

// Every refusal comes before the first change, so a start that returns false leaves no
// interceptor, subscription or cover behind.
bool BoosterUpgradeTutorialView::StartTutorial() {
    auto* popups = PopupManager::instance();
    // A popup open or waiting would cover the map's button: a later map entry tries again.
    if (!popups || popups->hasOpenPopups() || popups->hasQueuedPopups()) return false;
    auto* panel = Map::View::MapBottomPanelView::instance();
    Engine::Button* overviewButton = FirstButtonBelow(panel ? panel->boosterOverviewButtonChild() : nullptr);
    if (!overviewButton) {
        log().Warning("the map has no boosters button");
        return false;
    }
    // The button is intercepted from here on, but the step shows only after the delay; a press
    // before that finds the phase at Starting and is dropped.
    phase_ = Phase::Starting;
    upgradeButtonButton = {};
    InterceptClick(*overviewButton, [this](ButtonClickInterceptor& interceptor) { BoostersOverviewButtonPressed(interceptor); });
    onOpenPopup_ = popups->OnOpenPopup().Subscribe([this](PopupView& popupView) { OnOpenPopup(popupView); });
    SetClickCoverActive(true);
    StartRoutine(ShowFirstStepCo());
    return true;
}

Engine::Routine BoosterUpgradeTutorialView::ShowFirstStepCo() {
    co_await Engine::WaitForSeconds{showDelay};
    // Looked up again rather than kept from StartTutorial, since the panel may have gone during
    // the delay.
    auto* panel = Map::View::MapBottomPanelView::instance();
    if (!panel || !panel->boosterOverviewButtonChild()) {
        Cancel("the map's boosters button is gone");
        co_return;
    }
    SetClickCoverActive(false);
    DisableUIExcept(panel->boosterOverviewButtonChild());
    ActivateCurrentStep();
    phase_ = Phase::OverviewButton;
}

void BoosterUpgradeTutorialView::BoostersOverviewButtonPressed(ButtonClickInterceptor& interceptor) {
    if (!tutorial || phase_ != Phase::OverviewButton) return;
    // Moved on before the coroutine runs, so a second press during the fade no longer matches and
    // does nothing.
    phase_ = Phase::OpeningOverview;
    StartRoutine(BoostersOverviewButtonPressedCo(interceptor));
}

// The interceptor is held by reference across the fade, so it has to stay alive until the click
// has been passed on.
Engine::Routine BoosterUpgradeTutorialView::BoostersOverviewButtonPressedCo(ButtonClickInterceptor& interceptor) {
    DisableUI();
    SetClickCoverActive(true);
    co_await HideCurrentStepCo();
    // The phase already reads OpeningOverview, so the popup is recognised even if it reports its
    // opening within this call. The wait below then finds the phase changed and ends at once.
    interceptor.ResetAndInvoke();
    co_await WaitForPopupCo(Phase::OpeningOverview, "the boosters overview");
}

void BoosterUpgradeTutorialView::OnOpenPopup(PopupView& popupView) {
    if (!tutorial) return;
    // Step, phase and popup type must all fit. The details popup opening at step 1, for example,
    // enters this branch, fails the cast and ends at the log line with the phase unchanged, so the
    // wait for the overview goes on.
    if (currentStepNumber == 1 && phase_ == Phase::OpeningOverview) {
        if (auto* overview = dynamic_cast<BoostersOverviewPopupView*>(&popupView)) {
            phase_ = Phase::PreparingCard;
            StartRoutine(ShowCardStepCo(*overview));
            return;
        }
    } else if (currentStepNumber == 2 && phase_ == Phase::OpeningDetails) {
        if (dynamic_cast<BoosterDetailsPopupView*>(&popupView)) {
            phase_ = Phase::PreparingUpgrade;
            StartRoutine(ShowUpgradeStepCo());
            return;
        }
    }
    log().Debug(popupView.popupName() + " opened at step " +
                std::to_string(currentStepNumber) + ", not the popup it waits for");
}

Engine::Routine BoosterUpgradeTutorialView::ShowCardStepCo(BoostersOverviewPopupView& overview) {
    // The popup can be destroyed during the delay; the Ref can be tested afterwards, which the
    // plain reference cannot.
    const Engine::Ref<BoostersOverviewPopupView> opened(&overview);
    co_await Engine::WaitForSeconds{showDelay};
    auto* card = opened ? opened->GetBoosterOverviewBoosterView(MOVES_REEL, MOVES_PLACE) : nullptr;
    Engine::Button* cardButton = FirstButtonBelow(card ? &card->GetGameObject() : nullptr);
    if (!cardButton) {
        Cancel("the boosters overview has no Moves card");
        co_return;
    }
    InterceptClick(*cardButton, [this](ButtonClickInterceptor& interceptor) { OpenBoosterDetailsInterceptor(interceptor); });
    SetClickCoverActive(false);
    DisableUIExcept(&card->GetGameObject());
    // Takes the step number from 1 to 2, which OnOpenPopup requires before it accepts the details
    // popup.
    ActivateNextStep();
    phase_ = Phase::Card;
}

void BoosterUpgradeTutorialView::OpenBoosterDetailsInterceptor(ButtonClickInterceptor& interceptor) {
    if (!tutorial || phase_ != Phase::Card) return;
    phase_ = Phase::OpeningDetails;
    StartRoutine(OpenBoosterDetailsInterceptorCo(interceptor));
}

Engine::Routine BoosterUpgradeTutorialView::OpenBoosterDetailsInterceptorCo(ButtonClickInterceptor& interceptor) {
    SetClickCoverActive(true);
    DisableUI();
    co_await HideCurrentStepCo();
    // As with the overview, the phase was set before this click, so an immediate opening is not
    // missed.
    interceptor.ResetAndInvoke();
    co_await WaitForPopupCo(Phase::OpeningDetails, "the booster details");
}

Engine::Routine BoosterUpgradeTutorialView::ShowUpgradeStepCo() {
    auto& details = PopupManager::instance()->GetPopupView<BoosterDetailsPopupView>();
    const Engine::Ref<BoosterDetailsPopupView> opened(&details);
    Engine::Button* upgrade = FirstButtonBelow(details.upgradeButtonChild());
    if (!upgrade) {
        Cancel("the booster details have no upgrade button");
        co_return;
    }
    // Kept as a Ref of its own, so the check after the delay also notices a button that was
    // destroyed while its popup lives on.
    upgradeButtonButton = upgrade;
    // Intercepted before the fade and the delay: a press in that time reaches the handler, finds
    // PreparingUpgrade and is dropped instead of upgrading early.
    InterceptClick(*upgrade, [this](ButtonClickInterceptor& interceptor) { UpgradeButtonPressed(interceptor); });
    SetClickCoverActive(true);
    co_await HideCurrentStepCo();
    co_await Engine::WaitForSeconds{showDelay};
    if (!opened || !upgradeButtonButton) {
        Cancel("the booster details closed before the upgrade step");
        co_return;
    }
    SetClickCoverActive(false);
    DisableUIExcept(opened->upgradeButtonChild());
    ActivateNextStep();
    phase_ = Phase::UpgradeButton;
}

void BoosterUpgradeTutorialView::UpgradeButtonPressed(ButtonClickInterceptor& interceptor) {
    if (!tutorial || phase_ != Phase::UpgradeButton) return;
    phase_ = Phase::Upgrading;
    StartRoutine(UpgradeButtonPressedCo(interceptor));
}

Engine::Routine BoosterUpgradeTutorialView::UpgradeButtonPressedCo(ButtonClickInterceptor& interceptor) {
    DisableUI();
    SetClickCoverActive(true);
    co_await HideCurrentStepCo();
    // The details popup upgrades the booster itself.
    interceptor.ResetAndInvoke();
    // The phase stays at Upgrading during this delay, so cover taps do not count until the
    // explanation is up.
    co_await Engine::WaitForSeconds{EXPLANATION_DELAY};
    // The cover stays: a tap on it moves on.
    ActivateNextStep();
    phase_ = Phase::Explanation;
}

void BoosterUpgradeTutorialView::ClickCoverPressed() {
    if (!tutorial) return;
    // Both tests matter: a tap at step 3 fails the first, and a second tap at step 4 fails the
    // other because the first has already set CloseButton.
    if (currentStepNumber < 4 || phase_ != Phase::Explanation) {
        log().Debug("ignore click cover in step " + std::to_string(currentStepNumber));
        return;
    }
    phase_ = Phase::CloseButton;
    SetClickCoverActive(false);
    // The remaining step waits for a press and not for a popup, so listening ends here.
    onOpenPopup_.Reset();
    StartRoutine(ShowCloseWindowStepCo());
}

Engine::Routine BoosterUpgradeTutorialView::ShowCloseWindowStepCo() {
    DisableUI();
    co_await ActivateNextStepCo();
    auto* popups = PopupManager::instance();
    auto& details = popups->GetPopupView<BoosterDetailsPopupView>();
    Engine::GameObject* close = details.closeButtonChild();
    // The step change above takes time, in which the popup may close. A closed popup gives no
    // button, and the tutorial is cancelled instead of pointing at nothing.
    Engine::Button* closeButton = popups->IsPopupOpen(details) ? FirstButtonBelow(close) : nullptr;
    if (!closeButton) {
        Cancel("the booster details closed before the close step");
        co_return;
    }
    InterceptClick(*closeButton, [this](ButtonClickInterceptor& interceptor) { BoosterDetailsClosedInterceptor(interceptor); });
    DisableUIExcept(close);
    log().Debug("disabled all except " + close->Name());
}

void BoosterUpgradeTutorialView::BoosterDetailsClosedInterceptor(ButtonClickInterceptor& interceptor) {
    if (!tutorial || phase_ != Phase::CloseButton) return;
    phase_ = Phase::Closing;
    StartRoutine(BoosterDetailsClosedInterceptorCo(interceptor));
}

Engine::Routine BoosterUpgradeTutorialView::BoosterDetailsClosedInterceptorCo(ButtonClickInterceptor& interceptor) {
    co_await HideCurrentStepCo();
    ReenabledUI();
    // The finish drops the interceptors: the close button's own press is passed on after it.
    const Engine::Ref<Engine::Button> close(interceptor.button());
    interceptor.Reset();
    Finished();
    // Invoked with the tutorial already finished, so the popup closes as it would on an ordinary
    // press. If the button was destroyed in the meantime, nothing is pressed.
    if (Engine::Button* button = close.Get()) button->OnClick().Invoke();
}

Engine::Routine BoosterUpgradeTutorialView::WaitForPopupCo(Phase waitingIn, const char* popupName) {
    // Only a change of phase counts as arrival, and OnOpenPopup makes it for the expected type
    // alone. Other popups do not stop the clock, and after 10 seconds the tutorial is cancelled.
    co_await WaitUntilOrCancelCo([this, waitingIn] { return phase_ != waitingIn; }, POPUP_WAIT_SECONDS,
                                 std::string(popupName) + " to open");
}

// Goes back to the values StartTutorial sets. With the phase at Starting, a late press matches
// none of the handlers.
void BoosterUpgradeTutorialView::Cancelled() {
    onOpenPopup_.Reset();
    upgradeButtonButton = {};
    phase_ = Phase::Starting;
}

}  // namespace Tavorin::Tessaro::Main::View::MainTutorials
