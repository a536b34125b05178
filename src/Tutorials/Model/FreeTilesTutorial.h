#pragma once
// Starts on entering the map level that explains which tiles are free.
#include "Tutorials/Model/EnterLevelTutorialBase.h"

namespace Tavorin::Tessaro::Tutorials::Model {

class FreeTilesTutorial final : public EnterLevelTutorialBase {
public:
    explicit FreeTilesTutorial(TutorialName name) : EnterLevelTutorialBase(name, TutorialLevel::FREE_TILES) {}
};

}  // namespace Tavorin::Tessaro::Tutorials::Model
