#pragma once
// Takes away the one tile it lands on, whatever it is; it may be aimed at any tile in view.
#include <vector>

#include "Game/Model/Levels/Level.h"
#include "Game/Model/Tiles/BombTile.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {

class JokerBombTile : public BombTile {
public:
    static inline const BombArea AREA = {0, 0, 0.5f, 0.5f, 1};

    bool spawnBoosters() const override { return false; }
    std::vector<Tile*> bombTargetTiles() const override {
        std::vector<Tile*> result;
        for (auto* tile : level()->remainingTiles())
            if (tile->isFullyVisible()) result.push_back(tile);
        return result;
    }
    bool IsAffectedTile(int, int, const Tile&) const override { return true; }

protected:
    BombArea GetArea() const override { return AREA; }
};

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
