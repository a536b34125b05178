/*
 * Walks the steps one cover tap at a time: StartTutorial freezes the level, and each accepted tap
 * runs NextStepCo, which swaps the step under changing_ or, after the last, hands everything back.
 */
#include "Tutorials/View/EnterLevelTutorialView.h"

namespace Tavorin::Tessaro::Tutorials::View {

bool EnterLevelTutorialView::StartTutorial() {
    if (stepCount() == 0 || !EnteredLevel()) return false;
    changing_ = false;
    DisableUI();
    SetClickCoverActive(true);
    ActivateCurrentStep();
    PauseLevelTimer();
    EndWithEnteredLevel();
    return true;
}

void EnterLevelTutorialView::ClickCoverPressed() {
    if (!tutorial || changing_) return;
    StartRoutine(NextStepCo());
}

Engine::Routine EnterLevelTutorialView::NextStepCo() {
    // With three steps, the taps on steps 1 and 2 advance and the tap on step 3 falls through to
    // the end.
    if (currentStepNumber < stepCount()) {
        changing_ = true;
        co_await ActivateNextStepCo();
        changing_ = false;
        co_return;
    }
    SetClickCoverActive(false);
    ReenabledUI();
    // Unpauses the timer, which runs on from the seconds it had at the start.
    ReleaseLevel();
    Finished();
}

}  // namespace Tavorin::Tessaro::Tutorials::View
