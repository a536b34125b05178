#pragma once
// A tile without a partner: it clears itself once it is free, counting solved neighbours as
// gone. The level file and the deal create it; its peers and switch-back are built on this.
#include "Game/Model/Tiles/BlockingTile.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {

class SingleTile : public BlockingTile {
public:
    int counter = -1;              // matched pairs left before peers switch back; -1 = none
    SingleTile* peer = nullptr;
    bool switchedBack = false;
    bool hasCounter = false;       // may take a peer

    // A solved single tile stays on the board until its controller removes it.
    bool removeOnSolve() const override { return false; }
    // Free for itself: nothing lies on it and a side is open, where neighbours that are
    // already solved (but still on the board) count as gone.
    bool isAccessibleIgnoringSolvedTiles() const;
};

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
