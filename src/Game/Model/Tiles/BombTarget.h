#pragma once
// One possible landing of one bomb: the tile it is aimed at, the cell its area is measured
// from, the tiles it would hit (nearest first), the ghosts that fill missing places while it
// is shown, and how good it is.
#include <vector>

#include "Game/Model/Tiles/BombArea.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {

class BombTile;
class Tile;

struct BombTarget {
    BombTile* bombTile = nullptr;
    int tileX = 0;
    int tileY = 0;
    int anchorX = 0;
    int anchorY = 0;
    std::vector<Tile*> affectedTiles;
    std::vector<Tile*> ghostTiles;
    std::vector<int> affectedCounts;  // hits per affected tile, for kinds that hit a tile more than once
    BombArea area;
    long long rating = 0;
    bool isAffecting = false;

    // All in cells, each truncated towards zero.
    int missingAffectedTilesCount() const { return area.count - static_cast<int>(affectedTiles.size()); }
    int areaX() const { return static_cast<int>(2 * area.x); }
    int areaY() const { return static_cast<int>(2 * area.y); }
    // One past the area's right and bottom edges (not its width and height).
    int areaWidth() const { return static_cast<int>(2 * (area.x + area.width)); }
    int areaHeight() const { return static_cast<int>(2 * (area.y + area.height)); }
};

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
