/*
 * Decides whether an attempt is played carelessly and picks its taps. The free tiles are grouped
 * by pair id, each group is scored by how much it helps the moves counter, and the lowest score
 * wins; a tile that solves alone is taken only when no pair is free.
 */
#include "CarelessMoves.h"

#include <map>
#include <string>

#include "Game/Model/AddOns/MoveAddOn.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Tiles/BoosterTile.h"
#include "Game/Model/Tiles/MovesChangerTile.h"
#include "Game/Model/Tiles/PairTile.h"
#include "Game/Model/Tiles/TileKind.h"

namespace Tavorin::Tessaro::Tools::Playthrough {

using Game::Model::Levels::Level;
using Game::Model::Tiles::PairTile;
using Game::Model::Tiles::Tile;

namespace {

// How much taking this tile helps the moves counter (a booster's bomb clears tiles for no
// move): lower is more careless.
int MovesGiven(const PairTile& tile) {
    using namespace Game::Model;
    if (Tiles::TileIs<Tiles::BoosterTile>(tile)) return 100;
    if (tile.addOn() && Tiles::TileAs<const AddOns::MoveAddOn>(tile.addOn())) return 10;
    // The modifier keeps its sign: a changer at -3 scores -30 and is taken before a plain pair at
    // 0, while one at +3 scores 30 and waits.
    if (const auto* changer = Tiles::TileAs<const Tiles::MovesChangerTile>(&tile)) return 10 * changer->movesModifier;
    return 0;
}

}  // namespace

bool CarelessMoves::PlaysCarelessly(const Level& level, int attempt, const std::set<std::string>& met) {
    return level.levelGroupType() == Game::Model::Levels::LevelGroupType::Map && level.number >= FIRST_LEVEL &&
           level.mode() == Game::Model::Levels::Mode::Moves && attempt == 1 && !met.contains(NO_MORE_PAIRS_POPUP) &&
           !met.contains(OUT_OF_MOVES_POPUP);
}

std::vector<const Tile*> CarelessMoves::NextTaps(const Level& level) {
    std::map<std::string, std::vector<const PairTile*>> free;
    for (const PairTile* tile : level.accessiblePairTiles())
        if (!tile->removed()) free[tile->pairId()].push_back(tile);
    std::vector<const Tile*> best;
    int bestScore = 0;
    for (const auto& [id, members] : free) {
        if (members.size() < 2) continue;
        const int score = MovesGiven(*members[0]) + MovesGiven(*members[1]);
        // The empty check lets the first pair in whatever its score. On a tie the earlier id in
        // the map's sorted order stays.
        if (best.empty() || score < bestScore) {
            best = {members[0], members[1]};
            bestScore = score;
        }
    }
    if (!best.empty()) return best;
    for (const Tile* tile : level.solvableTiles())
        if (!Game::Model::Tiles::TileAs<const PairTile>(tile)) return {tile};
    return {};
}

}  // namespace Tavorin::Tessaro::Tools::Playthrough
