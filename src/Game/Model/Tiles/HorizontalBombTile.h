#pragma once
// Clears a row: the five nearest hittable tiles within two and a half tiles either side,
// tried on the target tile's cell and one cell below it. Besides the usual tiles it breaks
// fog and viral add-ons and hits locks that still need keys.
#include <vector>

#include "Game/Model/Tiles/BombTile.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {

class HorizontalBombTile : public BombTile {
public:
    // Only the entry at index 3 is played; the others are the smaller and larger sizes.
    static inline const std::vector<BombArea> BOMB_AREAS = {
        {-1, 0, 3, 0.5f, 2}, {-1, 0, 3, 0.5f, 3}, {-2, 0, 5, 0.5f, 4}, {-2, 0, 5, 0.5f, 5}, {-3, 0, 7, 0.5f, 6}};
    static inline const std::vector<BombOffset> AFFECTING_POSITIONS = {{0, 0}, {0, 0.5f}};

    const std::vector<BombOffset>& affectingPositions() const override { return AFFECTING_POSITIONS; }
    bool IsAffectedTile(int anchorX, int anchorY, const Tile& tile) const override;
    // The line rule, shared with the vertical kinds.
    static bool IsLineAffectedTile(const BombTile& bomb, int anchorX, int anchorY, const Tile& tile);

protected:
    BombArea GetArea() const override { return BOMB_AREAS[3]; }
    bool ValidGhostTilePosition(const BombTarget& bombTarget, int, int y) const override { return y == bombTarget.tileY; }
};

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
