#pragma once
// The booster tile of the Rain booster.
#include "Game/Model/Tiles/BoosterTile.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {

class RainBoosterTile : public BoosterTile {};

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
