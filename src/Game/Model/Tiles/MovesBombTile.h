#pragma once
// Hides moves icons in the five nearest tiles around where it lands that can carry one;
// tiles that already hold a moves icon, or hide under fog, are passed over. An infection
// on a hit tile gives way to the icon.
#include <vector>

#include "Game/Model/Tiles/BombTile.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {

class MovesBombTile : public BombTile {
public:
    // Only the entry at index 4 is played.
    static inline const std::vector<BombArea> BOMB_AREAS = {
        {0, 0, 1, 1, 1}, {-1, -1, 3, 3, 2}, {-1, -1, 3, 3, 3}, {-1, -1, 3, 3, 4}, {-1, -1, 3, 3, 5}};

    // Only standard and moves changer tiles carry a moves icon.
    bool IsAffectedTile(int anchorX, int anchorY, const Tile& tile) const override;
    // Every hit tile gets a move add-on, paid when the tile is solved; a tile that still
    // carries another add-on once its infection is gone keeps it and gets nothing.
    void Explode(BombExplosion& explosion) override;
    // One hit tile's share: false when it already carried another add-on (warned).
    bool HideMovesIcon(Tile& tile) const;

protected:
    BombArea GetArea() const override { return BOMB_AREAS[4]; }
};

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
