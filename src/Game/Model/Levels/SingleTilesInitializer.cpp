#include "Game/Model/Levels/SingleTilesInitializer.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "Game/Model/AddOns/AddOnCopy.h"
#include "Game/Model/AddOns/FogAddOn.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Tiles/IconTile.h"
#include "Game/Model/Tiles/KeyTile.h"
#include "Game/Model/Tiles/MovesChangerTile.h"
#include "Game/Model/Tiles/PairWithRating.h"
#include "Game/Model/Tiles/SingleTile.h"
#include "Game/Model/Tiles/TileKind.h"
#include "Shared/Model/ListUtil.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
namespace {

const Shared::Model::Log& log() { return Shared::Model::Log::Of<SingleTilesInitializer>(); }

// Groups in the order of their first member; members keep the list's order.
std::vector<std::vector<Tiles::PairTile*>> GroupByPairId(const std::vector<Tiles::PairTile*>& tiles) {
    std::vector<std::vector<Tiles::PairTile*>> groups;
    std::map<std::string, std::size_t> indexOf;
    for (auto* tile : tiles) {
        const auto [it, added] = indexOf.try_emplace(tile->pairId(), groups.size());
        if (added) groups.emplace_back();
        groups[it->second].push_back(tile);
    }
    return groups;
}

// How many of the group's solves, all but the two skipped, find no partner in the group: what
// the tile needing most lacks from all the others, else one for an odd number of solves.
int UnpairedSolves(const std::vector<Tiles::PairTile*>& group, std::size_t skipA = SIZE_MAX, std::size_t skipB = SIZE_MAX) {
    int solves = 0;
    int most = 0;
    for (std::size_t i = 0; i < group.size(); ++i) {
        if (i == skipA || i == skipB) continue;
        solves += group[i]->requiredSolveCount;
        most = std::max(most, group[i]->requiredSolveCount);
    }
    return most > solves - most ? most - (solves - most) : solves % 2;
}

}  // namespace

SingleTilesInitializer::SingleTilesInitializer(Level& level, const std::vector<Tiles::Tile*>& lowPrioTiles)
    : level_(&level), lowPrioTiles_(lowPrioTiles.begin(), lowPrioTiles.end()) {}

int SingleTilesInitializer::GetTileRating(const Tiles::PairTile& tile, bool disableInstantSolve) const {
    if (lowPrioTiles_.contains(&tile) || Tiles::TileAs<const Tiles::KeyTile>(&tile)) return -1;
    if (const auto* changer = Tiles::TileAs<const Tiles::MovesChangerTile>(&tile); changer && changer->movesModifier < 0) return -1;
    const bool blocked = tile.isBlockedLeft() && tile.isBlockedRight();
    const bool visible = tile.isFullyVisible();
    const bool parity = disableInstantSolve || ((tile.x() / 2) + (tile.y() / 2)) % 2 != 0;
    if (visible) return blocked ? 3 : (parity ? 0 : 2);
    if (parity) return blocked ? 2 : 1;
    return blocked ? 1 : 0;
}

void SingleTilesInitializer::OrderCandidates(std::vector<Tiles::PairTile*>& group, bool disableInstantSolve) const {
    std::stable_sort(group.begin(), group.end(), [&](const Tiles::PairTile* a, const Tiles::PairTile* b) {
        if (a->requiredSolveCount != b->requiredSolveCount) return a->requiredSolveCount > b->requiredSolveCount;
        return GetTileRating(*a, disableInstantSolve) < GetTileRating(*b, disableInstantSolve);
    });
}

Tiles::Tile* SingleTilesInitializer::GetTileWithoutPartnerDeep(std::vector<Tiles::PairTile*> group) const {
    OrderCandidates(group, false);
    int open = 0;
    Tiles::Tile* current = nullptr;
    for (auto* tile : group) {
        const int count = tile->requiredSolveCount;
        open = open == 0 ? count : (count <= open ? open - count : count - open);
        current = tile;
    }
    if (open < 1) return nullptr;
    log().Debug(Shared::Model::ListUtil::ToString(group));
    return current;
}

Tiles::TileReplacer SingleTilesInitializer::GetTileReplacer(Tiles::Tile& tile) const {
    auto* single = level_->Adopt(std::make_unique<Tiles::SingleTile>());
    single->originalTile = &tile;
    single->hasCounter = level_->number > LAST_LEVEL_WITHOUT_COUNTERS;
    // The fog stays over the place; any other add-on goes with the tile it covered.
    if (const auto* fog = Tiles::TileAs<const AddOns::FogAddOn>(tile.addOn()); fog && AddOns::CopyToIfAccepted(*fog, *single)) {
        log().Debug("Added FogAddOn to SingleTile");
    }
    return Tiles::TileReplacer(&tile, single);
}

std::vector<Tiles::TileReplacer> SingleTilesInitializer::SpawnSingleTiles() {
    std::vector<Tiles::PairTile*> pairTiles;
    for (auto* tile : std::vector<Tiles::Tile*>(level_->remainingTiles()))
        if (auto* pair = Tiles::TileAs<Tiles::PairTile>(tile)) pairTiles.push_back(pair);
    Shared::Model::ListUtil::Shuffle(pairTiles);
    std::vector<Tiles::TileReplacer> replacers;
    for (auto& group : GroupByPairId(pairTiles)) {
        // One leftover is not always enough: a multi tile whose partners a bomb took can
        // need more solves than the rest of its group gives, and would wait for ever.
        while (auto* leftover = GetLeftover(group)) {
            log().Debug("=> Single tile: " + leftover->ToString());
            replacers.push_back(GetTileReplacer(*leftover));
            group.erase(std::find(group.begin(), group.end(), leftover));
        }
    }
    return replacers;
}

Tiles::PairTile* SingleTilesInitializer::GetLeftover(const std::vector<Tiles::PairTile*>& group) const {
    if (group.empty()) return nullptr;
    auto* heaviest = *std::max_element(group.begin(), group.end(), [](const Tiles::PairTile* a, const Tiles::PairTile* b) {
        return a->requiredSolveCount < b->requiredSolveCount;
    });
    int othersSolves = 0;
    for (const auto* tile : group)
        if (tile != heaviest) othersSolves += tile->requiredSolveCount;
    // Only the tile that outweighs all its partners together can free the rest.
    if (heaviest->requiredSolveCount > othersSolves) return heaviest;
    return Tiles::TileAs<Tiles::PairTile>(GetTileWithoutPartnerDeep(group));
}

std::vector<Tiles::TileReplacer> SingleTilesInitializer::SpawnSingleTiles(const std::vector<Tiles::Tile*>& tilesToReplace) {
    std::vector<Tiles::TileReplacer> replacers;
    for (auto* tile : tilesToReplace) replacers.push_back(GetTileReplacer(*tile));
    return replacers;
}

std::vector<Tiles::TileReplacer> SingleTilesInitializer::SpawnRandomSingleTiles(int count, const std::vector<Tiles::Tile*>& excludedTiles) {
    if (count % 2 != 0) throw std::invalid_argument("count must be even!");
    if (count == 0) return {};
    std::vector<Tiles::PairTile*> iconTiles;
    for (auto* tile : std::vector<Tiles::Tile*>(level_->remainingTiles())) {
        auto* icon = Tiles::TileAs<Tiles::IconTile>(tile);
        if (icon && std::find(excludedTiles.begin(), excludedTiles.end(), tile) == excludedTiles.end()) iconTiles.push_back(icon);
    }
    Shared::Model::ListUtil::Shuffle(iconTiles);
    std::vector<Tiles::PairWithRating> pairs;
    for (auto& group : GroupByPairId(iconTiles)) {
        OrderCandidates(group, true);
        if (group.size() < 2) {
            log().Warning("SpawnRandomSingleTiles: Only " + std::to_string(group.size()) + " icon tiles. level=" + std::to_string(level_->number));
            continue;
        }
        // The best-rated pair is the last two; a multi tile can need the partners they are,
        // and then the pair must take the multi tile with it. A pair may leave the rest of
        // its group no harder to pair off than the whole group was: a group of three single
        // tiles had one over before and keeps it (the leftover rule makes it a single tile),
        // so it still gives its pair.
        const int unpairedBefore = UnpairedSolves(group);
        std::optional<std::pair<std::size_t, std::size_t>> chosen;
        for (std::size_t a = group.size() - 1; a >= 1 && !chosen; --a)
            for (std::size_t b = a; b-- > 0 && !chosen;)
                if (UnpairedSolves(group, a, b) <= unpairedBefore) chosen.emplace(a, b);
        if (!chosen) {
            log().Warning("SpawnRandomSingleTiles: every pair of " + group.front()->pairId() + " leaves the rest harder to pair off");
            continue;
        }
        auto* first = group[chosen->first];
        auto* second = group[chosen->second];
        pairs.push_back({first, second, GetTileRating(*first, true) + GetTileRating(*second, true)});
    }
    std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.rating > b.rating; });
    std::vector<Tiles::TileReplacer> replacers;
    for (const auto& pair : pairs) {
        if (static_cast<int>(replacers.size()) >= count) break;
        replacers.push_back(GetTileReplacer(*pair.pairTile1));
        replacers.push_back(GetTileReplacer(*pair.pairTile2));
    }
    return replacers;
}

}  // namespace Tavorin::Tessaro::Game::Model::Levels
