#pragma once
// The booster tile of the Horizontal2 booster.
#include "Game/Model/Tiles/HorizontalBoosterTile.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {

class Horizontal2BoosterTile : public HorizontalBoosterTile {};

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
