#pragma once
// An icon tile that must be matched twice before it leaves the board.
#include "Game/Model/Tiles/IconTile.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {

class MultiTile : public IconTile {
public:
    MultiTile() { requiredSolveCount = 2; }
};

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
