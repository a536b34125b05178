/*
 * Shows the steps in order over the cover; cover taps and presses of a step's own button meet in
 * ClickCoverPressed, which starts NextCo. Each step that appears goes through
 * KeepCurrentStepUsable, which exempts it from the disabled UI and subscribes to its button.
 * changing_ spans the whole swap, so input during a fade is dropped.
 */
#include "Tutorials/View/StepThroughTutorialView.h"

#include "Engine/UI/Button.h"
#include "Shared/View/ViewParts.h"
#include "Tutorials/View/TutorialStepView.h"

namespace Tavorin::Tessaro::Tutorials::View {

bool StepThroughTutorialView::StartTutorial() {
    if (stepCount() == 0) return false;
    if (trigger == TutorialTrigger::EnterLevel && !EnteredLevel()) return false;
    changing_ = false;
    SetClickCoverActive(true);
    ActivateCurrentStep();
    KeepCurrentStepUsable();
    return true;
}

void StepThroughTutorialView::ClickCoverPressed() {
    if (!tutorial || changing_) return;
    StartRoutine(NextCo());
}

void StepThroughTutorialView::KeepCurrentStepUsable() {
    TutorialStepView* step = stepView(currentStepNumber);
    // Without a step view nothing is exempt, and the cover alone moves the script on.
    DisableUIExcept(step ? &step->GetGameObject() : nullptr);
    if (!step) return;
    // A step without the button goes on by cover taps alone.
    using Parts = TutorialStepView::Parts;
    if (auto* button =
            Shared::View::OptionalPart<Engine::Button>(step->GetGameObject(), {Parts::SPEECH_BUBBLE, Parts::CONTINUE}))
        Keep(button->OnClick().Subscribe([this] { ClickCoverPressed(); }));
}

Engine::Routine StepThroughTutorialView::NextCo() {
    changing_ = true;
    if (currentStepNumber >= stepCount()) {
        SetClickCoverActive(false);
        ReenabledUI();
        Finished();
        changing_ = false;
        co_return;
    }
    co_await ActivateNextStepCo();
    // Has to follow the swap, since it looks the step up by currentStepNumber.
    KeepCurrentStepUsable();
    changing_ = false;
}

}  // namespace Tavorin::Tessaro::Tutorials::View
