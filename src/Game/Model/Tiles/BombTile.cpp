/*
 * Finds where a bomb can land, rates each landing and applies the default explosion.
 * GetBombTargets tries the offsets around each target tile; GetTarget fills in the hits and rating
 * for one landing, and GetBestTarget picks among them. CreateGhostTiles fills the missing places
 * of a chosen target, and RemoveGhostTiles takes them away again. Explode then works on the
 * target's affectedTiles through a BombExplosion. Positions are in cells, two to a tile, and
 * random choices are seeded from positions so they repeat.
 */
#include "Game/Model/Tiles/BombTile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <stdexcept>

#include "Engine/Services/Random.h"
#include "Game/Model/AddOns/FogAddOn.h"
#include "Game/Model/AddOns/ViralAddOn.h"
#include "Game/Model/Levels/Layer.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Tiles/BombExplosion.h"
#include "Game/Model/Tiles/BoosterTile.h"
#include "Game/Model/Tiles/Floor2Tile.h"
#include "Game/Model/Tiles/FloorTile.h"
#include "Game/Model/Tiles/KeyTile.h"
#include "Game/Model/Tiles/LockTile.h"
#include "Game/Model/Tiles/MovesChangerTile.h"
#include "Game/Model/Tiles/MultiTile.h"
#include "Game/Model/Tiles/StandardTile.h"
#include "Game/Model/Tiles/TileFactory.h"
#include "Game/Model/Tiles/TileKind.h"
#include "Game/Model/Tiles/ViralSpawnTile.h"
#include "Shared/Model/EnumUtil.h"
#include "Shared/Model/Log.h"
#include "Shared/Model/ModelRegistry.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {
namespace {
const Shared::Model::Log& log() { return Shared::Model::Log::Of<BombTile>(); }

// A generator of its own per call, so the same inputs always give the same choices.
Engine::Random SeededRandom(int seed) { return Engine::Random(static_cast<std::uint64_t>(static_cast<std::int64_t>(seed))); }

// A tile without a layer counts as layer 0, so rating and sorting need no null check.
int LayerIndex(const Tile& tile) { return tile.layer() ? tile.layer()->index : 0; }

// The board's range of tile positions, its overscan included.
constexpr int MIN_GHOST_POSITION = -3;
constexpr int MAX_GHOST_X = 18;
constexpr int MAX_GHOST_Y = 20;
}  // namespace

// The default tries a single landing per target tile, with the anchor on the tile itself.
const std::vector<BombOffset> BombTile::AFFECTING_POSITIONS = {{0, 0}};
int BombTile::ghostIndex = 0;

namespace {
// The game never resets the count; tests start from 0 each time.
const bool ghostIndexResetRegistered = [] {
    Shared::Model::ModelRegistry::RegisterReset([] { BombTile::ghostIndex = 0; });
    return true;
}();
}  // namespace

bool BombTile::WillSolve(const Tile&) const { throw std::logic_error("not implemented"); }

// GetTarget calls this for each landing, so a bomb kind that is aimed has to override it.
BombArea BombTile::GetArea() const { throw std::logic_error("not implemented"); }

// The booster is found through the class name: a class FooBombTile would look up "Foo". Renaming a
// bomb class therefore breaks the lookup unless the BoosterName entry changes with it.
Boosters::BoosterName BombTile::boosterName() const {
    auto name = shortClassName();
    const std::string suffix = "BombTile";
    // The size test keeps a bare "BombTile" from being cut to an empty name.
    if (name.size() > suffix.size() && name.ends_with(suffix)) name.resize(name.size() - suffix.size());
    return Shared::Model::EnumUtil::Parse<Boosters::BoosterName>(name);
}

// Each tile is tested with itself as the anchor, so a kind whose rule depends on the anchor sees
// distance zero here.
std::vector<Tile*> BombTile::bombTargetTiles() const {
    std::vector<Tile*> result;
    for (auto* tile : level()->accessibleTiles())
        if (IsAffectedTile(tile->x(), tile->y(), *tile)) result.push_back(tile);
    return result;
}

// The tiles a bomb may hit by default; kinds narrow or replace this. A floor tile counts just
// while it is blocked, as unblocking is all a hit does to it.
bool BombTile::IsAffectedTile(int, int, const Tile& tile) const {
    if (const auto* floor = Tiles::TileAs<const FloorTile>(&tile)) return floor->blocked;
    return Tiles::TileAs<const StandardTile>(&tile) || Tiles::TileAs<const KeyTile>(&tile) ||
           Tiles::TileAs<const MovesChangerTile>(&tile) || Tiles::TileAs<const MultiTile>(&tile);
}

bool BombTile::IsSpecialTile(const Tile& tile) {
    return Tiles::TileAs<const Floor2Tile>(&tile) || Tiles::TileAs<const ViralSpawnTile>(&tile) ||
           Tiles::TileAs<const LockTile>(&tile);
}

bool BombTile::IsOpenTile(const Tile& tile) { return tile.layer() && !tile.removed() && !tile.solved() && tile.isFullyVisible(); }

// Packs the criteria into one number, most important first: hits, special tiles, short distance,
// high layers. With 3 hits, 1 special tile, distance 4 and layer sum 5 it gives 301995005. The
// order holds while special tiles stay below 100, the distance at 999 or less and the layer sum
// below 1000; beyond that one criterion spills into the next.
long long BombTile::Rating(int hitsCount, int specialCount, int distanceSum, int layerSum) {
    return hitsCount * 100000000LL + specialCount * 1000000LL + (999LL - distanceSum) * 1000LL + layerSum;
}

// The tile is what the player aims at and the anchor is where the area is measured from; they
// differ for kinds that try several offsets.
BombTarget BombTile::GetTarget(int tileX, int tileY, int anchorX, int anchorY) {
    BombTarget target;
    target.bombTile = this;
    target.tileX = tileX;
    target.tileY = tileY;
    target.anchorX = anchorX;
    target.anchorY = anchorY;
    target.area = GetArea();
    // Needs the bomb, both positions and the area already set, as it reads all of them.
    InitializeBombTarget(target);
    return target;
}

std::vector<BombTarget> BombTile::GetBombTargets() {
    level()->Validate(false);
    std::vector<BombTarget> targets;
    for (auto* tile : bombTargetTiles()) {
        for (const auto& p : affectingPositions()) {
            // Offsets are in tile units and doubled into cells: an offset of 0.5 moves the anchor
            // one cell.
            auto target = GetTarget(tile->x(), tile->y(), tile->x() + static_cast<int>(2 * p.x), tile->y() + static_cast<int>(2 * p.y));
            if (target.isAffecting) targets.push_back(std::move(target));
        }
    }
    return targets;
}

// Returns a copy, so the list may be dropped afterwards. An empty list gives nullopt.
std::optional<BombTarget> BombTile::GetBestTarget(const std::vector<BombTarget>& targets) {
    // Best per target tile, the tiles in the order they first occur.
    std::vector<const BombTarget*> bestPerTile;
    for (const auto& target : targets) {
        auto it = std::find_if(bestPerTile.begin(), bestPerTile.end(), [&](const BombTarget* kept) {
            return kept->tileX == target.tileX && kept->tileY == target.tileY;
        });
        if (it == bestPerTile.end()) bestPerTile.push_back(&target);
        else if (target.rating > (*it)->rating) *it = &target;
    }
    std::stable_sort(bestPerTile.begin(), bestPerTile.end(),
                     [](const BombTarget* a, const BombTarget* b) { return a->rating > b->rating; });
    if (bestPerTile.empty()) return std::nullopt;
    return *bestPerTile.front();
}

void BombTile::InitializeBombTarget(BombTarget& bombTarget) {
    level()->Validate(false);
    const auto& area = bombTarget.area;
    std::vector<Tile*> candidates;
    int distanceSum = 0;
    int specialCount = 0;
    int layerSum = 0;
    // The end values are already one past the edge. An area with x -1 and width 3 gives -2 and 4,
    // so the loop covers six cells, from anchor - 2 to anchor + 3.
    for (int i = bombTarget.anchorX + bombTarget.areaX(); i < bombTarget.anchorX + bombTarget.areaWidth(); ++i) {
        for (int j = bombTarget.anchorY + bombTarget.areaY(); j < bombTarget.anchorY + bombTarget.areaHeight(); ++j) {
            const auto before = candidates.size();
            AddTileAtPosition(candidates, bombTarget.anchorX, bombTarget.anchorY, i, j);
            // A tile covers several cells and is met in each, but it adds to the sums just the
            // first time.
            if (candidates.size() == before) continue;
            const auto* tile = candidates.back();
            distanceSum += std::abs(bombTarget.tileX - tile->x()) + std::abs(bombTarget.tileY - tile->y());
            layerSum += LayerIndex(*tile);
            if (IsSpecialTile(*tile)) ++specialCount;
        }
    }
    // The sums above cover every candidate in the area, while the hits kept here are limited to
    // area.count.
    bombTarget.affectedTiles = GetClosestTiles(bombTarget.anchorX, bombTarget.anchorY, candidates, area.count);
    bombTarget.isAffecting = !bombTarget.affectedTiles.empty();
    bombTarget.rating = Rating(static_cast<int>(bombTarget.affectedTiles.size()), specialCount, distanceSum, layerSum);
}

// Skips an empty cell, the bomb itself, a tile that isn't open and one already found.
// InitializeBombTarget relies on at most one tile being appended, at the back.
void BombTile::AddTileAtPosition(std::vector<Tile*>& candidates, int anchorX, int anchorY, int x, int y) const {
    auto* tile = level()->GetTileAtPosition(x, y);
    if (!tile || tile == this || !IsOpenTile(*tile)) return;
    if (std::find(candidates.begin(), candidates.end(), tile) != candidates.end()) return;
    if (IsAffectedTile(anchorX, anchorY, *tile)) candidates.push_back(tile);
}

std::vector<Tile*> BombTile::GetClosestTiles(int anchorX, int anchorY, const std::vector<Tile*>& tiles, int count) const {
    // The seed comes from the anchor alone, so the same anchor and candidates give the same hits
    // each time the target is worked out.
    auto random = SeededRandom(anchorX + anchorY);
    // Groups by (distance, layer): nearer first, higher layers first at equal distance.
    std::map<std::pair<int, int>, std::vector<Tile*>> groups;
    for (auto* tile : tiles) {
        const double dx = anchorX - tile->x();
        const double dy = anchorY - tile->y();
        // Rounded to whole cells, so near-equal distances share a group and are drawn at random:
        // offsets (1,0) and (1,1) both give 1.
        const int distance = static_cast<int>(std::lround(std::sqrt(dx * dx + dy * dy)));
        // The layer is negated because the map sorts upwards and higher layers should come first.
        groups[{distance, -LayerIndex(*tile)}].push_back(tile);
    }
    std::vector<Tile*> result;
    for (auto& [key, group] : groups) {
        while (!group.empty() && static_cast<int>(result.size()) < count) {
            const int index = random.Range(0, static_cast<int>(group.size()));
            result.push_back(group[index]);
            group.erase(group.begin() + index);
        }
        if (static_cast<int>(result.size()) >= count) break;
    }
    return result;
}

Tile* BombTile::GetClosestTile(int anchorX, int anchorY, const std::vector<Tile*>& tiles) const {
    const auto closest = GetClosestTiles(anchorX, anchorY, tiles, 1);
    return closest.empty() ? nullptr : closest.front();
}

void BombTile::CreateGhostTiles(BombTarget& bombTarget) {
    bombTarget.ghostTiles.clear();
    // Starts one cell early because a ghost is two cells wide and still reaches into the area from
    // there. For a tile at x 6 with areaX -2 and areaWidth 4, x runs from 3 to 9.
    const int firstX = bombTarget.tileX + bombTarget.areaX() - 1;
    const int firstY = bombTarget.tileY + bombTarget.areaY() - 1;
    const int endX = bombTarget.tileX + bombTarget.areaWidth();
    const int endY = bombTarget.tileY + bombTarget.areaHeight();
    log().Debug(std::to_string(firstX) + "," + std::to_string(firstY) + "  " + std::to_string(endX) + "," + std::to_string(endY));

    // Positions grouped by their exact distance from the target tile (squared, so equal
    // distances compare equal).
    std::map<int, std::vector<std::pair<int, int>>> groups;
    int positionsCount = 0;
    for (int x = firstX; x < endX; ++x) {
        for (int y = firstY; y < endY; ++y) {
            const int dx = x - bombTarget.tileX;
            const int dy = y - bombTarget.tileY;
            groups[dx * dx + dy * dy].emplace_back(x, y);
            ++positionsCount;
        }
    }
    log().Debug("positions: " + std::to_string(positionsCount));

    int missing = bombTarget.missingAffectedTilesCount();
    auto random = SeededRandom(firstX + firstY);
    for (auto& [distance, group] : groups) {
        while (missing > 0 && !group.empty()) {
            const int index = random.Range(0, static_cast<int>(group.size()));
            const auto [x, y] = group[index];
            // The position leaves the group before it is tested, so a refused one isn't drawn
            // again and the loop ends.
            group.erase(group.begin() + index);
            if (!ValidGhostTilePosition(bombTarget, x, y)) continue;
            if (auto* ghost = AddGhostTileAt(x, y)) {
                bombTarget.ghostTiles.push_back(ghost);
                --missing;
            }
        }
        if (missing <= 0) break;
    }
}

// Returns nullptr when the position is off the board, layer 1 doesn't exist or the two by two
// cells aren't empty; the caller then tries another position.
Tile* BombTile::AddGhostTileAt(int x, int y) {
    if (x < MIN_GHOST_POSITION || x > MAX_GHOST_X || y < MIN_GHOST_POSITION || y > MAX_GHOST_Y) return nullptr;
    auto* layer = level()->GetLayer(1);
    if (!layer || !layer->IsAreaEmpty(x, y, 2, 2, true)) return nullptr;
    log().Debug("ghost!");
    auto* ghost = level()->Adopt(TileFactory::NewInstance("GhostTile"));
    ghost->name = "GHOST_" + std::to_string(ghostIndex++);
    ghost->SetX(x);
    ghost->SetY(y);
    ghost->SetLayer(layer);
    // Done for each ghost, because the caller may test the next position against the board
    // straight away.
    level()->Validate(false);
    return ghost;
}

// Ghosts are marked removed and leave their layer, then the level is validated once for all of
// them. An empty list is fine.
void BombTile::RemoveGhostTiles(BombTarget& bombTarget) {
    for (auto* ghost : bombTarget.ghostTiles) {
        ghost->SetRemoved(true);
        ghost->SetLayer(nullptr);
    }
    bombTarget.ghostTiles.clear();
    level()->Validate(false);
}

// Special tiles are dealt with first and the rest are collected, then thrown together. The level
// settles before single tiles are chosen, so the choice sees the board without the thrown tiles.
// One activator is sent per thrown tile; tiles that PerformSpecialExplode handled give none.
void BombTile::Explode(BombExplosion& explosion) {
    Solve(this);
    std::vector<Tile*> thrown;
    for (auto* tile : explosion.target().affectedTiles)
        if (!PerformSpecialExplode(explosion, *tile)) thrown.push_back(tile);
    for (auto* tile : thrown) explosion.Throw(*tile);
    level()->TilesSolved(Levels::MoveReason::NoMove);
    explosion.ActivateSingleTiles(static_cast<int>(thrown.size()), thrown);
}

// Returns true when the hit is fully dealt with here, and false when the caller should throw the
// tile. The order of the checks matters: a tile needing several hits takes one hit whatever its
// kind.
bool BombTile::PerformSpecialExplode(BombExplosion& explosion, Tile& tile) {
    if (tile.requiredSolveCount > 1 || Tiles::TileAs<const AddOns::ViralAddOn>(tile.addOn()) || Tiles::TileAs<LockTile>(&tile)) {
        // SolveTile records the tile and sends its key if it goes, so nothing more is needed here.
        explosion.SolveTile(tile);
        return true;
    }
    if (Tiles::TileAs<const BoosterTile>(&tile)) throw std::logic_error("Boosters cannot explode!");
    if (auto* floor = Tiles::TileAs<FloorTile>(&tile)) {
        // The floor tile stays on the board, merely unblocked, and isn't recorded as removed.
        floor->blocked = false;
        return true;
    }
    // Throw doesn't send keys, so the key has to set off here before its tile is thrown.
    if (auto* key = Tiles::TileAs<KeyTile>(&tile)) explosion.SendKey(*key);
    // Fog takes the hit in place of its tile, which stays on the board.
    if (Tiles::TileAs<const AddOns::FogAddOn>(tile.addOn())) {
        tile.RemoveAddOn<AddOns::FogAddOn>();
        tile.TriggerUpdated();
        return true;
    }
    return false;
}

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
