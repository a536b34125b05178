#pragma once
// A tile the player never frees or matches (lock, multi-blocking, single, ghost). The free
// rule still runs so that the kinds' own rules can ask whether it would be free.
#include "Game/Model/Tiles/Tile.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {

class BlockingTile : public Tile {
public:
    bool originalIsAccessible = false;  // the free rule's result before forcing it unfree

    bool WillSolve(const Tile&) const override { return false; }
    void ComputeIsAccessible() override;
};

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
