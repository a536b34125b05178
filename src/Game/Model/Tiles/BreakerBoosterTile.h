#pragma once
// The booster tile of the Breaker booster.
#include "Game/Model/Tiles/BoosterTile.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {

class BreakerBoosterTile : public BoosterTile {};

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
