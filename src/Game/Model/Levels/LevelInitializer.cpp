/*
 * Works out how many viral spawn pairs and keys to place, draws the level's icon set, then deals
 * by simulated passes over the board. Within a pass the steps look at the free tiles and end in
 * Book, which marks a fully booked tile removed; Level::Validate then has to run before the next
 * step sees what became free. Icons come from GetTileIconNumber, whose choice rests on
 * iconNumberCounts_, so a pass rebuilds those counts first. ReInitializePass wraps a pass: it
 * clears the bookings, plays, puts the tiles back and shuffles, and asks for another pass while
 * tiles are left over, up to MAX_TRIES. The working lists are members shared by the steps, so a
 * step must not be entered again while it runs.
 */
#include "Game/Model/Levels/LevelInitializer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "Engine/Services/Services.h"
#include "Game/Model/AddOns/AddOn.h"
#include "Game/Model/Levels/IconNumbers.h"
#include "Game/Model/Levels/Layer.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Levels/LevelContext.h"
#include "Game/Model/Levels/LevelProgress.h"
#include "Game/Model/Tiles/FloorTile.h"
#include "Game/Model/Tiles/IconTile.h"
#include "Game/Model/Tiles/KeyTile.h"
#include "Game/Model/Tiles/LockTile.h"
#include "Game/Model/Tiles/MultiBlockingTile.h"
#include "Game/Model/Tiles/MultiTile.h"
#include "Game/Model/Tiles/SingleTile.h"
#include "Game/Model/Tiles/StandardTile.h"
#include "Game/Model/Tiles/BoosterTile.h"
#include "Game/Model/Tiles/TileFactory.h"
#include "Game/Model/Tiles/TileKind.h"
#include "Game/Model/Tiles/ViralSpawnTile.h"
#include "Shared/Model/ListUtil.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Game::Model::Levels {

using Shared::Model::ListUtil;
using Tiles::IconTile;
using Tiles::Tile;

namespace {

const Shared::Model::Log& log() { return Shared::Model::Log::Of<LevelInitializer>(); }

Engine::Random& random() { return Engine::Services::SharedRandom(); }

// A booking is a solve reserved by the simulated play, not a real one; a tile that needs several
// solves stays on the board until initializedCount reaches requiredSolveCount.
bool FullyBooked(const Tile& tile) { return tile.initializedCount >= tile.requiredSolveCount; }

// Rounds to the nearest integer, a half to the even one (2.5 gives 2, 3.5 gives 4).
int RoundHalfToEven(float value) {
    const float floor = std::floor(value);
    const float fraction = value - floor;
    auto result = static_cast<int>(floor);
    // Comparing with 0.5f exactly is sound here because a half has an exact float representation.
    if (fraction > 0.5f || (fraction == 0.5f && result % 2 != 0)) ++result;
    return result;
}

// Defers the level's derived tile sets for the simulated play, also when a step throws.
class DeferredTileSets {
public:
    explicit DeferredTileSets(Level& level) : level_(level) { level_.DeferDerivedTileSets(true); }
    // Switches deferral off whatever the state was before, so two of these must not be nested on
    // the same level.
    ~DeferredTileSets() { level_.DeferDerivedTileSets(false); }
    DeferredTileSets(const DeferredTileSets&) = delete;
    DeferredTileSets& operator=(const DeferredTileSets&) = delete;

private:
    Level& level_;
};

// Still on the board: the tile sets of a pass only ever lose tiles while it plays.
bool OnBoard(const Tile& tile) { return !tile.removed() && !tile.solved(); }

std::string ToText(const std::vector<Tile*>& tiles) {
    std::vector<std::string> texts;
    texts.reserve(tiles.size());
    for (const Tile* tile : tiles) texts.push_back(tile->ToString());
    return ListUtil::ToString(texts);
}

}  // namespace

LevelInitializer::LevelInitializer(Level& level) : level_(level), iconShuffles_(level) {}

int LevelInitializer::GetNextPartnerId() { return level_.GetNextPartnerId(); }

// ---------------------------------------------------------------------------------------
// The whole deal

void LevelInitializer::Initialize() {
    // The counts come first because they are taken from the board as loaded, before viral spawn or
    // key tiles replace standard tiles.
    ComputeSpawnCounts();
    UpdateLevelProgress();
    ComputeKeyTilesToPlaceCount();
    InitializeIconNumbers();
    // Draws from iconNumbers_, so it has to follow InitializeIconNumbers; with an empty set the
    // multi tiles would get -1.
    InitializeMultiTiles();
    // The first pass places the viral spawn pairs; the icons it deals are dealt again below,
    // so a level without viral spawn pairs skips it: it would only draw icons at random.
    if (viralSpawnPairsToSpawnCount_ > 0) InitializeTiles(false, true);
    // Brings back what the first pass marked removed, so that the key tiles and the real deal
    // start from a full board.
    level_.Reset();
    // Key tiles must be in place before the deal, or the play would give icons and partners to
    // standard tiles that are then replaced.
    SpawnKeyTiles();
    uninitializedCount_ = ReInitialize(false, true);
    log().Debug("Initialize with " + std::to_string(uninitializedCount_) + " uninitialized tiles");
    ShuffleBottom();
    // Floor tiles are made only after the deal, so the passes above run without the new ones.
    InitializeFloorTiles();
    level_.Validate(true);
    // Loops over a copy, so a change to the level's remaining tiles during Initialize cannot
    // disturb the iteration.
    for (Tile* tile : std::vector<Tile*>(level_.remainingTiles())) tile->Initialize();
}

// The percentage counts tiles and the factor 0.5 turns it into pairs: 50 standard tiles at 10
// percent give 2.5, rounded to 2 pairs. The interval is two thirds of an even spacing, so the
// pairs fall due before the last third of the play. With 60 tiles remaining and 2 pairs it is 60 /
// 2 * 2 / 3 = 20, which makes the pairs due at 40 and at 20 remaining tiles.
void LevelInitializer::ComputeSpawnCounts() {
    int standardTiles = 0;
    for (const Tile* tile : level_.allTiles())
        if (Tiles::TileIs<Tiles::StandardTile>(*tile)) ++standardTiles;
    const float share = static_cast<float>(standardTiles) * static_cast<float>(level_.viralSpawnTilesPercent) / 100.0f * 0.5f;
    viralSpawnPairsToSpawnCount_ = RoundHalfToEven(share);
    if (viralSpawnPairsToSpawnCount_ != 0) {
        const auto remaining = static_cast<int>(level_.remainingTiles().size());
        // The division of the two ints drops the remainder before the cast: 100 tiles and 3 pairs
        // give 33, so an interval of 22 and a first pair due at 78.
        spawnViralSpawnInterval_ = static_cast<float>(remaining / viralSpawnPairsToSpawnCount_) * 2.0f / 3.0f;
        nextViralSpawnPairAtRemainingTilesCount_ = static_cast<float>(remaining) - spawnViralSpawnInterval_;
    } else {
        spawnViralSpawnInterval_ = 0;
        nextViralSpawnPairAtRemainingTilesCount_ = 0;
    }
}

// Brings the stored budget in line with the level at its start. A time limit takes precedence:
// with totalSeconds set, the moves are not looked at. A debug build writes the level's own values
// over the stored ones, without a bonus, so edits to a level take effect at once.
void LevelInitializer::UpdateLevelProgress() {
    LevelProgress* progress = level_.levelProgress();
    if (!progress) return;
    const bool debugBuild = Engine::Services::App().IsDebugBuild();
    const std::string levelNumber = std::to_string(level_.number);

    if (level_.totalSeconds > 0) {
        // Extra seconds from a treasure raise the stored value; they stay.
        if (!debugBuild && progress->totalSeconds >= level_.totalSeconds) return;
        progress->totalSeconds = level_.totalSeconds;
        progress->Save();
        log().Debug("Saved totalSeconds for level " + levelNumber + ": " + std::to_string(progress->totalSeconds));
        return;
    }
    if (level_.totalMovesCount <= 0) return;

    // A stored count of 0 marks a level that has not been started yet.
    if (debugBuild || progress->totalMovesCount == 0) {
        // The first start gets the moves bonus of a recent purchase or booster upgrade.
        const int bonus = debugBuild ? 0 : level_.context().MovesBonusForLevelNumber(level_.number);
        progress->totalMovesCount = level_.totalMovesCount + bonus;
        // The bonus is stored beside the total so that a later start can take out exactly that
        // part. With 30 moves and a bonus of 5, 35 is stored; a treasure of 3 makes it 38, and the
        // next start keeps max(30, 38 - 5) = 33.
        progress->movesBonusCount = bonus;
        progress->Save();
        log().Debug("Saved totalMovesCount for level " + levelNumber + ": " + std::to_string(progress->totalMovesCount));
        return;
    }
    // A later start: the first start's bonus is used up, while extra moves earned since (a
    // treasure adds to the stored budget) stay for every later start; never below the file.
    const int budget = std::max(level_.totalMovesCount, progress->totalMovesCount - progress->movesBonusCount);
    // An equal budget alone is not enough to leave early: a bonus still on record must be cleared,
    // or the next start would subtract it again.
    if (budget == progress->totalMovesCount && progress->movesBonusCount == 0) return;
    progress->totalMovesCount = budget;
    progress->movesBonusCount = 0;
    progress->Save();
    log().Debug("Saved totalMovesCount for level " + levelNumber + ": " + std::to_string(budget));
}

void LevelInitializer::ComputeKeyTilesToPlaceCount() {
    int keyTiles = 0;
    for (const Tile* tile : level_.allTiles())
        if (Tiles::TileIs<Tiles::KeyTile>(*tile)) ++keyTiles;
    // Negative when the board already holds more key tiles than keysCount; SpawnKeyTiles then
    // places none.
    keyTilesToPlaceCount_ = level_.keysCount - keyTiles;
}

// Draws iconsCount different icons by taking them out of a pool, so none repeats. The random order
// in which they land in iconNumbers_ also settles ties in GetTileIconNumber. A count of 0 leaves
// the set empty, and a reversed range leaves the pool empty, which throws as soon as an icon is
// wanted.
void LevelInitializer::InitializeIconNumbers() {
    const int min = level_.minIconNumber;
    const int max = level_.maxIconNumber;
    const std::string range = std::to_string(min) + ".." + std::to_string(max);
    // Icons outside 0..41 have no picture and no count; such a file is refused here rather
    // than read past the end of the counts.
    if (level_.iconsCount > 0 && min <= max && !IconNumbers::ContainsRange(min, max))
        throw std::runtime_error("Icon range " + range + " reaches beyond " + IconNumbers::RangeText() + "!");
    std::vector<int> pool;
    for (int icon = min; icon <= max; ++icon) pool.push_back(icon);
    iconNumbers_.clear();
    for (int i = 0; i < level_.iconsCount; ++i) {
        if (pool.empty())
            throw std::runtime_error("Icon range " + range + " doesn't contain at least " + std::to_string(level_.iconsCount) + " icons!");
        iconNumbers_.push_back(ListUtil::RemoveRandomItem(pool));
    }
}

void LevelInitializer::InitializeMultiTiles() {
    multiTileIconNumbers_.clear();
    for (auto* multiTile : Tiles::OfKind<Tiles::MultiTile>(level_.remainingTiles())) multiTile->iconNumber = GetMultiTileIconNumber();
}

// Tries up to ten draws for an icon no other multi tile has been given; insert reports whether the
// icon is new. After ten repeats the last one drawn is accepted, which keeps the loop finite when
// there are more multi tiles than icons. Returns -1 when the level has no icons.
int LevelInitializer::GetMultiTileIconNumber() {
    if (iconNumbers_.empty()) return -1;
    int iconNumber = -1;
    for (int draw = 0; draw < 10; ++draw) {
        iconNumber = iconNumbers_[static_cast<std::size_t>(random().Range(0, static_cast<int>(iconNumbers_.size())))];
        if (multiTileIconNumbers_.insert(iconNumber).second) return iconNumber;
    }
    return iconNumber;
}

// ---------------------------------------------------------------------------------------
// The simulated play

void LevelInitializer::InitializeIconNumberCounts() {
    iconNumberCounts_.fill(0);
    for (auto* iconTile : Tiles::OfKind<IconTile>(level_.remainingTiles())) {
        if (iconTile->iconNumber == -1) continue;
        // Checked before the icon is used as an index into the fixed-size array below.
        if (!IconNumbers::Contains(iconTile->iconNumber))
            throw std::runtime_error(iconTile->name + " shows icon " + std::to_string(iconTile->iconNumber) + ", outside 0..41");
        // Weighted by solves rather than tiles: a tile that shows icon 7 and needs three solves
        // adds 3 to the count of 7.
        iconNumberCounts_[static_cast<std::size_t>(iconTile->iconNumber)] += iconTile->requiredSolveCount;
    }
}

// Plays one pass and returns the number of tiles it could not book. Tiles taken away stay marked
// removed, so the caller has to reset them. Leftovers still get icons, so the board is filled, but
// nothing shows that those pairs can be reached; hence a non-zero result makes ReInitializePass
// ask for another try.
int LevelInitializer::InitializeTiles(bool makeTilesCountEven, bool allowVisibleChanges) {
    InitializeIconNumberCounts();
    lastPassOrder_.clear();
    CollectPassTiles();
    {
        // The play only looks at the free and the remaining tiles after each pair.
        const DeferredTileSets deferred(level_);
        // A step that did something restarts the loop at the top, because the free tiles may have
        // changed: singles go first, then a viral pair that is due, then one pair or blocker. When
        // no step can act, the tiles still there become leftovers.
        while (!level_.accessibleTiles().empty()) {
            if (InitializeSingleTiles()) continue;
            if (InitializeViralSpawnPair()) continue;
            if (InitializeOneAccessibleTile(allowVisibleChanges)) continue;
            break;
        }
    }

    std::vector<Tile*> leftovers;
    for (Tile* tile : level_.remainingTiles())
        if (!FullyBooked(*tile)) leftovers.push_back(tile);
    if (leftovers.empty()) return 0;

    if (makeTilesCountEven && leftovers.size() == 1 && leftovers.front()->requiredSolveCount == 1) {
        log().Warning("makeTilesCountEven: removing uneven remaing tile in level " + std::to_string(level_.number));
        // Only queued here; ReInitializePass solves it once the board is restored.
        tilesToSolve_.push_back(leftovers.front());
    }

    // The leftovers are paired at random; an odd last one gets a least-used icon of its own.
    ListUtil::Shuffle(leftovers);
    int place = 0;
    int previousIcon = -1;
    for (Tile* tile : leftovers) {
        auto* iconTile = Tiles::TileAs<IconTile>(tile);
        // A tile that keeps its icon does not advance place, so the pairing runs only over tiles
        // that receive one.
        if (!iconTile || !(iconTile->iconNumber == -1 || allowVisibleChanges)) continue;
        // An even place asks for a least-used icon and the next place repeats it. Three tiles
        // might get 4, 4 and then 9.
        const int iconNumber = GetTileIconNumber(place % 2 == 0 ? -1 : previousIcon);
        iconTile->iconNumber = iconNumber;
        iconTile->TriggerUpdated();
        previousIcon = iconNumber;
        ++place;
    }
    return static_cast<int>(leftovers.size());
}

// For a tile booked on its own. Validation is needed only if the tile left the board; a tile with
// solves still open covers what it covered before.
void LevelInitializer::InitializedTile(Tile& tile) {
    if (Book(tile)) level_.Validate(false);
}

// Only marks the tile, so the caller must validate the level when this returns true. Booking more
// solves than a tile needs throws, which is why a new pass has to set initializedCount back to 0.
bool LevelInitializer::Book(Tile& tile) {
    if (FullyBooked(tile)) throw std::logic_error("Tile initialized too often!");
    ++tile.initializedCount;
    if (!FullyBooked(tile)) return false;
    tile.SetRemoved(true);
    return true;
}

// Gives both tiles a fresh common id and records the step. A tile that needs several solves is
// paired several times and keeps the id of its last pairing, so an earlier partner may hold an id
// it no longer shares.
void LevelInitializer::PairTiles(Tile& first, Tile& second) {
    const int partnerId = GetNextPartnerId();
    first.partnerId = partnerId;
    second.partnerId = partnerId;
    lastPassOrder_.push_back({&first, &second});
    // Both are booked before the board is looked at again, so one validation serves.
    const bool firstRemoved = Book(first);
    // Kept as a separate statement: joined to the first call with ||, the second booking would be
    // skipped whenever the first tile left the board.
    const bool secondRemoved = Book(second);
    if (firstRemoved || secondRemoved) level_.Validate(false);
}

// The lists are not trimmed as tiles are booked away, so their readers must filter with OnBoard.
void LevelInitializer::CollectPassTiles() {
    // The kinds that the steps look for on the whole board, gathered once per pass: a
    // pass takes tiles away but adds none of these kinds.
    passSingleTiles_.clear();
    passMultiBlockingTiles_.clear();
    passLockTiles_.clear();
    for (Tile* tile : level_.remainingTiles()) {
        if (auto* single = Tiles::TileAs<Tiles::SingleTile>(tile)) passSingleTiles_.push_back(single);
        if (auto* multiBlocking = Tiles::TileAs<Tiles::MultiBlockingTile>(tile)) passMultiBlockingTiles_.push_back(multiBlocking);
        if (auto* lock = Tiles::TileAs<Tiles::LockTile>(tile)) passLockTiles_.push_back(lock);
    }
}

// Books one solve on the singles that are free now, then validates once. The free ones are
// gathered first, so they are judged on the same board; singles uncovered by this step wait for
// the next turn of the loop. It returns true even if none left the board, since bookings were
// made.
bool LevelInitializer::InitializeSingleTiles() {
    auto& freeSingles = freeSinglesScratch_;
    freeSingles.clear();
    for (auto* single : passSingleTiles_)
        if (OnBoard(*single) && single->originalIsAccessible) freeSingles.push_back(single);
    bool anyRemoved = false;
    for (auto* single : freeSingles) {
        lastPassOrder_.push_back({single});
        // Book stands on the left of || so that it runs for each tile, even after an earlier one
        // was removed.
        anyRemoved = Book(*single) || anyRemoved;
    }
    if (anyRemoved) level_.Validate(false);
    return !freeSingles.empty();
}

bool LevelInitializer::InitializeViralSpawnPair() {
    // The spawned count is not set back by a re-deal, so pairs placed in an earlier pass are not
    // placed twice; they are paired again as ordinary viral tiles in InitializeOneAccessibleTile.
    if (viralSpawnPairsToSpawnCount_ - viralSpawnPairsSpawnedCount_ <= 0) return false;
    const auto remaining = static_cast<int>(level_.remainingTiles().size());
    // Waits until the remaining tiles have dropped to the threshold: with a threshold of 40,
    // nothing happens at 41 and a pair is due at 40.
    if (nextViralSpawnPairAtRemainingTilesCount_ < static_cast<float>(remaining)) return false;
    std::vector<Tile*> candidates;
    for (Tile* tile : level_.accessibleTiles()) {
        auto* standard = Tiles::TileAs<Tiles::StandardTile>(tile);
        if (standard && standard->iconNumber == -1) candidates.push_back(tile);
    }
    // With fewer than two blank standard tiles free the pair stays due, and a later step tries
    // again.
    if (candidates.size() < 2) return false;
    log().Debug("remainingTilesCount=" + std::to_string(remaining) +
                "  nextViralSpawnPairAtRemainingTilesCount=" + std::to_string(nextViralSpawnPairAtRemainingTilesCount_));
    InitializeViralSpawnPairInTiles(std::move(candidates));
    return true;
}

// Swaps two random candidates for viral tiles and books both; the caller must supply at least two.
// The list is taken by value because a chosen candidate is removed from it, so the second viral
// tile cannot land on the same spot.
void LevelInitializer::InitializeViralSpawnPairInTiles(std::vector<Tile*> accessibleStandardTiles) {
    const int partnerId = GetNextPartnerId();
    std::vector<Tile*> pair;
    for (int i = 0; i < 2; ++i) {
        Tile* viral = level_.Adopt(Tiles::TileFactory::NewInstance("ViralSpawnTile"));
        // Noted so that ReInitializePass can reset it; the tile is not in the snapshot taken
        // before the play.
        tilesCreated_.push_back(viral);
        Tile* candidate = ListUtil::RemoveRandomItem(accessibleStandardTiles);
        viral->ReplaceAtPosition(*candidate, false);
        viral->partnerId = partnerId;
        pair.push_back(viral);
        InitializedTile(*viral);
    }
    lastPassOrder_.push_back(pair);
    ++viralSpawnPairsSpawnedCount_;
    // Lowers the threshold for the next pair, for example from 40 to 20.
    nextViralSpawnPairAtRemainingTilesCount_ -= spawnViralSpawnInterval_;
}

// Makes one step, trying boosters, viral tiles and blockers before icon tiles. Icon tiles go from
// the least change to the most: equal icons already shown, then a blank that takes a shown icon,
// then two blanks, and last, if allowed, overwriting an icon. With 5, 5 and a blank free, the
// fives pair and the blank waits; with 5, 8 and a blank, the blank becomes 5 or 8; with only 5 and
// 8, one must be overwritten.
bool LevelInitializer::InitializeOneAccessibleTile(bool allowVisibleChanges) {
    if (InitializeAccessiblePairOf<Tiles::BoosterTile>()) return true;
    if (InitializeAccessiblePairOf<Tiles::ViralSpawnTile>()) return true;
    if (InitializeBlocker()) return true;

    auto& multiWithIcon = multiWithIconScratch_;
    auto& singleWithIcon = singleWithIconScratch_;
    auto& withIcon = withIconScratch_;
    auto& withoutIcon = withoutIconScratch_;
    multiWithIcon.clear();
    singleWithIcon.clear();
    withIcon.clear();
    withoutIcon.clear();
    for (Tile* tile : level_.accessibleTiles()) {
        auto* iconTile = Tiles::TileAs<IconTile>(tile);
        if (!iconTile || FullyBooked(*iconTile)) continue;
        if (iconTile->iconNumber == -1) {
            withoutIcon.push_back(iconTile);
            continue;
        }
        (iconTile->requiredSolveCount > 1 ? multiWithIcon : singleWithIcon).push_back(iconTile);
        withIcon.push_back(iconTile);
    }
    if (InitializeIconTiles(multiWithIcon, singleWithIcon, false)) return true;
    if (InitializeIconTiles(singleWithIcon, singleWithIcon, false)) return true;
    if (InitializeIconTiles(withIcon, withoutIcon, false)) return true;
    if (InitializeIconTiles(withoutIcon, withoutIcon, false)) return true;
    if (allowVisibleChanges) {
        if (InitializeIconTiles(multiWithIcon, singleWithIcon, true)) return true;
        if (InitializeIconTiles(singleWithIcon, singleWithIcon, true)) return true;
    }
    LogList("Uninitialized tiles", level_.remainingTiles());
    log().Debug("CANNOT FIND PAIR");
    return false;
}

// Pairs the first two free tiles of the kind that solve together, in the order of the free tiles
// and without a random draw. WillSolve is asked only of the earlier tile about the later one.
template <typename T>
bool LevelInitializer::InitializeAccessiblePairOf() {
    auto& tiles = kindScratch_;
    tiles.clear();
    for (Tile* tile : level_.accessibleTiles())
        if (Tiles::TileAs<T>(tile)) tiles.push_back(tile);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        for (std::size_t j = i + 1; j < tiles.size(); ++j) {
            if (!tiles[i]->WillSolve(*tiles[j])) continue;
            PairTiles(*tiles[i], *tiles[j]);
            return true;
        }
    }
    return false;
}

// Books a single hit per call, on a free multi-blocking tile if there is one, otherwise on a lock
// that can receive keys. A blocker that needs three solves therefore takes three steps, and other
// tiles may be played in between.
bool LevelInitializer::InitializeBlocker() {
    Tile* blocker = nullptr;
    for (auto* multiBlocking : passMultiBlockingTiles_) {
        if (OnBoard(*multiBlocking) && multiBlocking->originalIsAccessible) {
            blocker = multiBlocking;
            break;
        }
    }
    if (!blocker) {
        for (auto* lock : passLockTiles_) {
            if (OnBoard(*lock) && lock->canReceiveKeys()) {
                blocker = lock;
                break;
            }
        }
    }
    if (!blocker) return false;
    lastPassOrder_.push_back({blocker});
    InitializedTile(*blocker);
    return true;
}

bool LevelInitializer::InitializeIconTiles(const std::vector<IconTile*>& iconTiles,
                                           const std::vector<IconTile*>& iconTileCandidates, bool forceIconOverride) {
    if (iconTiles.empty()) return false;
    auto& pending = pendingScratch_;
    auto& candidates = candidatesScratch_;
    // Works on copies, because pending is used up and the candidates are reordered, while the
    // caller passes the same lists to further attempts and sometimes one list for both parameters.
    pending.assign(iconTiles.begin(), iconTiles.end());
    candidates.assign(iconTileCandidates.begin(), iconTileCandidates.end());
    ListUtil::Shuffle(candidates);
    while (!pending.empty()) {
        // Mostly from the front of the list, so the deal follows the board's order loosely.
        const int index = random().Range(0, static_cast<int>(pending.size()) / 4 + 1);
        // The upper end of Range is exclusive: 12 pending tiles give an index of 0 to 3, and fewer
        // than 4 give 0, so the index stays inside the list.
        IconTile* tile = pending[static_cast<std::size_t>(index)];
        pending.erase(pending.begin() + index);
        for (IconTile* candidate : candidates) {
            // Both lists can hold the same tile, and a tile cannot be its own partner.
            if (candidate == tile) continue;
            const bool tileHasIcon = tile->iconNumber != -1;
            const bool candidateHasIcon = candidate->iconNumber != -1;
            if (!tileHasIcon && !candidateHasIcon) {
                const int iconNumber = GetTileIconNumber(-1);
                tile->iconNumber = iconNumber;
                // Asks for the icon just chosen, which returns it unchanged but counts it a second
                // time, once for each tile of the pair.
                candidate->iconNumber = GetTileIconNumber(iconNumber);
            } else if (!tileHasIcon) {
                tile->iconNumber = GetTileIconNumber(candidate->iconNumber);
            } else if (!candidateHasIcon) {
                candidate->iconNumber = GetTileIconNumber(tile->iconNumber);
            } else if (forceIconOverride) {
                log().Debug("Init forceIconOverride: " + tile->ToString() + " overwrites " + candidate->ToString());
                candidate->iconNumber = GetTileIconNumber(tile->iconNumber);
                candidate->TriggerUpdated();
            } else if (candidate->iconNumber != tile->iconNumber) {
                // Both icons are shown and differ, so this candidate is no match; equal icons fall
                // through to the pairing without being counted again.
                continue;
            }
            PairTiles(*tile, *candidate);
            return true;
        }
    }
    return false;
}

// On equal counts the icon that comes first in iconNumbers_ wins. With icons 4, 9, 2 counted 6, 2,
// 2, a request for -1 gives 9 and raises it to 3, so the next such request gives 2.
int LevelInitializer::GetTileIconNumber(int desiredIconNumber) {
    int iconNumber = desiredIconNumber;
    if (iconNumber == -1) {
        int smallest = 1000;
        for (int candidate : iconNumbers_) {
            const int count = iconNumberCounts_[static_cast<std::size_t>(candidate)];
            if (count < smallest) {
                smallest = count;
                iconNumber = candidate;
            }
        }
    }
    // The range test keeps -1, the result for an empty icon set, from being used as an index.
    if (IconNumbers::Contains(iconNumber)) ++iconNumberCounts_[static_cast<std::size_t>(iconNumber)];
    return iconNumber;
}

void LevelInitializer::LogList(const std::string& title, const std::vector<Tile*>& tiles) const {
    log().Debug(title + ": " + ToText(tiles));
}

// ---------------------------------------------------------------------------------------
// Re-dealing

int LevelInitializer::ReInitialize(bool makeTilesCountEven, bool allowVisibleChanges) {
    StartReInitialize();
    while (!ReInitializePass(makeTilesCountEven, allowVisibleChanges)) {
    }
    return reInitializeLeftOver_;
}

// Has to precede the first ReInitializePass of a re-deal; otherwise the passes of the previous one
// would count towards MAX_TRIES.
void LevelInitializer::StartReInitialize() {
    reInitializePasses_ = 0;
    reInitializeLeftOver_ = 0;
}

// One complete try. The board is put back before it returns, so a caller may pause between passes.
// Returns true when nothing was left over or the last allowed try is done; in the second case the
// deal stands with its leftovers.
bool LevelInitializer::ReInitializePass(bool makeTilesCountEven, bool allowVisibleChanges) {
    const int tries = ++reInitializePasses_;
    auto& snapshot = snapshotScratch_;
    // A copy, because the play shrinks the level's own list and these tiles must be found again
    // afterwards.
    snapshot.assign(level_.remainingTiles().begin(), level_.remainingTiles().end());
    tilesCreated_.clear();
    for (Tile* tile : snapshot) {
        tile->initializedCount = 0;
        tile->partnerId = -1;
    }
    // If visible changes are not allowed, only covered tiles are asked for, so icons in plain view
    // stay and the play has to pair around them.
    for (IconTile* tile : GetValidIconTiles(!allowVisibleChanges)) tile->iconNumber = -1;
    tilesToSolve_.clear();

    const int uninitialized = InitializeTiles(makeTilesCountEven, allowVisibleChanges);

    // Everything the try took away goes back: the tiles it started with (those a viral
    // pair replaced have left the level) and every tile the try created, so a viral pair
    // placed now stays on the board in place of the two tiles it replaced.
    for (Tile* tile : snapshot)
        if (level_.allTiles().Contains(tile)) tile->Reset();
    for (Tile* tile : tilesCreated_)
        if (level_.allTiles().Contains(tile)) tile->Reset();
    // Brings the level's view of free and covered tiles up to date before the shuffle, which is
    // restricted to covered tiles.
    level_.Validate(false);
    ShuffleIconsRandomly(true);
    for (Tile* tile : tilesToSolve_) {
        // A real solve, unlike the bookings of the play, so it waits until the resets are done.
        // The tile stands in as its own partner.
        tile->Solve(tile);
        level_.TilesSolved(MoveReason::NoMove);
    }

    reInitializeLeftOver_ = uninitialized;
    if (uninitialized != 0 && tries < MAX_TRIES) return false;
    log().Debug("uninitializedCount after " + std::to_string(tries) + " tries: " + std::to_string(uninitialized));
    return true;
}

// ---------------------------------------------------------------------------------------
// Keys and floor tiles

void LevelInitializer::SpawnKeyTiles() {
    if (keyTilesToPlaceCount_ > 0) ReplaceTiles<Tiles::StandardTile>("KeyTile", keyTilesToPlaceCount_, true);
}

// Swaps count random tiles of kind From for new ones, keeping position, icon and, if asked, the
// add-on. If the candidates run out it throws, and the replacements made so far stay: with two
// candidates and a count of 3, the third round fails.
template <typename From>
void LevelInitializer::ReplaceTiles(const std::string& toTypeName, int count, bool keepAddOn) {
    // The new kind must accept the add-on it would carry over; a candidate whose add-on it
    // refuses is never chosen (copying it would throw in the middle of the deal).
    const auto probe = Tiles::TileFactory::NewInstance(toTypeName);
    for (int i = 0; i < count; ++i) {
        // Gathered anew in each round, because the previous replacement changed the set of tiles.
        std::vector<Tile*> candidates;
        for (Tile* tile : level_.allTiles()) {
            if (!Tiles::TileAs<From>(tile)) continue;
            if (keepAddOn && tile->addOn() && !tile->addOn()->CanCopyTo(*probe)) continue;
            candidates.push_back(tile);
        }
        if (candidates.empty()) throw std::runtime_error("Cannot create replaced tiles: " + toTypeName);
        Tile* old = candidates[static_cast<std::size_t>(random().Range(0, static_cast<int>(candidates.size())))];
        Tile* replacement = level_.Adopt(Tiles::TileFactory::NewInstance(toTypeName));
        // The old tile is still read below for its icon and add-on, so it must stay alive after it
        // has been replaced.
        replacement->ReplaceAtPosition(*old, false);
        auto* oldIcon = Tiles::TileAs<IconTile>(old);
        auto* newIcon = Tiles::TileAs<IconTile>(replacement);
        if (oldIcon && newIcon) {
            newIcon->iconNumber = oldIcon->iconNumber;
            // A fixed icon stays fixed on the tile that takes its place.
            newIcon->fixedIconNumber = oldIcon->fixedIconNumber;
        }
        if (keepAddOn && old->addOn()) old->addOn()->CopyTo(*replacement);
    }
    level_.Validate(false);
}

// Puts a floor tile on layer 0 under each tile of layer 1 that has none there yet; a board with
// fewer than two layers is left alone.
void LevelInitializer::InitializeFloorTiles() {
    if (level_.layerCount() < 2) return;
    Layer& floor = *level_.GetLayer(0);
    for (Tile* tile : std::vector<Tile*>(level_.GetLayer(1)->allTiles)) {
        if (Tile* existing = floor.GetTileAtPosition(tile->x(), tile->y())) {
            // The lookup may return a tile that is found at this position but has other
            // coordinates; a floor tile that does not line up exactly is refused.
            if (existing->x() != tile->x() || existing->y() != tile->y())
                throw std::runtime_error("Found existing floor tile with a different position!");
            continue;
        }
        auto* floorTile = level_.Adopt(std::make_unique<Tiles::FloorTile>());
        floorTile->SetX(tile->x());
        floorTile->SetY(tile->y());
        // A tile at x 4 and y 6 gives "Tile_F_Y6_X4".
        floorTile->name = "Tile_F_Y" + std::to_string(tile->y()) + "_X" + std::to_string(tile->x());
        floorTile->blocked = false;
        // Position, name and layer are set before AddTile, so the level receives a complete tile.
        floorTile->SetLayer(&floor);
        level_.AddTile(*floorTile);
    }
}

}  // namespace Tavorin::Tessaro::Game::Model::Levels
