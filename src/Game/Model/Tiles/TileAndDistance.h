/*
 * Pairs a tile it does not own with an integer distance.
 */
#pragma once
#include "Game/Model/Tiles/Tile.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {

struct TileAndDistance {
    Tile* tile = nullptr;
    int distance = 0;
};

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
