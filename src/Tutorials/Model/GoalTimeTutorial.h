#pragma once
// Starts on entering the first timed map level.
#include "Tutorials/Model/EnterLevelTutorialBase.h"

namespace Tavorin::Tessaro::Tutorials::Model {

class GoalTimeTutorial final : public EnterLevelTutorialBase {
public:
    explicit GoalTimeTutorial(TutorialName name) : EnterLevelTutorialBase(name, TutorialLevel::GOAL_TIME) {}
};

}  // namespace Tavorin::Tessaro::Tutorials::Model
