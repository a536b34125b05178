#pragma once
// Explains the level-start popup's first bomb: the popup "PlayPopup" opens while map level 6
// is the current one.
#include "Tutorials/Model/TutorialRule.h"

namespace Tavorin::Tessaro::Tutorials::Model {

class FirstBombTutorial final : public Tutorial {
public:
    explicit FirstBombTutorial(TutorialName name);
    bool GetsActivatedBy(TutorialTrigger trigger, const Parameters& tutorialParameters) const override;
};

}  // namespace Tavorin::Tessaro::Tutorials::Model
