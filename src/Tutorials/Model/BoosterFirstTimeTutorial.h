#pragma once
// Explains a booster's bomb the first time it is ready to be aimed: the booster is new and is
// not the Moves booster, whose bomb needs no aiming.
#include "Tutorials/Model/TutorialRule.h"

namespace Tavorin::Tessaro::Tutorials::Model {

class BoosterFirstTimeTutorial final : public Tutorial {
public:
    explicit BoosterFirstTimeTutorial(TutorialName name);
    bool GetsActivatedBy(TutorialTrigger trigger, const Parameters& tutorialParameters) const override;
};

}  // namespace Tavorin::Tessaro::Tutorials::Model
