#pragma once
// Gives time add-ons to the five nearest tiles around where it lands that can take a clock
// and carry no add-on yet.
#include "Game/Model/Tiles/BombTile.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {

class TimeBombTile : public BombTile {
public:
    static inline const BombArea BOMB_AREA = {-1, -1, 3, 3, 5};

    // Only standard tiles carry a clock; aiming at any other tile would waste the hit.
    bool IsAffectedTile(int anchorX, int anchorY, const Tile& tile) const override;
    // Every hit tile gets a time add-on; its seconds are paid when the tile is solved.
    void Explode(BombExplosion& explosion) override;

protected:
    BombArea GetArea() const override { return BOMB_AREA; }
};

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
