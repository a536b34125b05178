#pragma once
// Depths in the level view's space at which effect animations are placed. Tile views lie
// between z -1 and about -(layers + 2), so all of these are drawn over the board.
namespace Tavorin::Tessaro::Game::View::Tiles {

struct ZIndexes {
    static constexpr float KEY_TILE_HINT_ANIMATION = -80;
    static constexpr float BOMB_ACTIVATION_ANIMATION = -80;
    static constexpr float MAGNET_BOMB_TILE_PULL_ANIMATION = -90;
    static constexpr float BOOSTER_TILE_SOLVE_ANIMATION = -90;
    static constexpr float FLOOR_TILE_SOLVE_ANIMATION = -90;
    static constexpr float UNSOLVABLE_SPAWNER_ANIMATION = -90;
    static constexpr float BOMB_EXPLODE_ANIMATION = -100;
    // The coins of the win sequence.
    static constexpr float END_ANIMATION = -110;
};

}  // namespace Tavorin::Tessaro::Game::View::Tiles
