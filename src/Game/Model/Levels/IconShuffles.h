#pragma once
// The dealer's icon shuffles, which make a deal harder to read: random swaps of covered
// icons after every dealt try (fewer as the board empties, between the level's shuffle
// intervals) and the bottom shuffle, which swaps icons among the most deeply buried tiles.
// A swap that would stack an icon on itself is refused. Every draw goes through the shared
// generator, so a seed fixes the shuffles.
#include <unordered_map>
#include <vector>

namespace Tavorin::Tessaro::Game::Model::Tiles {
class Tile;
class IconTile;
}  // namespace Tavorin::Tessaro::Game::Model::Tiles

namespace Tavorin::Tessaro::Game::Model::Levels {

class Level;

class IconShuffles {
public:
    explicit IconShuffles(Level& level);

    // The remaining icon tiles whose icons a shuffle may move: not multi tiles, not without
    // an icon, not fixed by the level file; with `coveredOnly`, fully covered ones only.
    std::vector<Tiles::IconTile*> GetValidIconTiles(bool coveredOnly) const;
    void ShuffleIconsRandomly(bool coveredOnly);
    bool SwapIcons(Tiles::IconTile& tile1, Tiles::IconTile& tile2, bool allowTowers);
    bool IsIconAbove(const Tiles::IconTile& tile, int iconNumber) const;
    // How deeply the tile is buried: 0 on the top layer, 1 with nothing on it, plus one for
    // every tile stacked above.
    int CountTilesAbove(const Tiles::Tile& tile) const;
    void ShuffleBottom();

private:
    int CountTilesAbove(const Tiles::Tile& tile, std::unordered_map<const Tiles::Tile*, int>& memo) const;

    Level& level_;
};

}  // namespace Tavorin::Tessaro::Game::Model::Levels
