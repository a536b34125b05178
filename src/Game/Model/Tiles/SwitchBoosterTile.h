#pragma once
// The booster tile of the Switch booster.
#include "Game/Model/Tiles/BoosterTile.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {

class SwitchBoosterTile : public BoosterTile {};

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
