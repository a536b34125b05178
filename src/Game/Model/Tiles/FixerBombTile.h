#pragma once
// Fixes the two nearest tiles around where it lands that carry no add-on.
#include "Game/Model/Tiles/BombTile.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {

class FixerBombTile : public BombTile {
public:
    static inline const BombArea BOMB_AREA = {-1, -1, 3, 3, 2};

    bool IsAffectedTile(int anchorX, int anchorY, const Tile& tile) const override {
        return BombTile::IsAffectedTile(anchorX, anchorY, tile) && !tile.addOn();
    }

protected:
    BombArea GetArea() const override { return BOMB_AREA; }
};

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
