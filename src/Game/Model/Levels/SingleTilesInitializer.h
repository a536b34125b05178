#pragma once
// Decides which tiles become single tiles during play (tiles whose partner a bomb took, or
// pairs a fixer gives up on) and builds a replacer for each; the activation runs them.
#include <set>
#include <vector>

#include "Game/Model/Tiles/TileReplacer.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {
class PairTile;
}

namespace Tavorin::Tessaro::Game::Model::Levels {

class Level;

class SingleTilesInitializer {
public:
    static constexpr int LAST_LEVEL_WITHOUT_COUNTERS = 46;

    SingleTilesInitializer(Level& level, const std::vector<Tiles::Tile*>& lowPrioTiles);

    // Replacers that leave every pair group of the remaining tiles able to pair off: the
    // multi tile that needs more solves than all its partners give, and the group's odd tile.
    std::vector<Tiles::TileReplacer> SpawnSingleTiles();
    std::vector<Tiles::TileReplacer> SpawnSingleTiles(const std::vector<Tiles::Tile*>& tilesToReplace);
    // Up to `count` (even) replacers, taken as whole pairs of equal icons.
    std::vector<Tiles::TileReplacer> SpawnRandomSingleTiles(int count, const std::vector<Tiles::Tile*>& excludedTiles);

    // Higher is a better single-tile candidate; -1 for tiles that should stay as they are.
    int GetTileRating(const Tiles::PairTile& pairTile, bool disableInstantSolve) const;
    Tiles::Tile* GetTileWithoutPartnerDeep(std::vector<Tiles::PairTile*> group) const;
    Tiles::TileReplacer GetTileReplacer(Tiles::Tile& tile) const;

private:
    // The tile of a pair group that must become a single tile before the rest can be paired
    // off, or null when they already can.
    Tiles::PairTile* GetLeftover(const std::vector<Tiles::PairTile*>& group) const;
    // Solve count descending, then rating ascending, keeping the given order among equals.
    void OrderCandidates(std::vector<Tiles::PairTile*>& group, bool disableInstantSolve) const;

    Level* level_;
    std::set<const Tiles::Tile*> lowPrioTiles_;
};

}  // namespace Tavorin::Tessaro::Game::Model::Levels
