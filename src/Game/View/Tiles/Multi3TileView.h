#pragma once
// A multi tile matched three times.
#include "Game/View/Tiles/MultiTileView.h"

namespace Tavorin::Tessaro::Game::View::Tiles {

class Multi3TileView : public MultiTileView {};

}  // namespace Tavorin::Tessaro::Game::View::Tiles
