#pragma once
// A booster tile: its booster's picture on a face of its own. The pair's solve arms the
// booster's bomb exactly once.
#include "Game/View/Tiles/TileView.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {
class BoosterTile;
}

namespace Tavorin::Tessaro::Game::View::Tiles {

class BoosterTileView : public TileView {
public:
    static constexpr float PAIR_SOLVE_DURATION = 0.7f;

    void PerformSolved(Tile* causer) override;
    Model::Tiles::BoosterTile* boosterTile() const;
    // The base presentation without the booster's bomb.
    void OriginalPerformSolved(Tile* causer) { PerformBaseSolved(causer); }
};

}  // namespace Tavorin::Tessaro::Game::View::Tiles
