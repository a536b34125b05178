#pragma once
// A floor tile of layer 0. On the player's newest level each floor tile counts once as a
// revealed coin of the end reward, the first time it is fully visible.
#include "Game/View/Tiles/TileView.h"

namespace Tavorin::Tessaro::Game::View::Tiles {

class FloorTileView : public TileView {
public:
    static constexpr float REVEAL_ANIMATION_DURATION = 3;

    void Initialize(LevelView& levelView, Tile& tile) override;
    void PerformUpdate() override;
    bool giveCoinsOnReveal() const { return giveCoinsOnReveal_; }

protected:
    // Counts the reveal coin once the tile is first fully visible.
    void UpdateRevealCoins();

private:
    bool giveCoinsOnReveal_ = false;
};

}  // namespace Tavorin::Tessaro::Game::View::Tiles
