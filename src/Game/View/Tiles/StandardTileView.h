#pragma once
// A plain icon tile.
#include "Game/View/Tiles/IconTileView.h"

namespace Tavorin::Tessaro::Game::View::Tiles {

class StandardTileView : public IconTileView {};

}  // namespace Tavorin::Tessaro::Game::View::Tiles
