#pragma once
// Shows where a rain bomb would drop a tile; it never pairs.
#include "Game/Model/Tiles/Tile.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {

class PreviewTile : public Tile {
public:
    bool WillSolve(const Tile&) const override { return false; }
};

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
