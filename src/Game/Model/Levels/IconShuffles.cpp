/*
 * Moves icons between tiles that stay where they are, so the set of icons on the board is
 * unchanged. Both shuffles start from GetValidIconTiles and make their swaps through SwapIcons,
 * which asks IsIconAbove whether a swap is allowed. The random shuffle spaces its swaps evenly
 * over the list, while the bottom shuffle first rates tiles with CountTilesAbove and draws from
 * the end of the sorted list. The level's tile counts and shuffle settings are read at the time of
 * each call.
 */
#include "Game/Model/Levels/IconShuffles.h"

#include <algorithm>
#include <string>

#include "Engine/Services/Services.h"
#include "Game/Model/Levels/Layer.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Levels/LevelInitializer.h"
#include "Game/Model/Tiles/IconTile.h"
#include "Game/Model/Tiles/MultiTile.h"
#include "Game/Model/Tiles/TileKind.h"
#include "Game/Model/Tiles/TileWithRating.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Game::Model::Levels {

using Tiles::IconTile;
using Tiles::Tile;

namespace {

// The shuffles are the dealer's steps, and their lines carry its tag.
const Shared::Model::Log& log() { return Shared::Model::Log::Of<LevelInitializer>(); }

Engine::Random& random() { return Engine::Services::SharedRandom(); }

}  // namespace

IconShuffles::IconShuffles(Level& level) : level_(level) {}

std::vector<IconTile*> IconShuffles::GetValidIconTiles(bool coveredOnly) const {
    std::vector<IconTile*> result;
    for (auto* tile : Tiles::OfKind<IconTile>(level_.remainingTiles())) {
        if (Tiles::TileIs<Tiles::MultiTile>(*tile) || tile->iconNumber == -1 || tile->fixedIconNumber) continue;
        if (coveredOnly && !tile->isFullyCovered()) continue;
        result.push_back(tile);
    }
    return result;
}

// Looks at the four cells over the tile on the next layer only, so the same icon two layers up
// does not count. A tile on no layer or on the top one has nothing above it.
bool IconShuffles::IsIconAbove(const IconTile& tile, int iconNumber) const {
    const Layer* next = tile.layer() ? tile.layer()->GetNext() : nullptr;
    if (!next) return false;
    for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
            const auto* above = Tiles::TileAs<const IconTile>(next->GetTileAtPosition(tile.x() + dx, tile.y() + dy));
            if (above && above->iconNumber == iconNumber) return true;
        }
    }
    return false;
}

bool IconShuffles::SwapIcons(IconTile& tile1, IconTile& tile2, bool allowTowers) {
    // Each tile is tested against the icon it would receive, before anything moves. Two tiles
    // lying directly on one another are therefore refused too, as the upper one still shows the
    // icon the lower would get.
    if (!allowTowers && (IsIconAbove(tile1, tile2.iconNumber) || IsIconAbove(tile2, tile1.iconNumber))) return false;
    std::swap(tile1.iconNumber, tile2.iconNumber);
    tile1.partnerId = -1;
    tile2.partnerId = -1;
    return true;
}

void IconShuffles::ShuffleIconsRandomly(bool coveredOnly) {
    const int start = level_.iconShuffleIntervalStart;
    const int end = level_.iconShuffleIntervalEnd;
    const int initial = level_.initialRemainingTilesCount;
    const auto remaining = static_cast<long long>(level_.remainingTiles().size());
    // Slides from the start interval on a full board to the end interval on an empty one: with
    // start 4, end 10 and 50 of 100 tiles left, 10 + (-6 * 50 / 100) = 7. A zero initial count
    // would divide by zero, so it takes the end value.
    const int interval = initial == 0 ? end : static_cast<int>(end + (static_cast<long long>(start) - end) * remaining / initial);
    log().Debug("shuffleInterval = " + std::to_string(interval));

    const auto tiles = GetValidIconTiles(coveredOnly);
    const auto count = static_cast<int>(tiles.size());
    // One swap per interval of tiles: 30 tiles at interval 7 give 4 swaps, anchored at 0, 7, 14
    // and 21, so an anchor stays below count. An interval of zero or less means no swaps.
    const int swaps = interval > 0 ? count / interval : 0;
    // A lone tile has no partner to swap with.
    if (swaps <= 0 || count < 2) return;

    constexpr int MAX_REFUSALS = 11;
    for (int i = 0; i < swaps; ++i) {
        const int anchor = interval * i;
        for (int refusal = 1;; ++refusal) {
            // Uniform over the other indices, without drawing the anchor's own.
            int partner = random().Range(0, count - 1);
            // With 5 tiles and anchor 2 the draw is 0 to 3, and 2 and 3 become 3 and 4. This
            // relies on Range leaving out its upper bound.
            if (partner >= anchor) ++partner;
            if (SwapIcons(*tiles[static_cast<std::size_t>(anchor)], *tiles[static_cast<std::size_t>(partner)], false)) break;
            log().Debug("Not switching icon at shuffledCount " + std::to_string(i) + " try " + std::to_string(refusal));
            if (refusal == MAX_REFUSALS) {
                log().Debug("Cannot switch at shuffledCount " + std::to_string(i) + " - skipping");
                break;
            }
        }
    }
}

int IconShuffles::CountTilesAbove(const Tile& tile) const {
    std::unordered_map<const Tile*, int> memo;
    return CountTilesAbove(tile, memo);
}

// The result follows the tallest chain above, not the sum of all branches. Each call goes one
// layer up, so the recursion ends at the top layer. The memo holds only while no tile moves or is
// removed.
int IconShuffles::CountTilesAbove(const Tile& tile, std::unordered_map<const Tile*, int>& memo) const {
    // Half-offset stacks share tiles between branches; without the memo a deep pyramid
    // would be walked once per path, which grows exponentially with its height.
    if (const auto found = memo.find(&tile); found != memo.end()) return found->second;
    const Layer* next = tile.layer() ? tile.layer()->GetNext() : nullptr;
    int result = 0;
    if (next) {
        result = 1;
        // One tile above can cover several of the four cells; it is followed only once.
        const Tile* seen[4] = {};
        int seenCount = 0;
        for (int dy = 0; dy < 2; ++dy) {
            for (int dx = 0; dx < 2; ++dx) {
                const Tile* above = next->GetTileAtPosition(tile.x() + dx, tile.y() + dy);
                if (!above || std::find(seen, seen + seenCount, above) != seen + seenCount) continue;
                seen[seenCount++] = above;
                result = std::max(result, 1 + CountTilesAbove(*above, memo));
            }
        }
    }
    memo.emplace(&tile, result);
    return result;
}

void IconShuffles::ShuffleBottom() {
    // Only tiles whose icons the re-deal is free to move: swapping a multi tile's icon with
    // a one-solve tile's would leave two icons with an odd number of solves, and a fixed
    // icon is the level author's.
    std::unordered_map<const Tile*, int> memo;
    std::vector<Tiles::TileWithRating> rated;
    for (IconTile* tile : GetValidIconTiles(false)) rated.push_back({tile, CountTilesAbove(*tile, memo)});
    // Stable, so equally rated tiles keep their order and the same draws pick the same tiles.
    std::stable_sort(rated.begin(), rated.end(),
                     [](const auto& a, const auto& b) { return Tiles::TileWithRating::Compare(a, b) < 0; });

    for (int round = 0; round < level_.bottomShuffleCount; ++round) {
        const auto n = static_cast<int>(rated.size());
        if (n < 2) {
            log().Warning("Not enougth tiles to shuffle at bottom?!?");
            return;
        }
        // Both draws cover the last ten entries: with 30 tiles the first is from 20 to 29, and the
        // second, with 29 left, from 19 to 28.
        const int firstIndex = random().Range(std::max(0, n - 10), n);
        const Tiles::TileWithRating first = rated[static_cast<std::size_t>(firstIndex)];
        rated.erase(rated.begin() + firstIndex);
        const int secondIndex = random().Range(std::max(0, n - 11), n - 1);
        const Tiles::TileWithRating second = rated[static_cast<std::size_t>(secondIndex)];
        // Both tiles leave the list even if the swap is then refused, so a tile takes part in one
        // round at most and a refusal uses up its round.
        rated.erase(rated.begin() + secondIndex);

        auto& firstTile = static_cast<IconTile&>(*first.tile);
        auto& secondTile = static_cast<IconTile&>(*second.tile);
        if (SwapIcons(firstTile, secondTile, false)) {
            log().Debug("ShuffleBottom swapped " + firstTile.ToString() + " rating=" + std::to_string(first.rating) + " and " +
                        secondTile.ToString() + " rating=" + std::to_string(second.rating));
        } else {
            log().Debug("ShuffleBottom didn't swap " + firstTile.ToString() + " and " + secondTile.ToString());
        }
    }
}

}  // namespace Tavorin::Tessaro::Game::Model::Levels
