#pragma once
// Turns a pair of plain standard tiles into the booster tiles of the level's booster, at most
// as many pairs per level as the player's booster level allows. The booster pair controller
// applies the replacements it hands back.
#include <vector>

#include "Game/Model/Tiles/TileReplacer.h"

namespace Tavorin::Tessaro::Game::Model::Boosters {
class Booster;
}

namespace Tavorin::Tessaro::Game::Model::Levels {

class Level;

class BoosterTilesSpawner {
public:
    explicit BoosterTilesSpawner(Level& level) : level_(&level) {}

    int spawnedCount = 0;  // booster pairs made in this level

    // Empty when nothing is spawned. `targetTiles` null lets the spawner choose the pair;
    // otherwise its two tiles are used as they are.
    std::vector<Tiles::TileReplacer> Spawn(const Boosters::Booster* booster, const std::vector<Tiles::Tile*>* targetTiles = nullptr);

private:
    // The best-rated pair of same-icon standard tiles without add-ons, or empty.
    std::vector<Tiles::Tile*> ChooseTargets() const;

    Level* level_;
};

}  // namespace Tavorin::Tessaro::Game::Model::Levels
