#pragma once
// A floor tile of the second clear goal.
#include "Game/Model/Tiles/FloorTile.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {

class Floor2Tile : public FloorTile {
public:
    Floor2Tile() { goalNumber_ = 1; }
};

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
