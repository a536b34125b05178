#pragma once
// The booster tile of the Fixer booster.
#include "Game/Model/Tiles/BoosterTile.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {

class FixerBoosterTile : public BoosterTile {};

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
