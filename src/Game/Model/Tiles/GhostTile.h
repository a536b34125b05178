#pragma once
// A see-through placeholder that bombs put on empty target cells while aiming: it neither
// covers nor blocks, but it holds its cells.
#include "Game/Model/Tiles/BlockingTile.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {

class GhostTile : public BlockingTile {
public:
    GhostTile() { SetOpaque(false); }
};

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
