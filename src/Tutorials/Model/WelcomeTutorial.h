#pragma once
// The game's first tutorial: starts on entering map level 1.
#include "Tutorials/Model/EnterLevelTutorialBase.h"

namespace Tavorin::Tessaro::Tutorials::Model {

class WelcomeTutorial final : public EnterLevelTutorialBase {
public:
    explicit WelcomeTutorial(TutorialName name) : EnterLevelTutorialBase(name, TutorialLevel::WELCOME) {}
};

}  // namespace Tavorin::Tessaro::Tutorials::Model
