#pragma once
// The script of the tutorials that explain what a map level brings when the player enters it:
// speech-bubble steps over the frozen board, one tap anywhere per step. The board and every
// button wait behind the cover and a timed level's clock stands still meanwhile, so the
// explanation costs the player neither moves nor seconds. It ends with its level.
#include "Tutorials/View/TutorialView.h"

namespace Tavorin::Tessaro::Tutorials::View {

class EnterLevelTutorialView : public TutorialView {
public:
    // Refused (false) when the level it was entered for is no longer on the screen.
    bool StartTutorial() override;
    void ClickCoverPressed() override;

protected:
    // Hides the current step (0.4 s) and shows the next; after the last, gives the board back
    // and finishes.
    Engine::Routine NextStepCo();

private:
    // A tap during a step's fade-out goes nowhere, so one tap never passes two steps.
    bool changing_ = false;
};

}  // namespace Tavorin::Tessaro::Tutorials::View
