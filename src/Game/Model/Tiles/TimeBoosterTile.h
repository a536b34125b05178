#pragma once
// The booster tile of the Time booster.
#include "Game/Model/Tiles/BoosterTile.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {

class TimeBoosterTile : public BoosterTile {};

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
