/*
 * Holds the chest popup back, shows one step over it and resumes it on a cover tap. StartTutorial
 * finds the popup and disables the UI before a routine pauses the chest and shows the step. Until
 * that routine sets stepShown_, ClickCoverPressed ignores taps.
 */
#include "Main/View/MainTutorials/FirstChestTutorialView.h"

#include "Main/View/OpenChestPopup/OpenChestPopupView.h"
#include "Main/View/PopupManager.h"

namespace Tavorin::Tessaro::Main::View::MainTutorials {

bool FirstChestTutorialView::StartTutorial() {
    auto* popups = PopupManager::instance();
    if (!popups) return false;
    chestPopup_ = popups->GetPopupView<OpenChestPopup::OpenChestPopupView>();
    stepShown_ = false;
    DisableUI();
    StartRoutine(ActivateFirstStepCo());
    return true;
}

Engine::Routine FirstChestTutorialView::ActivateFirstStepCo() {
    co_await Engine::WaitForSeconds{PAUSE_AFTER};
    SetChestPaused(true);
    // The step comes up 0.5 + 1 = 1.5 s after the start, with the chest paused for the last
    // second.
    co_await Engine::WaitForSeconds{STEP_AFTER_PAUSE};
    ActivateCurrentStep();
    SetClickCoverActive(true);
    stepShown_ = true;
}

void FirstChestTutorialView::ClickCoverPressed() {
    if (!tutorial || !stepShown_) return;
    SetClickCoverActive(false);
    ReenabledUI();
    SetChestPaused(false);
    Finished();
}

void FirstChestTutorialView::Cancelled() { SetChestPaused(false); }

void FirstChestTutorialView::SetChestPaused(bool paused) {
    if (auto* chest = chestPopup_.Get()) chest->paused = paused;
}

}  // namespace Tavorin::Tessaro::Main::View::MainTutorials
