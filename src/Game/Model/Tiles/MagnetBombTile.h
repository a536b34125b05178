#pragma once
// Pulls in the six nearest hittable tiles of a block three tiles high, reaching two tiles
// to the left of where it lands.
#include <vector>

#include "Game/Model/Tiles/BombTile.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {

class MagnetBombTile : public BombTile {
public:
    // Only the entry at index 4 is played.
    static inline const std::vector<BombArea> BOMB_AREAS = {
        {-1, -1, 3, 3, 2}, {-1, -1, 3, 3, 3}, {-1, -1, 3, 3, 4}, {-2, -1, 3, 3, 5}, {-2, -1, 3, 3, 6}};

protected:
    BombArea GetArea() const override { return BOMB_AREAS[4]; }
};

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
