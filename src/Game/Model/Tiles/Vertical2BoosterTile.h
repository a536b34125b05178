#pragma once
// The booster tile of the Vertical2 booster.
#include "Game/Model/Tiles/VerticalBoosterTile.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {

class Vertical2BoosterTile : public VerticalBoosterTile {};

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
