#pragma once
// Starts on entering the map level that brings single tiles that switch back.
#include "Tutorials/Model/EnterLevelTutorialBase.h"

namespace Tavorin::Tessaro::Tutorials::Model {

class SingleTileSwitchBackTutorial final : public EnterLevelTutorialBase {
public:
    explicit SingleTileSwitchBackTutorial(TutorialName name) : EnterLevelTutorialBase(name, TutorialLevel::SINGLE_TILE_SWITCH_BACK) {}
};

}  // namespace Tavorin::Tessaro::Tutorials::Model
