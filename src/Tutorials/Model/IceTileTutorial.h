#pragma once
// Starts on entering the map level that brings ice tiles.
#include "Tutorials/Model/EnterLevelTutorialBase.h"

namespace Tavorin::Tessaro::Tutorials::Model {

class IceTileTutorial final : public EnterLevelTutorialBase {
public:
    explicit IceTileTutorial(TutorialName name) : EnterLevelTutorialBase(name, TutorialLevel::ICE_TILE) {}
};

}  // namespace Tavorin::Tessaro::Tutorials::Model
