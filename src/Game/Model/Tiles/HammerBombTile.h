#pragma once
// Smashes the one tile it lands on, whatever it is. It is aimed only at tiles a smash
// helps: frozen or fogged tiles in view, blocking tiles that would be free, free plain
// tiles and young viral spawn tiles.
#include <vector>

#include "Game/Model/Tiles/BombTile.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {

class HammerBombTile : public BombTile {
public:
    static inline const BombArea AREA = {0, 0, 0.5f, 0.5f, 1};

    bool spawnBoosters() const override { return false; }
    std::vector<Tile*> bombTargetTiles() const override;
    bool IsAffectedTile(int, int, const Tile&) const override { return true; }
    // Clears fog or ice, hits a blocking tile once, winds up a viral spawn tile, and takes any
    // other tile off the board (a booster tile's bomb follows).
    void Explode(BombExplosion& explosion) override;

protected:
    BombArea GetArea() const override { return AREA; }
};

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
