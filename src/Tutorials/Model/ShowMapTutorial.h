#pragma once
// Introduces the map on its first load after the app starts, until map level 1 is won.
#include "Tutorials/Model/TutorialRule.h"

namespace Tavorin::Tessaro::Tutorials::Model {

class ShowMapTutorial final : public Tutorial {
public:
    explicit ShowMapTutorial(TutorialName name);
    bool GetsActivatedBy(TutorialTrigger trigger, const Parameters& tutorialParameters) const override;
};

}  // namespace Tavorin::Tessaro::Tutorials::Model
