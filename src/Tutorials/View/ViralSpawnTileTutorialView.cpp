/*
 * Hooks the optional continue button of each step to the step change, on top of the level-entry
 * script, whose start must succeed first.
 */
#include "Tutorials/View/ViralSpawnTileTutorialView.h"

#include "Engine/UI/Button.h"
#include "Shared/View/ViewParts.h"
#include "Tutorials/View/TutorialStepView.h"

namespace Tavorin::Tessaro::Tutorials::View {

bool ViralSpawnTileTutorialView::StartTutorial() {
    if (!EnterLevelTutorialView::StartTutorial()) return false;
    // The button's step was hidden when the UI was taken, so the button stays usable.
    using Parts = TutorialStepView::Parts;
    // Steps count from 1; one without this button yields null and is skipped.
    for (int n = 1; n <= stepCount(); ++n) {
        if (auto* button = Shared::View::OptionalPart<Engine::Button>(stepView(n)->GetGameObject(),
                                                                      {Parts::SPEECH_BUBBLE, Parts::CONTINUE}))
            Keep(button->OnClick().Subscribe([this] { ContinueButtonPressed(); }));
    }
    return true;
}

void ViralSpawnTileTutorialView::ContinueButtonPressed() {
    // Null once the tutorial is finished, so a late click cannot bring up another step.
    if (!tutorial) return;
    ActivateNextStep();
}

}  // namespace Tavorin::Tessaro::Tutorials::View
