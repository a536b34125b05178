#pragma once
// The second horizontal booster's bomb; it hits like the first.
#include "Game/Model/Tiles/HorizontalBombTile.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {

class Horizontal2BombTile : public HorizontalBombTile {};

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
