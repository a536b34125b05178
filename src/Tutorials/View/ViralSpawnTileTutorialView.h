#pragma once
// The level-entry script of the viral spawn tiles, with a "Continue" button in one of its
// steps: the button shows the next step at once, and a cover tap ends the tutorial as in
// every level-entry tutorial.
#include "Tutorials/View/EnterLevelTutorialView.h"

namespace Tavorin::Tessaro::Tutorials::View {

class ViralSpawnTileTutorialView final : public EnterLevelTutorialView {
public:
    bool StartTutorial() override;
    // The next step at once, without the fade-out; past the last step nothing shows.
    void ContinueButtonPressed();
};

}  // namespace Tavorin::Tessaro::Tutorials::View
