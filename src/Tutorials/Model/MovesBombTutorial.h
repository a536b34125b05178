#pragma once
// Starts on entering the map level that brings the moves bomb.
#include "Tutorials/Model/EnterLevelTutorialBase.h"

namespace Tavorin::Tessaro::Tutorials::Model {

class MovesBombTutorial final : public EnterLevelTutorialBase {
public:
    explicit MovesBombTutorial(TutorialName name) : EnterLevelTutorialBase(name, TutorialLevel::MOVES_BOMB) {}
};

}  // namespace Tavorin::Tessaro::Tutorials::Model
