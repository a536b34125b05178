#pragma once
// A blocking tile worn down by moves: "Remaining1" to "Remaining6" while it would be free,
// "Blocked" while not, and "Solved" before it goes. The template holds only state children.
#include "Game/View/Tiles/TileView.h"

namespace Tavorin::Tessaro::Game::View::Tiles {

class MultiBlockingTileView : public TileView {
public:
    // The states are the tile's direct children: REMAINING followed by the count (each with its
    // COUNT badge and STONE), BLOCKED with its STONE, and SOLVED.
    struct Parts {
        static constexpr const char* REMAINING = "Remaining";
        static constexpr const char* BLOCKED = "Blocked";
        static constexpr const char* SOLVED = "Solved";
        static constexpr const char* COUNT = "Count";
        static constexpr const char* STONE = "Stone";
    };
    static constexpr float SOLVED_DESTROY_DELAY = 1;

    void Initialize(LevelView& levelView, Tile& tile) override;
    void PerformUpdate() override;
    // Shows the direct child of that name and hides every other.
    void ShowState(const std::string& state);
    std::string shownState() const;
    bool destroying() const { return destroying_; }

protected:
    // Checks that every state the tile can show is there.
    void Awake() override;

private:
    void UpdateState();

    bool destroying_ = false;
};

}  // namespace Tavorin::Tessaro::Game::View::Tiles
