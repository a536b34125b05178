#pragma once
// Gives the five nearest icon tiles around where it lands the icon of the tile it lands
// on; tiles that already show that icon are passed over, the landing tile itself is not.
#include <vector>

#include "Game/Model/Tiles/BombTile.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {

class IconTile;

class SwitchBombTile : public BombTile {
public:
    // Only the entry at index 3 is played.
    static inline const std::vector<BombArea> BOMB_AREAS = {
        {-1, -1, 3, 3, 2}, {-1, -1, 3, 3, 3}, {-1, -1, 3, 3, 4}, {-1, -1, 3, 3, 5}, {-1, -1, 3, 3, 6}};

    bool IsAffectedTile(int anchorX, int anchorY, const Tile& tile) const override;
    // Every hit tile but the landing tile is replaced by a tile of its own kind and add-on
    // that shows the landing tile's icon; the partners they leave behind become single tiles.
    void Explode(BombExplosion& explosion) override;
    // The switched tile that takes `originalTile`'s place, with the anchor tile's icon.
    Tile& SwitchTile(const IconTile& anchorTile, Tile& originalTile, int partnerId);

protected:
    BombArea GetArea() const override { return BOMB_AREAS[3]; }
};

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
