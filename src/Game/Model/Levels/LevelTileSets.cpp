#include "Game/Model/Levels/LevelTileSets.h"

#include <algorithm>

#include "Game/Model/Levels/Layer.h"
#include "Game/Model/Tiles/BlockingTile.h"
#include "Game/Model/Tiles/FloorTile.h"
#include "Game/Model/Tiles/LockTile.h"
#include "Game/Model/Tiles/PairTile.h"
#include "Game/Model/Tiles/TileKind.h"

namespace Tavorin::Tessaro::Game::Model::Levels {

void LevelTileSets::Update(const TileSet<>& allTiles, const Layer* floorLayer, const std::vector<Tiles::Tile*>* touched) {
    if (deferred_) {
        stale_ = true;
        const bool setsCurrent = touched && tileSetsVersion_ == allTiles.version();
        if (!setsCurrent || !UpdateRemainingAndAccessibleTiles(allTiles, *touched)) ComputeAccessibleAndRemovedTiles(allTiles);
        return;
    }
    ComputeAll(allTiles, floorLayer);
}

void LevelTileSets::Defer(bool deferred, const TileSet<>& allTiles, const Layer* floorLayer) {
    deferred_ = deferred;
    // The first update of a deferral works the sets out in full: a flag may have changed
    // outside validation since they were last worked out.
    tileSetsVersion_ = NO_VERSION;
    if (deferred || !stale_) return;
    stale_ = false;
    ComputeAll(allTiles, floorLayer);
}

void LevelTileSets::ComputeAll(const TileSet<>& allTiles, const Layer* floorLayer) {
    ComputeAccessibleAndRemovedTiles(allTiles);
    ComputeSolvableTiles();
    if (FloorTilesStale(floorLayer)) ComputeFloorTiles(floorLayer);
}

bool LevelTileSets::UpdateRemainingAndAccessibleTiles(const TileSet<>& allTiles, const std::vector<Tiles::Tile*>& touched) {
    // Only the tiles the layers touched can have joined or left the sets since they were
    // worked out; the removed tiles and the lock counts wait for the end of the deferral.
    if (tileIndexVersion_ != allTiles.version()) {
        tileIndex_.clear();
        for (std::size_t i = 0; i < allTiles.size(); ++i) tileIndex_.emplace(allTiles.items()[i], i);
        tileIndexVersion_ = allTiles.version();
    }
    for (Tiles::Tile* tile : touched) {
        const auto found = tileIndex_.find(tile);
        if (found == tileIndex_.end()) continue;  // no longer the level's
        const std::size_t index = found->second;
        auto& membership = membership_[index];
        if (membership == Membership::Floor) continue;
        const bool onBoard = !tile->removed() && !tile->solved();
        Membership now = Membership::Removed;
        if (onBoard) now = tile->isAccessible() ? Membership::Accessible : Membership::Remaining;
        if (now == membership) continue;
        if (membership == Membership::Removed) return false;  // a tile came back: work the sets out afresh
        if (now == Membership::Removed) EraseMember(index, remainingTiles_, remainingIndices_);
        if (membership == Membership::Accessible) {
            EraseMember(index, accessibleTiles_, accessibleIndices_);
        } else if (now == Membership::Accessible) {
            InsertMember(index, tile, accessibleTiles_, accessibleIndices_);
        }
        membership = now;
    }
    return true;
}

// The sets keep the level's tile order, so a tile's place in a set follows from its place
// among the level's tiles, which the set's index list holds.
void LevelTileSets::EraseMember(std::size_t index, std::vector<Tiles::Tile*>& members, std::vector<std::size_t>& indices) {
    const auto at = std::lower_bound(indices.begin(), indices.end(), index);
    members.erase(members.begin() + (at - indices.begin()));
    indices.erase(at);
}

void LevelTileSets::InsertMember(std::size_t index, Tiles::Tile* tile, std::vector<Tiles::Tile*>& members,
                                 std::vector<std::size_t>& indices) {
    const auto at = std::lower_bound(indices.begin(), indices.end(), index);
    members.insert(members.begin() + (at - indices.begin()), tile);
    indices.insert(at, index);
}

void LevelTileSets::ComputeAccessibleAndRemovedTiles(const TileSet<>& allTiles) {
    tileSetsVersion_ = allTiles.version();
    membership_.assign(allTiles.size(), Membership::Floor);
    remainingIndices_.clear();
    accessibleIndices_.clear();
    removedTiles_.clear();
    remainingTiles_.clear();
    accessibleTiles_.clear();
    remainingLockTilesCount_ = 0;
    receivingLockTilesCount_ = 0;
    for (std::size_t i = 0; i < allTiles.size(); ++i) {
        auto* tile = allTiles.items()[i];
        if (Tiles::TileAs<Tiles::FloorTile>(tile)) continue;
        if (tile->removed() || tile->solved()) {
            membership_[i] = Membership::Removed;
            removedTiles_.push_back(tile);
            continue;
        }
        remainingTiles_.push_back(tile);
        remainingIndices_.push_back(i);
        membership_[i] = Membership::Remaining;
        if (tile->isAccessible()) {
            membership_[i] = Membership::Accessible;
            accessibleTiles_.push_back(tile);
            accessibleIndices_.push_back(i);
        }
        if (const auto* lock = Tiles::TileAs<const Tiles::LockTile>(tile)) {
            ++remainingLockTilesCount_;
            if (lock->canReceiveKeys()) ++receivingLockTilesCount_;
        }
    }
}

void LevelTileSets::ComputeSolvableTiles() {
    accessiblePairTiles_.clear();
    for (auto* tile : accessibleTiles_)
        if (auto* pair = Tiles::TileAs<Tiles::PairTile>(tile)) accessiblePairTiles_.push_back(pair);
    std::vector<bool> solvable(accessibleTiles_.size(), false);
    for (std::size_t i = 0; i < accessibleTiles_.size(); ++i) {
        for (std::size_t j = i + 1; j < accessibleTiles_.size(); ++j) {
            if (accessibleTiles_[i]->WillSolve(*accessibleTiles_[j])) solvable[i] = solvable[j] = true;
        }
    }
    solvableTiles_.clear();
    for (std::size_t i = 0; i < accessibleTiles_.size(); ++i)
        if (solvable[i]) solvableTiles_.push_back(accessibleTiles_[i]);
    // Kinds that are neither matched nor blocking (a preview, for example) count by themselves.
    for (std::size_t i = 0; i < accessibleTiles_.size(); ++i) {
        auto* tile = accessibleTiles_[i];
        if (!solvable[i] && !Tiles::TileAs<Tiles::PairTile>(tile) && !Tiles::TileAs<Tiles::BlockingTile>(tile)) {
            solvableTiles_.push_back(tile);
        }
    }
}

bool LevelTileSets::FloorTilesStale(const Layer* floorLayer) const {
    // The floor tiles change only when a tile arrives on the floor layer or leaves it.
    return !floorLayer || floorTilesVersion_ != floorLayer->tilesVersion();
}

void LevelTileSets::ComputeFloorTiles(const Layer* floorLayer) {
    allFloorTiles_.Clear();
    if (!floorLayer) return;
    floorTilesVersion_ = floorLayer->tilesVersion();
    for (auto* tile : floorLayer->allTiles)
        if (auto* floor = Tiles::TileAs<Tiles::FloorTile>(tile)) allFloorTiles_.Add(floor);
}

}  // namespace Tavorin::Tessaro::Game::Model::Levels
