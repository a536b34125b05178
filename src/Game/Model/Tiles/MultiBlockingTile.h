#pragma once
// A blocking tile worn down by moves while it would be free: by every single-tile removal
// and by matched pairs whose selected tile shows a low icon.
#include "Game/Model/Tiles/BlockingTile.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {

class MultiBlockingTile : public BlockingTile {
public:
    static constexpr int MAX_REMAINING = 6;
    // Matched pairs hit the tile when the selected tile's icon is at most this.
    static constexpr int MAX_HITTING_ICON_NUMBER = 6;

    MultiBlockingTile() { requiredSolveCount = MAX_REMAINING; }
    void OnMove(Levels::MoveReason moveReason) override;
};

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
