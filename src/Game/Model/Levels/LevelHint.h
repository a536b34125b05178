#pragma once
// Chooses the pair a hint shows: two free tiles that solve together, preferring high layers,
// the ends of long rows and a few special kinds.
#include <array>
#include <optional>

namespace Tavorin::Tessaro::Game::Model::Tiles {
class PairTile;
class Tile;
}  // namespace Tavorin::Tessaro::Game::Model::Tiles

namespace Tavorin::Tessaro::Game::Model::Levels {

class Level;

class LevelHint {
public:
    explicit LevelHint(Level& level) : level_(level) {}

    // The best pair, higher-rated tile first, or nothing when no pair is free.
    std::optional<std::array<Tiles::PairTile*, 2>> GetBestSolvablePair() const;

private:
    int GetPairTileRating(const Tiles::PairTile& pairTile, bool hasAccessibleLockTile) const;
    int GetNeighborsCount(const Tiles::Tile& tile, int delta) const;

    Level& level_;
};

}  // namespace Tavorin::Tessaro::Game::Model::Levels
