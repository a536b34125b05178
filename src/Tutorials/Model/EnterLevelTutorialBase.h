#pragma once
// The rule of the tutorials that start when the player enters one map level: the trigger is
// EnterLevel and the level is that number of the group "Map" (level-event levels never start
// a level tutorial). DISABLED matches no level.
#include "Tutorials/Model/TutorialRule.h"
#include "Tutorials/Model/TutorialLevel.h"

namespace Tavorin::Tessaro::Tutorials::Model {

class EnterLevelTutorialBase : public Tutorial {
public:
    TutorialLevel triggeringLevelNumber() const { return triggeringLevelNumber_; }
    bool GetsActivatedBy(TutorialTrigger trigger, const Parameters& tutorialParameters) const override;

protected:
    EnterLevelTutorialBase(TutorialName name, TutorialLevel triggeringLevelNumber);

private:
    TutorialLevel triggeringLevelNumber_;
};

}  // namespace Tavorin::Tessaro::Tutorials::Model
