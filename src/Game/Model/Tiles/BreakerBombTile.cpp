/*
 * Plans a fixed number of single hits when the bomb is aimed and plays them back when it lands.
 * InitializeBombTarget spends the hits on floor tiles, then blockers, then other tiles, and stores
 * tiles and hit counts in two parallel lists on the target. Steps unrolls those lists into one
 * entry per hit, Hit applies one entry, and Finish must run last because it works on the tiles the
 * hits removed. The board can change between planning and landing, so Hit checks each tile's state
 * again.
 */
#include "Game/Model/Tiles/BreakerBombTile.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>

#include "Game/Model/Levels/Layer.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Tiles/BombExplosion.h"
#include "Game/Model/Tiles/FloorTile.h"
#include "Game/Model/Tiles/IceTile.h"
#include "Game/Model/Tiles/MultiTile.h"
#include "Game/Model/Tiles/TileKind.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {
namespace {
bool Contains(const std::vector<Tile*>& tiles, const Tile* tile) { return std::find(tiles.begin(), tiles.end(), tile) != tiles.end(); }
}  // namespace

BombArea BreakerBombTile::GetArea() const {
    const auto& settings = SETTINGS_BY_LEVEL[4];
    // The count is the sum of the three budgets: 2 + 2 + 1 = 5 for the entry at index 4.
    return {0, 0, 0.5f, 0.5f, settings.maxFloorTiles + settings.maxBlockerTiles + settings.maxOtherTiles};
}

// A multi tile down to its last match and an ice tile with no blocks left are not blockers, so
// they can be picked in the plain phase instead.
bool BreakerBombTile::IsBlockerTile(const Tile& tile) {
    if (Tiles::TileAs<const MultiTile>(&tile)) return tile.requiredSolveCount > 1;
    if (const auto* ice = Tiles::TileAs<const IceTile>(&tile)) return ice->blockCounter() > 0;
    return false;
}

// A multi tile is brought down to one remaining match, not removed: a requiredSolveCount of 3
// needs 2 hits. Call this only for tiles that pass IsBlockerTile; other kinds throw.
int BreakerBombTile::NeededHits(const Tile& blocker) {
    if (Tiles::TileAs<const MultiTile>(&blocker)) return blocker.requiredSolveCount - 1;
    if (const auto* ice = Tiles::TileAs<const IceTile>(&blocker)) return ice->blockCounter();
    throw std::logic_error("Unsupported blocker tile: " + blocker.shortClassName());
}

void BreakerBombTile::InitializeBombTarget(BombTarget& bombTarget) {
    level()->Validate(false);
    const auto& settings = SETTINGS_BY_LEVEL[4];
    int floorBudget = settings.maxFloorTiles;
    int blockerBudget = settings.maxBlockerTiles;
    int total = floorBudget + blockerBudget + settings.maxOtherTiles;
    bombTarget.affectedTiles.clear();
    bombTarget.affectedCounts.clear();
    const int ax = bombTarget.anchorX;
    const int ay = bombTarget.anchorY;
    auto& picked = bombTarget.affectedTiles;

    // Each pass picks one tile or closes a phase. The total drops only on a pick, so budget a
    // phase could not use stays available to the later ones.
    while (total > 0) {
        Tile* tile = nullptr;
        int hits = 1;
        if (floorBudget > 0) {
            // A floor tile is unblocked by one hit, so it is never picked twice.
            std::vector<Tile*> floors;
            for (auto* floor : level()->allFloorTiles())
                if (floor->layer() && !floor->removed() && floor->blocked && floor->isFullyVisible() && !Contains(picked, floor))
                    floors.push_back(floor);
            tile = GetClosestTile(ax, ay, floors);
            if (!tile) {
                // Unused floor hits move to the blockers. With one blocked floor tile in view, the
                // second floor hit finds none and the blocker budget grows from 2 to 3.
                blockerBudget += floorBudget;
                floorBudget = 0;
                continue;
            }
            --floorBudget;
        } else if (blockerBudget > 0) {
            std::vector<Tile*> blockers;
            for (auto* candidate : level()->remainingTiles())
                if (candidate->isFullyVisible() && !Contains(picked, candidate) && IsBlockerTile(*candidate)) blockers.push_back(candidate);
            tile = GetClosestTile(ax, ay, blockers);
            if (!tile) {
                blockerBudget = 0;
                continue;
            }
            // A blocker takes as many hits as it needs while the budget lasts: with 3 left and 2
            // needed it gets 2, and the last one goes to the next nearest blocker.
            hits = std::min(blockerBudget, NeededHits(*tile));
            blockerBudget -= hits;
        } else {
            std::vector<Tile*> others;
            // Blockers are excluded here, so one that got no hit earlier is not taken as a plain
            // tile.
            for (auto* candidate : level()->accessibleTiles())
                if (!Contains(picked, candidate) && !IsBlockerTile(*candidate) && BombTile::IsAffectedTile(ax, ay, *candidate))
                    others.push_back(candidate);
            tile = GetClosestTile(ax, ay, others);
            // With nothing left to pick, the target keeps fewer hits than the full count.
            if (!tile) break;
        }
        picked.push_back(tile);
        // Pushed together with the tile, since Steps pairs the two lists by index.
        bombTarget.affectedCounts.push_back(hits);
        total -= hits;
    }

    // Rated like an area bomb, over what it actually hits: hits, special tiles, closeness
    // to the target tile, height.
    int distanceSum = 0;
    int specialCount = 0;
    int layerSum = 0;
    for (const auto* tile : picked) {
        distanceSum += std::abs(bombTarget.tileX - tile->x()) + std::abs(bombTarget.tileY - tile->y());
        layerSum += tile->layer() ? tile->layer()->index : 0;
        if (IsSpecialTile(*tile)) ++specialCount;
    }
    // Hits are summed rather than tiles counted, so a blocker taking 2 hits adds 2 to the rating.
    const int hitsCount = std::accumulate(bombTarget.affectedCounts.begin(), bombTarget.affectedCounts.end(), 0);
    bombTarget.isAffecting = !picked.empty();
    bombTarget.rating = Rating(hitsCount, specialCount, distanceSum, layerSum);
}

// Counts of 1, 1, 2 and 1 give five steps, with the third tile twice in a row. Negative counts add
// no step.
std::vector<Tile*> BreakerBombTile::Steps(const BombTarget& bombTarget) {
    if (bombTarget.affectedCounts.size() != bombTarget.affectedTiles.size()) {
        throw std::logic_error("The breaker's hits and tiles do not line up");
    }
    std::vector<Tile*> steps;
    for (std::size_t i = 0; i < bombTarget.affectedTiles.size(); ++i)
        steps.insert(steps.end(), static_cast<std::size_t>(std::max(0, bombTarget.affectedCounts[i])), bombTarget.affectedTiles[i]);
    return steps;
}

// Spent tiles return early, before TilesSolved, so a wasted step changes nothing.
void BreakerBombTile::Hit(BombExplosion& explosion, Tile& tile) {
    if (tile.removed() || !tile.layer()) return;
    if (auto* floor = Tiles::TileAs<FloorTile>(&tile)) {
        if (!floor->blocked) return;
        floor->blocked = false;
    } else if (auto* ice = Tiles::TileAs<IceTile>(&tile)) {
        if (ice->blockCounter() == 0) return;
        ice->DecreaseBlockCounter();
        // The block count has just changed, so the layer is invalidated around the ice before
        // TilesSolved runs.
        ice->layer()->InvalidateAround(*ice);
        level()->TilesSolved(Levels::MoveReason::NoMove);
        ice->TriggerUpdated();
        return;
    } else {
        if (tile.solved()) return;
        explosion.SolveTile(tile);
    }
    level()->TilesSolved(Levels::MoveReason::NoMove);
}

void BreakerBombTile::Explode(BombExplosion& explosion) {
    for (auto* tile : Steps(explosion.target())) Hit(explosion, *tile);
    Finish(explosion);
}

void BreakerBombTile::Finish(BombExplosion& explosion) {
    Solve(this);
    // No activator flies with a fireball, but a tile it took must not leave its partner
    // alone on the board.
    explosion.ActivateSingleTiles(0, explosion.removedTiles());
}

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
