#pragma once
// The shape a bomb hits, relative to the cell it lands on: a rectangle in tile units
// (multiples of half a tile) and how many tiles of it the bomb hits.

namespace Tavorin::Tessaro::Game::Model::Tiles {

struct BombArea {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    int count = 0;
};

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
