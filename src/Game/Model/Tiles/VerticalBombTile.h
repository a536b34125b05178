#pragma once
// Clears a column: the line bomb turned upright, tried on the target tile's cell and one
// cell to its right.
#include <vector>

#include "Game/Model/Tiles/HorizontalBombTile.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {

class VerticalBombTile : public BombTile {
public:
    // Only the entry at index 3 is played.
    static inline const std::vector<BombArea> BOMB_AREAS = {
        {0, -1, 0.5f, 3, 2}, {0, -1, 0.5f, 3, 3}, {0, -2, 0.5f, 5, 4}, {0, -2, 0.5f, 5, 5}, {0, -3, 0.5f, 7, 6}};
    static inline const std::vector<BombOffset> AFFECTING_POSITIONS = {{0, 0}, {0.5f, 0}};

    const std::vector<BombOffset>& affectingPositions() const override { return AFFECTING_POSITIONS; }
    bool IsAffectedTile(int anchorX, int anchorY, const Tile& tile) const override {
        return HorizontalBombTile::IsLineAffectedTile(*this, anchorX, anchorY, tile);
    }

protected:
    BombArea GetArea() const override { return BOMB_AREAS[3]; }
    bool ValidGhostTilePosition(const BombTarget& bombTarget, int x, int) const override { return x == bombTarget.tileX; }
};

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
