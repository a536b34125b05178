#pragma once
// After a bomb, moves the floor tiles of the first goal that are still blocked to new places
// on the floor that nothing covers, or blocks a collected floor tile there again. New places
// lie within the cells the board spans, never beside it.
#include <vector>

namespace Tavorin::Tessaro::Game::Model::Tiles {
class FloorTile;
}

namespace Tavorin::Tessaro::Game::Model::Levels {

class Level;

class LevelFloorTilesSpawner {
public:
    explicit LevelFloorTilesSpawner(Level& level) : level_(&level) {}

    // One new place per old tile; an entry of newFloorTiles is null when none was found.
    void RespawnAll(std::vector<Tiles::FloorTile*>& oldFloorTiles, std::vector<Tiles::FloorTile*>& newFloorTiles);
    // A new floor tile at a free, uncovered place or a collected one blocked again; null when
    // there is neither.
    Tiles::FloorTile* SpawnOrReuseOne();

private:
    // Numbers the floor tiles made in this run, so their names never repeat.
    static int dynamicFloorTileCounter_;
    Level* level_;
};

}  // namespace Tavorin::Tessaro::Game::Model::Levels
