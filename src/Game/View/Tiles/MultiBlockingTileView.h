#pragma once
// A blocking tile worn down by moves: "Remaining1" to "Remaining6" while it would be free,
// "Blocked" while not, and "Solved" before it goes. The template holds only state children.
#include "Game/View/Tiles/TileView.h"

namespace Tavorin::Tessaro::Game::View::Tiles {

class MultiBlockingTileView : public TileView {
public:
    static constexpr float SOLVED_DESTROY_DELAY = 1;

    void Initialize(LevelView& levelView, Tile& tile) override;
    void PerformUpdate() override;
    // Shows the direct child of that name and hides every other.
    void ShowState(const std::string& state);
    std::string shownState() const;
    bool destroying() const { return destroying_; }

private:
    void UpdateState();

    bool destroying_ = false;
};

}  // namespace Tavorin::Tessaro::Game::View::Tiles
