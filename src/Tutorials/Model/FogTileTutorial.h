#pragma once
// Starts on entering the map level that brings fog.
#include "Tutorials/Model/EnterLevelTutorialBase.h"

namespace Tavorin::Tessaro::Tutorials::Model {

class FogTileTutorial final : public EnterLevelTutorialBase {
public:
    explicit FogTileTutorial(TutorialName name) : EnterLevelTutorialBase(name, TutorialLevel::FOG_TILE) {}
};

}  // namespace Tavorin::Tessaro::Tutorials::Model
