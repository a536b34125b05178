#pragma once
// The line and magnet bombs differ only in the tiles their targets hit, which their bomb
// tiles decide; each kind has its own controller so the bomb finds it by its class name.
#include "Game/Controller/Tiles/ExplodingBombTileController.h"

namespace Tavorin::Tessaro::Game::Controller::Tiles {

class HorizontalBombTileController : public ExplodingBombTileController {};
class Horizontal2BombTileController : public HorizontalBombTileController {};
class VerticalBombTileController : public ExplodingBombTileController {};
class Vertical2BombTileController : public VerticalBombTileController {};
class MagnetBombTileController : public ExplodingBombTileController {};

}  // namespace Tavorin::Tessaro::Game::Controller::Tiles
