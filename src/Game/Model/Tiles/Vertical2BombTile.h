#pragma once
// The second vertical booster's bomb; it hits like the first.
#include "Game/Model/Tiles/VerticalBombTile.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {

class Vertical2BombTile : public VerticalBombTile {};

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
