#pragma once
// A pair tile that, while free, counts down matched pairs and then infects nearby plain
// tiles. This holds its state; the spreading is built on it.
#include "Game/Model/Tiles/PairTile.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {

class ViralSpawnTile : public PairTile {
public:
    static constexpr int MAX_COUNTER = 3;
    int counter = 0;           // matched pairs left before the next spawn
    bool spawnPaused = false;  // the next matched pair only unpauses

    // Pairs only with a tile of exactly its own class.
    bool WillSolve(const Tile& tile) const override { return typeid(tile) == typeid(*this); }
};

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
