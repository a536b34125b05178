#pragma once
// Gives time add-ons to the five nearest tiles around where it lands that can take a clock
// and carry no add-on yet; their seconds are paid when the tiles are solved.
#include "Game/Model/AddOns/TimeAddOn.h"
#include "Game/Model/Tiles/AddOnGivingBombTile.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {

class TimeBombTile : public AddOnGivingBombTile<TimeBombTile, AddOns::TimeAddOn> {
public:
    static inline const BombArea BOMB_AREA = {-1, -1, 3, 3, 5};

protected:
    BombArea GetArea() const override { return BOMB_AREA; }
};

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
