/*
 * Turns the board's free tiles into the next one or two taps, without changing the level. Each
 * chooser groups free pair tiles by pairId, takes two from one group, and falls back to a tile
 * that solves alone; an empty result means there is nothing to tap. The careful policy and
 * TapsAmong keep no state, while the random one advances its generator with each pair it draws.
 */
#include "PairPolicy.h"

#include <map>
#include <string>

#include "Game/Model/Levels/Level.h"
#include "Game/Model/Levels/LevelHint.h"
#include "Game/Model/Tiles/PairTile.h"
#include "Game/Model/Tiles/TileKind.h"

namespace Tavorin::Tessaro::Tools::Playthrough {

using Game::Model::Levels::Level;
using Game::Model::Tiles::PairTile;
using Game::Model::Tiles::Tile;

namespace {

// A free tile that solves by itself: solvable now and not one of a pair.
const Tile* FirstLoneSolvable(const Level& level) {
    for (const Tile* tile : level.solvableTiles())
        if (!Game::Model::Tiles::TileAs<const PairTile>(tile)) return tile;
    return nullptr;
}

}  // namespace

std::vector<const Tile*> TapsAmong(const Level& level, const std::set<std::string>& allowedNames) {
    std::map<std::string, std::vector<const PairTile*>> free;
    for (const PairTile* tile : level.accessiblePairTiles())
        if (!tile->removed() && allowedNames.contains(tile->name)) free[tile->pairId()].push_back(tile);
    // The map is ordered by pairId, so the same board gives the same pair each time.
    for (const auto& [id, members] : free)
        if (members.size() >= 2) return {members[0], members[1]};
    for (const Tile* tile : level.solvableTiles())
        if (!Game::Model::Tiles::TileAs<const PairTile>(tile) && allowedNames.contains(tile->name)) return {tile};
    return {};
}

// Only the random policy uses the seed.
std::unique_ptr<PairPolicy> PairPolicy::Make(PairPolicyKind kind, std::uint32_t seed) {
    if (kind == PairPolicyKind::Random) return std::make_unique<RandomPairPolicy>(seed);
    return std::make_unique<CarefulPairPolicy>();
}

std::vector<const Tile*> CarefulPairPolicy::NextTaps(const Level& level) {
    // A pair whose icon has no tile left but the free ones can never strand a partner: when
    // every tile of an icon is free and they pair off, taking them costs nothing later.
    std::map<std::string, int> remaining;
    for (const Tile* tile : level.remainingTiles())
        if (const auto* pair = Game::Model::Tiles::TileAs<const PairTile>(tile)) ++remaining[pair->pairId()];
    std::map<std::string, std::vector<const PairTile*>> free;
    for (const PairTile* tile : level.accessiblePairTiles())
        if (!tile->removed()) free[tile->pairId()].push_back(tile);
    // With four tiles of an icon left and two free, 2 differs from 4 and the icon is skipped; with
    // all four free it is taken. Three free of three left is odd and would leave one over, so it
    // is skipped too.
    for (const auto& [id, members] : free)
        if (members.size() >= 2 && members.size() % 2 == 0 && static_cast<int>(members.size()) == remaining[id])
            return {members[0], members[1]};
    if (const auto pair = level.levelHint().GetBestSolvablePair()) return {(*pair)[0], (*pair)[1]};
    if (const Tile* lone = FirstLoneSolvable(level)) return {lone};
    return {};
}

std::vector<const Tile*> RandomPairPolicy::NextTaps(const Level& level) {
    std::map<std::string, std::vector<const PairTile*>> groups;
    for (const PairTile* tile : level.accessiblePairTiles())
        if (!tile->removed()) groups[tile->pairId()].push_back(tile);
    // These pointers into the map's values stay valid because groups is not changed after this.
    std::vector<const std::vector<const PairTile*>*> pairable;
    for (const auto& [id, members] : groups)
        if (members.size() >= 2) pairable.push_back(&members);
    if (pairable.empty()) {
        if (const Tile* lone = FirstLoneSolvable(level)) return {lone};
        return {};
    }
    // Draws among icons, not pairs: an icon with four free tiles is as likely as one with two.
    const auto& members = *pairable[std::uniform_int_distribution<std::size_t>(0, pairable.size() - 1)(random_)];
    std::uniform_int_distribution<std::size_t> pick(0, members.size() - 1);
    const std::size_t first = pick(random_);
    // The redraw below ends because every group in pairable has at least two tiles.
    std::size_t second = pick(random_);
    while (second == first) second = pick(random_);
    return {members[first], members[second]};
}

}  // namespace Tavorin::Tessaro::Tools::Playthrough
