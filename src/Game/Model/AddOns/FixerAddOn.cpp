/*
 * Chooses two remaining tiles with the same icon for the fixer to take. Tiles are grouped by icon,
 * then by partner number; those whose partner number occurs once within their icon are paired with
 * each other and preferred. Only if there is no such pair do tiles that still share a partner
 * number come into play. The highest pair in rating order wins, and its partner numbers are
 * changed so that later calls pass it over.
 */
#include "Game/Model/AddOns/FixerAddOn.h"

#include <algorithm>
#include <map>
#include <vector>

#include "Game/Model/Levels/Layer.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Tiles/StandardTile.h"
#include "Game/Model/Tiles/TileKind.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Game::Model::AddOns {
namespace {

// Groups in order of first appearance, members in list order.
template <typename Key>
struct OrderedGroups {
    // The map sorts by key, so this list is what preserves the order of first appearance.
    std::vector<Key> keys;
    std::map<Key, std::vector<Tiles::IconTile*>> members;
    void Add(const Key& key, Tiles::IconTile* tile) {
        auto [it, inserted] = members.try_emplace(key);
        if (inserted) keys.push_back(key);
        it->second.push_back(tile);
    }
};

}  // namespace

bool FixerAddOn::IsCompatibleWith(const Tiles::Tile& tile) const {
    return Tiles::TileAs<const Tiles::StandardTile>(&tile) != nullptr;
}

// Adds both layer indexes, then bonuses. Layers 2 and 3 with a shared partner number and just one
// accessible tile give 5 + 100 + 100 = 205; different partners with both accessible give 5 + 10 =
// 15.
Tiles::PairWithRating FixerAddOn::GetRating(Tiles::IconTile& tile1, Tiles::IconTile& tile2) const {
    int rating = (tile1.layer() ? tile1.layer()->index : 0) + (tile2.layer() ? tile2.layer()->index : 0);
    if (tile1.partnerId == tile2.partnerId) rating += 100;
    const bool free1 = tile1.isAccessible();
    const bool free2 = tile2.isAccessible();
    if (free1 != free2) {
        rating += 100;
    } else if (free1 && free2) {
        rating += 10;
    }
    return {&tile1, &tile2, rating};
}

std::optional<Tiles::PairWithRating> FixerAddOn::GetPairToFix() {
    const auto& log = Shared::Model::Log::Of<FixerAddOn>();
    const auto* level = tile().level();
    if (!level) return std::nullopt;
    OrderedGroups<int> byIcon;
    for (auto* candidate : level->remainingTiles()) {
        auto* icon = Tiles::TileAs<Tiles::IconTile>(candidate);
        // The sign test also drops tiles that an earlier call has already marked.
        if (icon && icon->partnerId >= 0) byIcon.Add(icon->iconNumber, icon);
    }
    std::vector<Tiles::PairWithRating> main;
    std::vector<Tiles::PairWithRating> fallback;
    for (const int iconNumber : byIcon.keys) {
        OrderedGroups<int> byPartner;
        for (auto* icon : byIcon.members[iconNumber]) byPartner.Add(icon->partnerId, icon);
        std::vector<Tiles::IconTile*> unmatched;
        for (const int partnerId : byPartner.keys) {
            const auto& group = byPartner.members[partnerId];
            if (group.size() >= 2) {
                // Only the first two of a larger group are considered.
                fallback.push_back(GetRating(*group[0], *group[1]));
            } else {
                unmatched.push_back(group[0]);
            }
        }
        // Neighbours in the list are paired, so five unmatched tiles give two pairs and the fifth
        // is left out.
        for (std::size_t i = 0; i + 1 < unmatched.size(); i += 2) main.push_back(GetRating(*unmatched[i], *unmatched[i + 1]));
    }
    auto* list = &main;
    if (main.empty()) {
        log.Debug("using fallback fix list");
        list = &fallback;
        if (fallback.empty()) {
            log.Debug("Found nothing to fix");
            return std::nullopt;
        }
    }
    // Ascending order puts the winner at the back; as the sort is stable, the pair added last wins
    // a tie.
    std::stable_sort(list->begin(), list->end(), [](const auto& a, const auto& b) { return Tiles::PairWithRating::Compare(a, b) < 0; });
    auto pair = list->back();
    log.Debug("pair to fix: " + pair.pairTile1->ToString() + " and " + pair.pairTile2->ToString());
    // Below zero so neither is offered again; the shift keeps pair number 0 out as well
    // (plain negation would leave it at 0).
    pair.pairTile1->partnerId = -pair.pairTile1->partnerId - 1;
    // Partner 7 becomes -8 and partner 0 becomes -1.
    pair.pairTile2->partnerId = -pair.pairTile2->partnerId - 1;
    return pair;
}

}  // namespace Tavorin::Tessaro::Game::Model::AddOns
