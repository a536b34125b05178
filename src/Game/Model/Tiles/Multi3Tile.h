#pragma once
// A multi tile that must be matched three times.
#include "Game/Model/Tiles/MultiTile.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {

class Multi3Tile : public MultiTile {
public:
    Multi3Tile() { requiredSolveCount = 3; }
};

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
