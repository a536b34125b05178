#pragma once
// Explains the first chest: the popup "OpenChestPopup" opens at current map level 11 while the
// Horizontal booster is still at level 1.
#include "Tutorials/Model/TutorialRule.h"

namespace Tavorin::Tessaro::Tutorials::Model {

class FirstChestTutorial final : public Tutorial {
public:
    explicit FirstChestTutorial(TutorialName name);
    bool GetsActivatedBy(TutorialTrigger trigger, const Parameters& tutorialParameters) const override;
};

}  // namespace Tavorin::Tessaro::Tutorials::Model
