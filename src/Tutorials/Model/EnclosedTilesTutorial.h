#pragma once
// Starts on entering the map level that brings enclosed tiles.
#include "Tutorials/Model/EnterLevelTutorialBase.h"

namespace Tavorin::Tessaro::Tutorials::Model {

class EnclosedTilesTutorial final : public EnterLevelTutorialBase {
public:
    explicit EnclosedTilesTutorial(TutorialName name) : EnterLevelTutorialBase(name, TutorialLevel::ENCLOSED_TILES) {}
};

}  // namespace Tavorin::Tessaro::Tutorials::Model
