#pragma once
// Starts on entering the map level that brings moves changer tiles.
#include "Tutorials/Model/EnterLevelTutorialBase.h"

namespace Tavorin::Tessaro::Tutorials::Model {

class MovesChangerTileTutorial final : public EnterLevelTutorialBase {
public:
    explicit MovesChangerTileTutorial(TutorialName name) : EnterLevelTutorialBase(name, TutorialLevel::MOVES_CHANGER_TILE) {}
};

}  // namespace Tavorin::Tessaro::Tutorials::Model
