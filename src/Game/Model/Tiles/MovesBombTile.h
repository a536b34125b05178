#pragma once
// Gives moves add-ons to the five nearest tiles around where it lands; tiles that already
// carry a moves add-on, or hide under fog, are passed over.
#include <vector>

#include "Game/Model/AddOns/FogAddOn.h"
#include "Game/Model/AddOns/MoveAddOn.h"
#include "Game/Model/Tiles/BombTile.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {

class MovesBombTile : public BombTile {
public:
    // Only the entry at index 4 is played.
    static inline const std::vector<BombArea> BOMB_AREAS = {
        {0, 0, 1, 1, 1}, {-1, -1, 3, 3, 2}, {-1, -1, 3, 3, 3}, {-1, -1, 3, 3, 4}, {-1, -1, 3, 3, 5}};

    bool IsAffectedTile(int anchorX, int anchorY, const Tile& tile) const override {
        return BombTile::IsAffectedTile(anchorX, anchorY, tile) && !dynamic_cast<const AddOns::MoveAddOn*>(tile.addOn()) &&
               !dynamic_cast<const AddOns::FogAddOn*>(tile.addOn());
    }

protected:
    BombArea GetArea() const override { return BOMB_AREAS[4]; }
};

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
