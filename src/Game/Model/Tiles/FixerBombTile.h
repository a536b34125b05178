#pragma once
// Fixes the two nearest tiles around where it lands that can take a fixer and carry no
// add-on yet.
#include "Game/Model/Tiles/BombTile.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {

class FixerBombTile : public BombTile {
public:
    static inline const BombArea BOMB_AREA = {-1, -1, 3, 3, 2};

    // Only standard tiles carry a fixer; aiming at any other tile would waste the hit.
    bool IsAffectedTile(int anchorX, int anchorY, const Tile& tile) const override;
    // Every hit tile gets a fixer add-on.
    void Explode(BombExplosion& explosion) override;

protected:
    BombArea GetArea() const override { return BOMB_AREA; }
};

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
