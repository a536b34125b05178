/*
 * Picks the best pair among the accessible pair tiles by rating them. GetBestSolvablePair groups
 * the tiles by pair id, rates the members of groups of two or more with GetPairTileRating and
 * keeps the pair with the highest sum. A rating grows with the layer and with the chain of
 * neighbours on both sides, which GetNeighborsCount walks, and then shifts for special tiles and
 * add-ons.
 */
#include "Game/Model/Levels/LevelHint.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "Game/Model/AddOns/MoveAddOn.h"
#include "Game/Model/AddOns/ViralAddOn.h"
#include "Game/Model/Levels/Layer.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Tiles/KeyTile.h"
#include "Game/Model/Tiles/LockTile.h"
#include "Game/Model/Tiles/MovesChangerTile.h"
#include "Game/Model/Tiles/TileKind.h"
#include "Game/Model/Tiles/ViralSpawnTile.h"

namespace Tavorin::Tessaro::Game::Model::Levels {

int LevelHint::GetNeighborsCount(const Tiles::Tile& tile, int delta) const {
    // Chains are short; the walk stops at the matrix edge, where no tile can stand.
    int count = 0;
    // With delta -1 a tile at x 4 looks at x 3, with delta 3 at x 7, first in its own row and then
    // at y + 1. The tile found is the next starting point.
    const Tiles::Tile* current = &tile;
    const auto* layer = tile.layer();
    while (layer) {
        const Tiles::Tile* neighbour = layer->GetTileAtPosition(current->x() + delta, current->y());
        if (!neighbour) neighbour = layer->GetTileAtPosition(current->x() + delta, current->y() + 1);
        // Meeting the current tile again would keep the walk going for ever.
        if (!neighbour || neighbour == current) break;
        ++count;
        current = neighbour;
    }
    return count;
}

int LevelHint::GetPairTileRating(const Tiles::PairTile& pairTile, bool hasAccessibleLockTile) const {
    int rating = (pairTile.layer() ? pairTile.layer()->index : 0) + GetNeighborsCount(pairTile, -1) +
                 GetNeighborsCount(pairTile, 3);
    // A plain tile on layer 2 with one neighbour on one side and two on the other rates 5; as a
    // key it rates 15 with an accessible lock and -5 without.
    if (Tiles::TileAs<const Tiles::KeyTile>(&pairTile)) {
        rating += hasAccessibleLockTile ? 10 : -10;
    } else if (Tiles::TileAs<const Tiles::ViralSpawnTile>(&pairTile)) {
        rating += 10;
    } else if (const auto* changer = Tiles::TileAs<const Tiles::MovesChangerTile>(&pairTile)) {
        rating += 10 * changer->movesModifier;
    }
    if (Tiles::TileAs<const AddOns::ViralAddOn>(pairTile.addOn())) rating += 5;
    if (Tiles::TileAs<const AddOns::MoveAddOn>(pairTile.addOn())) rating += 10;
    return rating;
}

std::optional<std::array<Tiles::PairTile*, 2>> LevelHint::GetBestSolvablePair() const {
    // The map sorts by id, so this list keeps the order in which ids first appear; that order
    // settles ties between pairs.
    std::vector<std::string> order;
    std::map<std::string, std::vector<Tiles::PairTile*>> groups;
    for (auto* tile : level_.accessiblePairTiles()) {
        auto [it, inserted] = groups.try_emplace(tile->pairId());
        if (inserted) order.push_back(it->first);
        it->second.push_back(tile);
    }
    bool hasAccessibleLockTile = false;
    for (const auto* tile : level_.remainingTiles()) {
        const auto* lock = Tiles::TileAs<const Tiles::LockTile>(tile);
        if (lock && lock->originalIsAccessible) hasAccessibleLockTile = true;
    }
    std::optional<std::array<Tiles::PairTile*, 2>> best;
    int bestScore = 0;
    for (const auto& pairId : order) {
        const auto& members = groups[pairId];
        if (members.size() < 2) continue;
        struct Rated {
            Tiles::PairTile* tile;
            int rating;
        };
        std::vector<Rated> rated;
        for (auto* tile : members) rated.push_back({tile, GetPairTileRating(*tile, hasAccessibleLockTile)});
        // Highest first; equal ratings keep list order, so the first top-rated tile leads.
        std::stable_sort(rated.begin(), rated.end(), [](const Rated& a, const Rated& b) { return a.rating > b.rating; });
        // Ratings 3, 9 and 5 are sorted to 9, 5, 3 and score 14.
        const int score = rated[0].rating + rated[1].rating;
        // The first pair is taken whatever its score, so a sum of -10 can still be the answer; a
        // later pair must score higher to replace it.
        if (!best || score > bestScore) {
            best = std::array<Tiles::PairTile*, 2>{rated[0].tile, rated[1].tile};
            bestScore = score;
        }
    }
    return best;
}

}  // namespace Tavorin::Tessaro::Game::Model::Levels
