#pragma once
// Starts on entering the map level that brings spreading tiles.
#include "Tutorials/Model/EnterLevelTutorialBase.h"

namespace Tavorin::Tessaro::Tutorials::Model {

class ViralSpawnTileTutorial final : public EnterLevelTutorialBase {
public:
    explicit ViralSpawnTileTutorial(TutorialName name) : EnterLevelTutorialBase(name, TutorialLevel::VIRAL_SPAWN_TILE) {}
};

}  // namespace Tavorin::Tessaro::Tutorials::Model
