#pragma once
// Gives time add-ons to the five nearest tiles around where it lands that carry no add-on.
#include "Game/Model/Tiles/BombTile.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {

class TimeBombTile : public BombTile {
public:
    static inline const BombArea BOMB_AREA = {-1, -1, 3, 3, 5};

    bool IsAffectedTile(int anchorX, int anchorY, const Tile& tile) const override {
        return BombTile::IsAffectedTile(anchorX, anchorY, tile) && !tile.addOn();
    }

protected:
    BombArea GetArea() const override { return BOMB_AREA; }
};

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
