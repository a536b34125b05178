#pragma once
// A tile without a partner: it clears itself once it is free, counting solved neighbours as
// gone. Single tiles with a counter pair up as peers; when a peer pair waits three matched
// pairs with neither free, both give way: the tile that was replaced returns, and the peer
// becomes a new partner for it.
#include "Game/Model/Tiles/BlockingTile.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {

class SingleTile : public BlockingTile {
public:
    static constexpr int PEER_COUNTER = 3;

    int counter = -1;              // matched pairs left before peers switch back; -1 = none
    SingleTile* peer = nullptr;
    bool switchedBack = false;
    bool hasCounter = false;       // may take a peer

    // A solved single tile stays on the board until its controller removes it.
    bool removeOnSolve() const override { return false; }
    // Free for itself: nothing lies on it and a side is open, where neighbours that are
    // already solved (but still on the board) count as gone.
    bool isAccessibleIgnoringSolvedTiles() const;

    void InitializePeer();
    bool IsValidPeerCandidate(const SingleTile& candidate) const;
    void PutBackOriginalTile();

    void SolveSpecial(Tile* causer) override;
    void OnMove(Levels::MoveReason moveReason) override;
};

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
