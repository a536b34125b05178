#pragma once
// Shows the Moves booster's first upgrade on the map: starts on entering the map while that
// booster is at level 1 with an upgrade available, unless its own view runs already (a second
// map entry during the walk through must not stop at it).
#include "Tutorials/Model/TutorialRule.h"

namespace Tavorin::Tessaro::Tutorials::Model {

class BoosterUpgradeTutorial final : public Tutorial {
public:
    explicit BoosterUpgradeTutorial(TutorialName name);
    bool GetsActivatedBy(TutorialTrigger trigger, const Parameters& tutorialParameters) const override;
};

}  // namespace Tavorin::Tessaro::Tutorials::Model
