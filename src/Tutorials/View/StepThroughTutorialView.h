#pragma once
// A tutorial script that walks its steps with the player: it shows the cover and keeps only the
// cover's and the current step's buttons usable, shows step 1, and each cover tap (after the
// overlay's debounce) or "Continue" press fades the step out and the next one in; after the
// last step it gives everything back and finishes. A level-entry tutorial starts only while its
// level is still on the screen. The level-entry tutorials without a script of their own use it.
#include "Tutorials/View/TutorialView.h"

namespace Tavorin::Tessaro::Tutorials::View {

class StepThroughTutorialView : public TutorialView {
public:
    bool StartTutorial() override;
    void ClickCoverPressed() override;

private:
    Engine::Routine NextCo();
    void KeepCurrentStepUsable();

    bool changing_ = false;
};

}  // namespace Tavorin::Tessaro::Tutorials::View
