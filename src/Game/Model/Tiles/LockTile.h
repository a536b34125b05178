#pragma once
// A blocking tile opened only by keys: each arriving key is one hit.
#include "Game/Model/Tiles/BlockingTile.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {

class LockTile : public BlockingTile {
public:
    static constexpr int MAX_REMAINING = 8;
    int queuedSolvesCount = 0;  // keys on their way

    LockTile() { requiredSolveCount = MAX_REMAINING; }
    bool canReceiveKeys() const { return originalIsAccessible && requiredSolveCount - queuedSolvesCount > 0; }
};

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
