#pragma once
// Slips a new pair of standard tiles in beneath two tiles of a running level: each new tile
// takes a random place in the aligned stack under its tile, and the tiles from the top down
// to that place move one layer up.
#include <vector>

namespace Tavorin::Tessaro::Game::Model::Tiles {
class Tile;
}

namespace Tavorin::Tessaro::Game::Model::Levels {

class Level;

class LevelPairSpawner {
public:
    struct SpawnResult {
        std::vector<Tiles::Tile*> liftedTiles;  // top first
        Tiles::Tile* spawnedTile = nullptr;
    };

    explicit LevelPairSpawner(Level& level) : level_(&level) {}

    // One result per tile, tile1's first; both new tiles share the deal's least-used icon and a
    // partner id. None when the level deals no icons.
    std::vector<SpawnResult> SpawnPairBeneath(Tiles::Tile& tile1, Tiles::Tile& tile2);

private:
    SpawnResult SpawnTileBeneath(Tiles::Tile& tile, int iconNumber, int partnerId);

    // Numbers the tiles made in this run, so their names never repeat.
    static int spawnCounter_;
    Level* level_;
};

}  // namespace Tavorin::Tessaro::Game::Model::Levels
