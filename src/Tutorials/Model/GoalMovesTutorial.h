#pragma once
// Starts on entering the first map level with a moves budget.
#include "Tutorials/Model/EnterLevelTutorialBase.h"

namespace Tavorin::Tessaro::Tutorials::Model {

class GoalMovesTutorial final : public EnterLevelTutorialBase {
public:
    explicit GoalMovesTutorial(TutorialName name) : EnterLevelTutorialBase(name, TutorialLevel::GOAL_MOVES) {}
};

}  // namespace Tavorin::Tessaro::Tutorials::Model
