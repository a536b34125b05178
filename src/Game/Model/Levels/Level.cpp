#include "Game/Model/Levels/Level.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <stdexcept>

#include "Game/Model/AddOns/AddOn.h"
#include "Game/Model/AddOns/EnclosedAddOn.h"
#include "Game/Model/AddOns/FogAddOn.h"
#include "Game/Model/Boosters/Booster.h"
#include "Game/Model/Goals/Goal.h"
#include "Game/Model/Levels/BoosterTilesSpawner.h"
#include "Game/Model/Levels/GameLevelContext.h"
#include "Game/Model/Levels/Layer.h"
#include "Game/Model/Levels/LevelContext.h"
#include "Game/Model/Levels/LevelEvents.h"
#include "Game/Model/Levels/LevelHint.h"
#include "Game/Model/Levels/LevelInitializer.h"
#include "Game/Model/Levels/LevelLoader.h"
#include "Game/Model/Levels/LevelProgress.h"
#include "Game/Model/Tiles/BlockingTile.h"
#include "Game/Model/Tiles/FloorTile.h"
#include "Game/Model/Tiles/IconTile.h"
#include "Game/Model/Tiles/KeyTile.h"
#include "Game/Model/Tiles/LockTile.h"
#include "Game/Model/Tiles/MovesChangerTile.h"
#include "Game/Model/Tiles/MultiBlockingTile.h"
#include "Game/Model/Tiles/PairTile.h"
#include "Game/Model/Tiles/SingleTile.h"
#include "Game/Model/Tiles/StandardTile.h"
#include "Game/Model/Tiles/TileKind.h"
#include "Game/Model/Tiles/ViralSpawnTile.h"
#include "Shared/Model/Areas/AreaConfig.h"
#include "Shared/Model/Localizations/L10n.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
namespace {

const Shared::Model::Log& log() { return Shared::Model::Log::Of<Level>(); }

std::string FourDigits(int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d", value);
    return buffer;
}

}  // namespace

Level::Level(std::string levelGroup, int number, std::optional<std::string> levelJsonText,
             std::shared_ptr<const LevelContext> context)
    : levelGroup(std::move(levelGroup)), number(number), context_(context ? std::move(context) : GameLevelContext::Instance()) {
    LevelLoader loader(*this);
    if (levelJsonText) {
        loader.LoadFromString(*levelJsonText, "level text of " + this->levelGroup + "/" + std::to_string(number));
    } else {
        loader.Load();
    }
    initialRemainingTilesCount = static_cast<int>(remainingTiles_.size());
    hasLockTiles = std::any_of(remainingTiles_.begin(), remainingTiles_.end(),
                               [](const Tiles::Tile* t) { return Tiles::TileAs<const Tiles::LockTile>(t) != nullptr; });
    levelHint_ = std::make_unique<LevelHint>(*this);
}

Level::~Level() = default;

// --- tiles and layers -------------------------------------------------------------------

Tiles::Tile* Level::Adopt(std::unique_ptr<Tiles::Tile> tile) {
    auto* raw = tile.get();
    raw->SetLevel(this);
    tileArena_.push_back(std::move(tile));
    return raw;
}

void Level::RetireAddOn(std::unique_ptr<AddOns::AddOn> addOn) {
    if (addOn) retiredAddOns_.push_back(std::move(addOn));
}

Layer* Level::GetLayer(int index) const {
    if (index < 0 || index >= layerCount()) return nullptr;
    return layers_[static_cast<std::size_t>(index)].get();
}

Layer& Level::AddLayer() {
    layers_.push_back(std::make_unique<Layer>(layerCount(), this));
    return *layers_.back();
}

Tiles::Tile* Level::GetTileAtPosition(int x, int y) const {
    for (auto it = layers_.rbegin(); it != layers_.rend(); ++it) {
        if (auto* tile = (*it)->GetTileAtPosition(x, y)) return tile;
    }
    return nullptr;
}

Layer& Level::GetFirstEmptyLayer() {
    for (auto& layer : layers_) {
        if (layer->index > 0 && layer->allTiles.empty()) return *layer;
    }
    return AddLayer();
}

void Level::FallDown() {
    bool anyFell = true;
    while (anyFell) {
        anyFell = false;
        for (std::size_t i = 0; i < layers_.size(); ++i) {
            if (layers_[i]->FallDown()) anyFell = true;
            Validate(false);
        }
    }
}

std::vector<Tiles::SingleTile*> Level::remainingSingleTiles() const { return Tiles::OfKind<Tiles::SingleTile>(remainingTiles_); }

std::vector<Tiles::ViralSpawnTile*> Level::remainingViralSpawnTiles() const {
    return Tiles::OfKind<Tiles::ViralSpawnTile>(remainingTiles_);
}

int Level::accessiblePairsCount() const {
    std::map<std::string, int> counts;
    for (const auto* tile : accessiblePairTiles_) ++counts[tile->pairId()];
    int pairs = 0;
    for (const auto& [pairId, count] : counts) pairs += count / 2;
    return pairs;
}

// --- validation and tile sets -----------------------------------------------------------

void Level::Validate(bool force) {
    bool anyValidated = false;
    bool onlyAroundChanges = true;
    touchedTiles_.clear();
    for (auto& layer : layers_) {
        if (force) layer->Invalidate();
        if (!layer->valid) {
            layer->Validate();
            anyValidated = true;
            if (const auto* touched = layer->lastTouchedTiles()) {
                touchedTiles_.insert(touchedTiles_.end(), touched->begin(), touched->end());
            } else {
                onlyAroundChanges = false;
            }
        }
    }
    if (!anyValidated) return;
    if (derivedTileSetsDeferred_) {
        derivedTileSetsStale_ = true;
        const bool setsCurrent = onlyAroundChanges && tileSetsVersion_ == allTiles_.version();
        if (!setsCurrent || !UpdateRemainingAndAccessibleTiles()) ComputeAccessibleAndRemovedTiles();
        return;
    }
    ComputeAccessibleAndRemovedTiles();
    ComputeSolvableTiles();
    if (FloorTilesStale()) ComputeFloorTiles();
}

void Level::DeferDerivedTileSets(bool deferred) {
    derivedTileSetsDeferred_ = deferred;
    // The first validation of a deferral works the sets out in full: a flag may have
    // changed outside validation since they were last worked out.
    tileSetsVersion_ = NO_TILE_SETS_VERSION;
    if (deferred || !derivedTileSetsStale_) return;
    derivedTileSetsStale_ = false;
    ComputeAccessibleAndRemovedTiles();
    ComputeSolvableTiles();
    if (FloorTilesStale()) ComputeFloorTiles();
}

bool Level::UpdateRemainingAndAccessibleTiles() {
    // Only the tiles the layers touched can have joined or left the sets since they were
    // worked out; the removed tiles and the lock counts wait for the end of the deferral.
    if (tileIndexVersion_ != allTiles_.version()) {
        tileIndex_.clear();
        for (std::size_t i = 0; i < allTiles_.size(); ++i) tileIndex_.emplace(allTiles_.items()[i], i);
        tileIndexVersion_ = allTiles_.version();
    }
    for (Tiles::Tile* tile : touchedTiles_) {
        const auto found = tileIndex_.find(tile);
        if (found == tileIndex_.end()) continue;  // no longer the level's
        const std::size_t index = found->second;
        auto& membership = tileSetMembership_[index];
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

// The sets keep the level's tile order, so a tile's place in a set follows from its place in
// allTiles_, which the set's index list holds.
void Level::EraseMember(std::size_t index, std::vector<Tiles::Tile*>& members, std::vector<std::size_t>& indices) {
    const auto at = std::lower_bound(indices.begin(), indices.end(), index);
    members.erase(members.begin() + (at - indices.begin()));
    indices.erase(at);
}

void Level::InsertMember(std::size_t index, Tiles::Tile* tile, std::vector<Tiles::Tile*>& members,
                         std::vector<std::size_t>& indices) {
    const auto at = std::lower_bound(indices.begin(), indices.end(), index);
    members.insert(members.begin() + (at - indices.begin()), tile);
    indices.insert(at, index);
}

void Level::ComputeAccessibleAndRemovedTiles() {
    tileSetsVersion_ = allTiles_.version();
    tileSetMembership_.assign(allTiles_.size(), Membership::Floor);
    remainingIndices_.clear();
    accessibleIndices_.clear();
    removedTiles_.clear();
    remainingTiles_.clear();
    accessibleTiles_.clear();
    remainingLockTilesCount = 0;
    receivingLockTilesCount = 0;
    for (std::size_t i = 0; i < allTiles_.size(); ++i) {
        auto* tile = allTiles_.items()[i];
        if (Tiles::TileAs<Tiles::FloorTile>(tile)) continue;
        if (tile->removed() || tile->solved()) {
            tileSetMembership_[i] = Membership::Removed;
            removedTiles_.push_back(tile);
            continue;
        }
        remainingTiles_.push_back(tile);
        remainingIndices_.push_back(i);
        tileSetMembership_[i] = Membership::Remaining;
        if (tile->isAccessible()) {
            tileSetMembership_[i] = Membership::Accessible;
            accessibleTiles_.push_back(tile);
            accessibleIndices_.push_back(i);
        }
        if (const auto* lock = Tiles::TileAs<const Tiles::LockTile>(tile)) {
            ++remainingLockTilesCount;
            if (lock->canReceiveKeys()) ++receivingLockTilesCount;
        }
    }
}

void Level::ComputeSolvableTiles() {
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

bool Level::FloorTilesStale() const {
    // The floor tiles change only when a tile arrives on the floor layer or leaves it.
    return layers_.empty() || floorTilesVersion_ != layers_.front()->tilesVersion();
}

void Level::ComputeFloorTiles() {
    allFloorTiles_.Clear();
    if (layers_.empty()) return;
    floorTilesVersion_ = layers_.front()->tilesVersion();
    for (auto* tile : layers_.front()->allTiles)
        if (auto* floor = Tiles::TileAs<Tiles::FloorTile>(tile)) allFloorTiles_.Add(floor);
}

void Level::Reset() {
    for (auto* tile : allTiles_.Snapshot()) tile->Reset();
    for (auto& layer : layers_) layer->Invalidate();
    Validate(false);
}

void Level::ReplaceTile(Tiles::Tile& oldTile, Tiles::Tile& newTile, bool triggerEvent) {
    allTiles_.Remove(&oldTile);
    allTiles_.Add(&newTile);
    Validate(false);
    if (triggerEvent) LevelEvents::instance().TriggerTileReplaced(*this, oldTile, newTile);
}

// --- initialisation ---------------------------------------------------------------------

void Level::Initialize() {
    // The deal: icons, keys, viral spawn pairs, the bottom shuffle and the floor tiles.
    levelInitializer_ = std::make_unique<LevelInitializer>(*this);
    levelInitializer_->Initialize();
    boosterTilesSpawner_ = std::make_unique<BoosterTilesSpawner>(*this);
    PauseTimer();
    InitPausedRemainingSeconds(std::max(0, TimerStartingSeconds()));
    PerformMove(MoveReason::NoMove);
}

LevelInitializer& Level::levelInitializer() const {
    if (!levelInitializer_) throw std::logic_error("Level " + levelGroup + "/" + std::to_string(number) + " is not initialized");
    return *levelInitializer_;
}

BoosterTilesSpawner& Level::boosterTilesSpawner() const {
    if (!boosterTilesSpawner_) throw std::logic_error("Level " + levelGroup + "/" + std::to_string(number) + " is not initialized");
    return *boosterTilesSpawner_;
}

// --- selection and moves ----------------------------------------------------------------

void Level::SetSelectedTile(Tiles::Tile* tile) {
    if (tile == selectedTile_) return;
    auto* previous = selectedTile_;
    selectedTile_ = tile;
    LevelEvents::instance().TriggerSelectedTileChanged(*this, tile);
    if (previous) previous->TriggerUpdated();
    if (tile) tile->TriggerUpdated();
}

void Level::ValidateSelectedTile() {
    if (!selectedTile_) return;
    if (!selectedTile_->isAccessible()) {
        log().Debug("Clearing inaccessible selected tile " + selectedTile_->name);
        ClearSelectedTile();
    } else if (selectedTile_->removed()) {
        log().Debug("Clearing removed selected tile " + selectedTile_->name);
        ClearSelectedTile();
    }
}

void Level::TilesSolved(MoveReason moveReason) {
    Validate(false);
    ConvertToStandardTiles();
    FallDown();
    SolveSingleTiles();
    ValidateSelectedTile();
    UpdateGoals();
    solvedTilesCount = static_cast<int>(std::count_if(allTiles_.begin(), allTiles_.end(), [](const Tiles::Tile* t) { return t->removed(); }));
    LevelEvents::instance().TriggerTilesSolved(*this);
    PerformMove(moveReason);
}

void Level::ConvertToStandardTiles() {
    std::vector<Tiles::IconTile*> candidates;
    for (auto* tile : remainingTiles_) {
        auto* icon = Tiles::TileAs<Tiles::IconTile>(tile);
        if (icon && !Tiles::TileIsExactly<Tiles::StandardTile>(*icon) && icon->canBeConvertedToStandardTile()) {
            candidates.push_back(icon);
        }
    }
    for (auto* icon : candidates) icon->ReplaceWithStandardTile();
}

bool Level::SolveSingleTiles() {
    std::vector<Tiles::SingleTile*> ready;
    for (auto* single : remainingSingleTiles())
        if (!single->solved() && single->isAccessibleIgnoringSolvedTiles()) ready.push_back(single);
    if (ready.empty()) return false;
    for (auto* single : ready) {
        log().Debug("Scheduling solve of single tile: " + single->ToString());
        ++runningSingleTileSolves;
        single->Solve(single);
    }
    log().Debug("SolveSingleTiles single tiles solved");
    TilesSolved(MoveReason::NoMove);
    return true;
}

void Level::UpdateGoals() {
    for (auto& goal : goals) goal->Update(*this);
}

void Level::PerformMove(MoveReason moveReason) {
    if (moveReason == MoveReason::Reshuffle || moveReason == MoveReason::SolvePair) {
        ++movesCount;
        LevelEvents::instance().TriggerMove(*this, moveReason);
    }
    // Each step reads the remaining tiles afresh, so it sees what the steps before changed.
    for (auto* changer : Tiles::OfKind<Tiles::MovesChangerTile>(remainingTiles_)) changer->OnMove(moveReason);
    for (auto* tile : std::vector<Tiles::Tile*>(remainingTiles_)) {
        if (auto* fog = Tiles::TileAs<AddOns::FogAddOn>(tile->addOn())) fog->OnMove(moveReason);
    }
    for (auto* key : Tiles::OfKind<Tiles::KeyTile>(remainingTiles_)) key->OnMove(moveReason);
    for (auto* tile : std::vector<Tiles::Tile*>(remainingTiles_)) {
        if (Tiles::TileAs<AddOns::EnclosedAddOn>(tile->addOn())) tile->TriggerUpdated();
    }
    for (auto* single : remainingSingleTiles()) single->OnMove(moveReason);
    // Single tiles left without a peer (never paired, or whose peer was solved) look again.
    for (auto* single : remainingSingleTiles()) single->InitializePeer();
    for (auto* blocking : Tiles::OfKind<Tiles::MultiBlockingTile>(remainingTiles_)) blocking->OnMove(moveReason);
    for (auto* spawner : remainingViralSpawnTiles()) spawner->OnMove(moveReason);
}

void Level::CheckFinished() {
    if (finished) {
        log().Debug("CheckFinished: Already finished!");
        return;
    }
    log().Debug("CheckFinished: Check");
    if (SolveSingleTiles() || runningSingleTileSolves > 0) return;
    UpdateGoals();
    const auto reachedGoals = std::count_if(goals.begin(), goals.end(), [](const auto& goal) { return goal->reached(); });
    if (reachedGoals == static_cast<long>(goals.size())) {
        log().Debug("WIN!");
        TriggerFinished(FinishReason::Success);
    } else if (totalSeconds > 0 && remainingSeconds() == 0) {
        log().Debug("LOST: Time over");
        TriggerFinished(FinishReason::TimeOver);
    } else if (solvableTiles_.empty() && !remainingTiles_.empty()) {
        log().Debug("No more solvable tiles");
        LevelEvents::instance().TriggerUnsolvable(*this);
    } else if (remainingTiles_.empty()) {
        log().Debug("LOST: No more tiles but not all goals reached");
        TriggerFinished(FinishReason::GoalsNotReached);
    } else if (totalSeconds > 0 || totalMovesCount <= 0 || remainingMovesCount() > 0) {
        log().Debug("CheckFinished: Not finished");
    } else {
        log().Debug("LOST: Out of moves: " + std::to_string(remainingMovesCount()));
        TriggerFinished(FinishReason::OutOfMoves);
    }
}

void Level::TriggerFinished(FinishReason reason) {
    if (finished) return;
    log().Debug("TRIGGER FINISHED");
    finished = true;
    finishReason = reason;
    PauseTimer();
    LevelEvents::instance().TriggerFinished(*this);
}

Tiles::LockTile* Level::QueueSolveClosestLock(const Tiles::Tile& causer) {
    Tiles::LockTile* closest = nullptr;
    long best = 0;
    for (auto* lock : Tiles::OfKind<Tiles::LockTile>(remainingTiles_)) {
        if (!lock->canReceiveKeys()) continue;
        const long dx = lock->x() - causer.x();
        const long dy = lock->y() - causer.y();
        const long squared = dx * dx + dy * dy;  // orders like the straight-line distance
        if (!closest || squared < best) {
            closest = lock;
            best = squared;
        }
    }
    if (closest) ++closest->queuedSolvesCount;
    return closest;
}

// --- timer ------------------------------------------------------------------------------

int Level::TimerStartingSeconds() const {
    if (const auto* progress = levelProgress()) return progress->totalSeconds;
    return totalSeconds;
}

void Level::Continue() {
    UnpauseTimer();
    finished = false;
}

void Level::ContinueWithMoves(int count) {
    bonusMovesCount += count - remainingMovesCount();
    Continue();
}

// --- derived properties -----------------------------------------------------------------

LevelGroupType Level::levelGroupType() const {
    if (levelGroup == "Map") return LevelGroupType::Map;
    if (levelGroup.rfind("LevelEvent_", 0) == 0) return LevelGroupType::LevelEvent;
    return LevelGroupType::Unknown;
}

Mode Level::mode() const {
    if (totalSeconds > 0) return Mode::Time;
    if (totalMovesCount <= 0) return Mode::Solve;
    return Mode::Moves;
}

LevelProgress* Level::levelProgress() const {
    if (levelGroupType() != LevelGroupType::Map) return nullptr;
    return context_->FindProgress(number);
}

int Level::MovesBudget() const {
    if (const auto* progress = levelProgress()) return progress->totalMovesCount;
    return totalMovesCount;
}

int Level::remainingMovesCount() const { return MovesBudget() + bonusMovesCount - movesCount; }

bool Level::supportsBoosters() const { return levelGroup != "Map" || number > 4; }

std::string Level::areaTrackingName() const {
    if (levelGroupType() != LevelGroupType::Map) return levelGroup;
    return "area" + FourDigits((number - 1) / 20 + 1);
}

std::string Level::levelTrackingName() const {
    if (levelGroupType() == LevelGroupType::Map) return "level" + FourDigits(number);
    return levelGroup + FourDigits(number);
}

bool Level::wouldLoseLevelEventEnergy() const { return levelGroupType() == LevelGroupType::LevelEvent && movesCount > 0; }

bool Level::wouldLoseGoldenPin() const {
    const auto* progress = levelProgress();
    return progress && progress->startedCount < 2;
}

bool Level::wouldLoseOrbs() const { return levelGroupType() == LevelGroupType::Map && collectedOrbs > 0; }

bool Level::wouldLoseEnergy() const {
    return levelGroupType() == LevelGroupType::Map && totalSeconds <= 0 && totalMovesCount >= 1 && movesCount > 0 &&
           !context_->HasInfiniteEnergy();
}

Boosters::Booster* Level::booster() const { return context_->FindBooster(boosterName); }

int Level::userBoosterLevel() const {
    if (levelGroupType() == LevelGroupType::LevelEvent) return boosterLevel;
    const auto* current = booster();
    return current ? current->levelNumber() : 0;
}

const Shared::Model::Areas::AreaConfig& Level::areaConfig() const {
    return context_->FindAreaConfig(number);
}

int Level::hintInterval() const {
    const int interval = areaConfig().hintInterval;
    return totalSeconds > 0 ? 2 * interval / 3 : interval;
}

bool Level::isCurrentMapLevelNumberUncapped() const {
    return levelGroupType() == LevelGroupType::Map && number == context_->CurrentMapLevelNumberUncapped();
}

bool Level::isCurrentMapLevelNumberCapped() const {
    return levelGroupType() == LevelGroupType::Map && number == context_->CurrentMapLevelNumberCapped();
}

std::string Level::friendlyName() const {
    return Shared::Model::Localizations::L10n::GetDynamicString("Level Name|" + name);
}

}  // namespace Tavorin::Tessaro::Game::Model::Levels
