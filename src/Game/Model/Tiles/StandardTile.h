#pragma once
// The plain icon tile.
#include "Game/Model/Tiles/IconTile.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {

class StandardTile : public IconTile {};

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
