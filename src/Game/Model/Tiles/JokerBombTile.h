#pragma once
// Takes away the one tile it lands on, whatever it is; it may be aimed at any tile in view.
#include <vector>

#include "Game/Model/Tiles/BombTile.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {

class JokerBombTile : public BombTile {
public:
    static inline const BombArea AREA = {0, 0, 0.5f, 0.5f, 1};

    bool spawnBoosters() const override { return false; }
    std::vector<Tile*> bombTargetTiles() const override;
    bool IsAffectedTile(int, int, const Tile&) const override { return true; }
    // Takes its tile off the board outright, a blocking tile too (a booster tile's bomb
    // follows).
    void Explode(BombExplosion& explosion) override;

protected:
    BombArea GetArea() const override { return AREA; }
};

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
