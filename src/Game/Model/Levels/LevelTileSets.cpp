#include "Game/Model/Levels/LevelTileSets.h"

#include <algorithm>
#include <array>

#include "Game/Model/Levels/IconNumbers.h"
#include "Game/Model/Levels/Layer.h"
#include "Game/Model/Tiles/BlockingTile.h"
#include "Game/Model/Tiles/FloorTile.h"
#include "Game/Model/Tiles/IconTile.h"
#include "Game/Model/Tiles/LockTile.h"
#include "Game/Model/Tiles/PairTile.h"
#include "Game/Model/Tiles/TileKind.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
void LevelTileSets::Update(const TileSet<>& allTiles, const Layer* floorLayer, const std::vector<Tiles::Tile*>* touched) {
    const bool setsCurrent = touched && tileSetsVersion_ == allTiles.version();
    if (deferred_) {
        stale_ = true;
        if (!setsCurrent || !UpdateRemainingAndAccessibleTiles(allTiles, *touched)) ComputeAccessibleAndRemovedTiles(allTiles);
        return;
    }
    // Every change of a tile's flags is one its layer records (Layer::InvalidateAround), so in
    // play too the tiles the layers touched are the only ones that can have changed sets.
    if (setsCurrent && UpdateRemainingAndAccessibleTiles(allTiles, *touched)) {
        CountLockTiles(allTiles);
        ComputeSolvableTiles();
        if (FloorTilesStale(floorLayer)) ComputeFloorTiles(floorLayer);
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
    // worked out; while deferred, the removed tiles wait for the end of the deferral.
    for (Tiles::Tile* tile : touched) {
        const std::size_t index = allTiles.IndexOf(tile);
        if (index == TileSet<>::NOT_A_MEMBER) continue;  // no longer the level's
        auto& membership = membership_[index];
        if (membership == Membership::Floor) continue;
        const bool onBoard = !tile->removed() && !tile->solved();
        Membership now = Membership::Removed;
        if (onBoard) now = tile->isAccessible() ? Membership::Accessible : Membership::Remaining;
        if (now == membership) continue;
        if (membership == Membership::Removed) return false;  // a tile came back: work the sets out afresh
        if (now == Membership::Removed) {
            EraseMember(index, remainingTiles_, remainingIndices_);
            if (!deferred_) InsertMember(index, tile, removedTiles_, removedIndices_);
        }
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

void LevelTileSets::UpdateKinds(const TileSet<>& allTiles) {
    if (kindsVersion_ == allTiles.version()) return;
    kindsVersion_ = allTiles.version();
    kinds_.resize(allTiles.size());
    lockIndices_.clear();
    for (std::size_t i = 0; i < allTiles.size(); ++i) {
        auto* tile = allTiles.items()[i];
        kinds_[i] = {Tiles::TileAs<const Tiles::IconTile>(tile), Tiles::TileAs<Tiles::FloorTile>(tile) != nullptr,
                     Tiles::TileAs<const Tiles::LockTile>(tile) != nullptr,
                     Tiles::TileAs<Tiles::PairTile>(tile) != nullptr,
                     Tiles::TileAs<Tiles::BlockingTile>(tile) != nullptr};
        if (kinds_[i].lock) lockIndices_.push_back(i);
    }
}

void LevelTileSets::CountLockTiles(const TileSet<>& allTiles) {
    remainingLockTilesCount_ = 0;
    receivingLockTilesCount_ = 0;
    for (const std::size_t i : lockIndices_) {
        if (membership_[i] != Membership::Remaining && membership_[i] != Membership::Accessible) continue;
        ++remainingLockTilesCount_;
        if (static_cast<const Tiles::LockTile*>(allTiles.items()[i])->canReceiveKeys()) ++receivingLockTilesCount_;
    }
}

void LevelTileSets::ComputeAccessibleAndRemovedTiles(const TileSet<>& allTiles) {
    UpdateKinds(allTiles);
    tileSetsVersion_ = allTiles.version();
    membership_.assign(allTiles.size(), Membership::Floor);
    remainingIndices_.clear();
    accessibleIndices_.clear();
    removedIndices_.clear();
    removedTiles_.clear();
    remainingTiles_.clear();
    accessibleTiles_.clear();
    remainingLockTilesCount_ = 0;
    receivingLockTilesCount_ = 0;
    for (std::size_t i = 0; i < allTiles.size(); ++i) {
        auto* tile = allTiles.items()[i];
        const Kind& kind = kinds_[i];
        if (kind.floor) continue;
        if (tile->removed() || tile->solved()) {
            membership_[i] = Membership::Removed;
            removedTiles_.push_back(tile);
            removedIndices_.push_back(i);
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
        if (kind.lock) {
            ++remainingLockTilesCount_;
            if (static_cast<const Tiles::LockTile*>(tile)->canReceiveKeys()) ++receivingLockTilesCount_;
        }
    }
}

void LevelTileSets::ComputeSolvableTiles() {
    // A free tile is solvable when it solves with another free tile, asked in the free tiles'
    // order. Two icon tiles solve exactly when they show the same icon (their rule is final),
    // so those are counted by icon; every pair with a tile of another kind (or an icon outside
    // the icons) is asked as it stands.
    const std::size_t count = accessibleTiles_.size();
    accessiblePairTiles_.clear();
    solvable_.assign(count, 0);
    outsideIconRule_.clear();
    std::array<int, IconNumbers::COUNT> iconCounts{};
    const auto kindAt = [this](std::size_t position) -> const Kind& { return kinds_[accessibleIndices_[position]]; };
    const auto ruledIcon = [&](std::size_t position) {
        const auto* icon = kindAt(position).icon;
        return icon && IconNumbers::Contains(icon->iconNumber) ? icon->iconNumber : -1;
    };
    for (std::size_t i = 0; i < count; ++i) {
        if (kindAt(i).pair) accessiblePairTiles_.push_back(static_cast<Tiles::PairTile*>(accessibleTiles_[i]));
        if (const int icon = ruledIcon(i); icon >= 0) {
            ++iconCounts[static_cast<std::size_t>(icon)];
        } else {
            outsideIconRule_.push_back(i);
        }
    }
    for (std::size_t i = 0; i < count; ++i)
        if (const int icon = ruledIcon(i); icon >= 0 && iconCounts[static_cast<std::size_t>(icon)] >= 2)
            solvable_[i] = 1;
    for (std::size_t k = 0; k < outsideIconRule_.size(); ++k) {
        const std::size_t other = outsideIconRule_[k];
        for (std::size_t i = 0; i < count; ++i) {
            // A pair of two such tiles is asked once, from the first of them.
            if (i == other || (i < other && ruledIcon(i) < 0)) continue;
            const std::size_t first = std::min(i, other);
            const std::size_t second = std::max(i, other);
            if (accessibleTiles_[first]->WillSolve(*accessibleTiles_[second])) solvable_[first] = solvable_[second] = 1;
        }
    }
    solvableTiles_.clear();
    for (std::size_t i = 0; i < count; ++i)
        if (solvable_[i]) solvableTiles_.push_back(accessibleTiles_[i]);
    // Kinds that are neither matched nor blocking (a preview, for example) count by themselves.
    for (std::size_t i = 0; i < count; ++i) {
        if (!solvable_[i] && !kindAt(i).pair && !kindAt(i).blocking) solvableTiles_.push_back(accessibleTiles_[i]);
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
