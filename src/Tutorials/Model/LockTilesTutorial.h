#pragma once
// Starts on entering the map level that brings locks and keys.
#include "Tutorials/Model/EnterLevelTutorialBase.h"

namespace Tavorin::Tessaro::Tutorials::Model {

class LockTilesTutorial final : public EnterLevelTutorialBase {
public:
    explicit LockTilesTutorial(TutorialName name) : EnterLevelTutorialBase(name, TutorialLevel::LOCK_TILES) {}
};

}  // namespace Tavorin::Tessaro::Tutorials::Model
