#pragma once
// Fixes the two nearest tiles around where it lands that can take a fixer and carry no
// add-on yet.
#include "Game/Model/AddOns/FixerAddOn.h"
#include "Game/Model/Tiles/AddOnGivingBombTile.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {

class FixerBombTile : public AddOnGivingBombTile<FixerBombTile, AddOns::FixerAddOn> {
public:
    static inline const BombArea BOMB_AREA = {-1, -1, 3, 3, 2};

protected:
    BombArea GetArea() const override { return BOMB_AREA; }
};

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
