#pragma once
// Starts on entering the map level that brings the hammer power-up.
#include "Tutorials/Model/EnterLevelTutorialBase.h"

namespace Tavorin::Tessaro::Tutorials::Model {

class HammerPowerUpTutorial final : public EnterLevelTutorialBase {
public:
    explicit HammerPowerUpTutorial(TutorialName name) : EnterLevelTutorialBase(name, TutorialLevel::HAMMER_POWER_UP) {}
};

}  // namespace Tavorin::Tessaro::Tutorials::Model
