#pragma once
// Starts on entering the map level that brings the rocket power-up.
#include "Tutorials/Model/EnterLevelTutorialBase.h"

namespace Tavorin::Tessaro::Tutorials::Model {

class RocketPowerUpTutorial final : public EnterLevelTutorialBase {
public:
    explicit RocketPowerUpTutorial(TutorialName name) : EnterLevelTutorialBase(name, TutorialLevel::ROCKET_POWER_UP) {}
};

}  // namespace Tavorin::Tessaro::Tutorials::Model
