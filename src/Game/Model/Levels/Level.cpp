/*
 * Runs one level's board from loading to finish. The constructor fills the level through a loader,
 * and Initialize deals the board and sets the paused timer. Validate works out the invalid layers
 * and then refreshes the tile sets, so a tile change shows in sets such as remainingTiles only
 * after a validation. A solve goes through TilesSolved, which settles the board and ends in
 * PerformMove, where the move is counted and the remaining tiles react. CheckFinished is a
 * separate step that judges a win, a loss or a stuck board.
 */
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

// Pads with zeros to at least four digits: 7 gives "0007", while 12345 keeps its five digits.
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
        // The parameter levelGroup was moved from in the initializer list, so the text has to come
        // from the member through this->.
        loader.LoadFromString(*levelJsonText, "level text of " + this->levelGroup + "/" + std::to_string(number));
    } else {
        loader.Load();
    }
    // This count and hasLockTiles are snapshots of the board as loaded, taken before Initialize
    // deals.
    initialRemainingTilesCount = static_cast<int>(remainingTiles().size());
    hasLockTiles = std::any_of(remainingTiles().begin(), remainingTiles().end(),
                               [](const Tiles::Tile* t) { return Tiles::TileAs<const Tiles::LockTile>(t) != nullptr; });
    levelHint_ = std::make_unique<LevelHint>(*this);
}

// Defined here because deleting the unique_ptr members needs the complete types, which the header
// only forward declares.
Level::~Level() = default;

// --- tiles and layers -------------------------------------------------------------------

Tiles::Tile* Level::Adopt(std::unique_ptr<Tiles::Tile> tile) {
    // The tile must not be null. Adopting gives it an owner and a level only; it joins the level's
    // tile set through AddTile or ReplaceTile, which store plain pointers.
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
    // The new layer is built before the vector grows, so its index equals its position: the first
    // layer gets 0.
    layers_.push_back(std::make_unique<Layer>(layerCount(), this));
    // The layer that was on top until now learns of the one above it; the first layer has none
    // below to tell.
    if (layers_.size() > 1) layers_[layers_.size() - 2]->StackNext(*layers_.back());
    return *layers_.back();
}

Tiles::Tile* Level::GetTileAtPosition(int x, int y) const {
    // Goes from the top layer down, so where tiles of several layers share a position the
    // uppermost one is returned.
    for (auto it = layers_.rbegin(); it != layers_.rend(); ++it) {
        if (auto* tile = (*it)->GetTileAtPosition(x, y)) return tile;
    }
    return nullptr;
}

Layer& Level::GetFirstEmptyLayer() {
    for (auto& layer : layers_) {
        // The bottom layer is passed over even when it is empty.
        if (layer->index > 0 && layer->allTiles.empty()) return *layer;
    }
    return AddLayer();
}

void Level::FallDown() {
    // Passes from the bottom up until one drops nothing, the board validated after each layer
    // a tile fell from; a layer where none fell changed nothing to validate.
    Validate(false);
    // The loop ends after one full pass without a drop, so a settled board costs a single pass.
    bool anyFell = true;
    while (anyFell) {
        anyFell = false;
        for (auto& layer : layers_) {
            if (!layer->FallDown()) continue;
            anyFell = true;
            Validate(false);
        }
    }
}

void Level::NoteSettledLayers() {
    for (auto& layer : layers_) layer->NoteSettledIfNothingCanFall();
}

// The caller gets its own vector, so refreshing the tile sets during a loop over it does no harm.
// The census check spares the scan when the level holds no such tile.
std::vector<Tiles::SingleTile*> Level::remainingSingleTiles() const {
    if (!HoldsTileKind<Tiles::SingleTile>()) return {};
    return Tiles::OfKind<Tiles::SingleTile>(remainingTiles());
}

std::vector<Tiles::ViralSpawnTile*> Level::remainingViralSpawnTiles() const {
    if (!HoldsTileKind<Tiles::ViralSpawnTile>()) return {};
    return Tiles::OfKind<Tiles::ViralSpawnTile>(remainingTiles());
}

int Level::accessiblePairsCount() const {
    std::map<std::string, int> counts;
    for (const auto* tile : accessiblePairTiles()) ++counts[tile->pairId()];
    int pairs = 0;
    // Whole pairs only: three free tiles of one id and two of another make 1 + 1 = 2 pairs.
    for (const auto& [pairId, count] : counts) pairs += count / 2;
    return pairs;
}

// --- validation and tile sets -----------------------------------------------------------

void Level::Validate(bool force) {
    bool anyValidated = false;
    // Stays true only while each validated layer can name the tiles it touched. One layer without
    // such a list makes the joined list incomplete, and the tile sets are then updated without it.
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
    // With no invalid layer the tile sets stay as they were, so whoever changes tiles must see
    // that the layer concerned is invalidated first.
    if (anyValidated) UpdateTileSets(onlyAroundChanges ? &touchedTiles_ : nullptr);
}

// The two lock counts are plain fields copied from the tile sets. Any path that refreshes the sets
// has to copy them again, as DeferDerivedTileSets does.
void Level::UpdateTileSets(const std::vector<Tiles::Tile*>* touched) {
    tileSets_.Update(allTiles_, layers_.empty() ? nullptr : layers_.front().get(), touched);
    remainingLockTilesCount = tileSets_.remainingLockTilesCount();
    receivingLockTilesCount = tileSets_.receivingLockTilesCount();
}

void Level::DeferDerivedTileSets(bool deferred) {
    tileSets_.Defer(deferred, allTiles_, layers_.empty() ? nullptr : layers_.front().get());
    remainingLockTilesCount = tileSets_.remainingLockTilesCount();
    receivingLockTilesCount = tileSets_.receivingLockTilesCount();
}

void Level::Reset() {
    // Walks a snapshot, so the loop does not depend on the tile set staying unchanged while tiles
    // reset.
    for (auto* tile : allTiles_.Snapshot()) tile->Reset();
    for (auto& layer : layers_) layer->Invalidate();
    Validate(false);
}

void Level::ReplaceTile(Tiles::Tile& oldTile, Tiles::Tile& newTile, bool triggerEvent) {
    // Only the level's tile set changes hands here; the layers are not edited. The old tile stays
    // in the arena, so listeners to the event can still read both tiles.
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
    // A negative starting time becomes 0.
    InitPausedRemainingSeconds(std::max(0, TimerStartingSeconds()));
    // NoMove lets the freshly dealt tiles run their move steps and look for peers once without
    // counting a move.
    PerformMove(MoveReason::NoMove);
    // The deal's frame can afford the look; the first move, which has a budget, then skips it.
    NoteSettledLayers();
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
    // Selecting the same tile again raises no event and updates no tile.
    if (tile == selectedTile_) return;
    auto* previous = selectedTile_;
    // Stored before the event goes out, so a listener that asks for selectedTile gets the new one.
    selectedTile_ = tile;
    LevelEvents::instance().TriggerSelectedTileChanged(*this, tile);
    if (previous) previous->TriggerUpdated();
    if (tile) tile->TriggerUpdated();
}

// Settling the board can remove the selected tile or block it. Either way it is cleared through
// SetSelectedTile, so listeners hear of it.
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
    // The steps below read the tile sets, so the solved tiles must be taken into account first.
    Validate(false);
    ConvertToStandardTiles();
    FallDown();
    // When single tiles are ready this runs a whole nested TilesSolved with NoMove, event
    // included, before the outer call goes on. The outer call alone carries the original reason,
    // so a solved pair counts as one move however many single tiles follow.
    SolveSingleTiles();
    ValidateSelectedTile();
    UpdateGoals();
    // Counted afresh rather than added up, so nested calls cannot count a tile twice.
    solvedTilesCount = static_cast<int>(std::count_if(allTiles_.begin(), allTiles_.end(), [](const Tiles::Tile* t) { return t->removed(); }));
    LevelEvents::instance().TriggerTilesSolved(*this);
    PerformMove(moveReason);
}

void Level::ConvertToStandardTiles() {
    // Only icon tiles of a special kind turn into standard tiles.
    if (!tileKindCensus_.HoldsOtherThan<Tiles::IconTile, Tiles::StandardTile>(allTiles_)) return;
    // Candidates are gathered first because replacing a tile can refresh remainingTiles, which
    // would break a loop running over it.
    std::vector<Tiles::IconTile*> candidates;
    for (auto* tile : remainingTiles()) {
        auto* icon = Tiles::TileAs<Tiles::IconTile>(tile);
        if (icon && !Tiles::TileIsExactly<Tiles::StandardTile>(*icon) && icon->canBeConvertedToStandardTile()) {
            candidates.push_back(icon);
        }
    }
    for (auto* icon : candidates) icon->ReplaceWithStandardTile();
}

bool Level::SolveSingleTiles() {
    // The round is fixed before any tile is solved, so one solve does not change which others
    // belong to it.
    std::vector<Tiles::SingleTile*> ready;
    for (auto* single : remainingSingleTiles())
        if (!single->solved() && single->isAccessibleIgnoringSolvedTiles()) ready.push_back(single);
    if (ready.empty()) return false;
    for (auto* single : ready) {
        log().Debug("Scheduling solve of single tile: " + single->ToString());
        // CheckFinished gives no verdict while this is above zero, so it must come back down
        // before that check can end the level.
        ++runningSingleTileSolves;
        single->Solve(single);
    }
    log().Debug("SolveSingleTiles single tiles solved");
    // Settling may free more single tiles, which are then solved in turn; the recursion stops once
    // none is ready.
    TilesSolved(MoveReason::NoMove);
    return true;
}

void Level::UpdateGoals() {
    for (auto& goal : goals) goal->Update(*this);
}

void Level::PerformMove(MoveReason moveReason) {
    // Other reasons run the steps below without using up a move. The count goes up before the
    // event, so listeners read the new number.
    if (moveReason == MoveReason::Reshuffle || moveReason == MoveReason::SolvePair) {
        ++movesCount;
        LevelEvents::instance().TriggerMove(*this, moveReason);
    }
    // Each step reads the remaining tiles afresh, so it sees what the steps before changed.
    // A kind the board never held, or an add-on no tile carries, has no step to take.
    if (HoldsTileKind<Tiles::MovesChangerTile>()) {
        for (auto* changer : Tiles::OfKind<Tiles::MovesChangerTile>(remainingTiles())) changer->OnMove(moveReason);
    }
    if (CarriesAddOnKind<AddOns::FogAddOn>()) {
        // Loops over a copy, since remainingTiles returns a reference to a vector that a
        // validation during OnMove would rewrite.
        for (auto* tile : std::vector<Tiles::Tile*>(remainingTiles())) {
            if (auto* fog = Tiles::TileAs<AddOns::FogAddOn>(tile->addOn())) fog->OnMove(moveReason);
        }
    }
    if (HoldsTileKind<Tiles::KeyTile>()) {
        for (auto* key : Tiles::OfKind<Tiles::KeyTile>(remainingTiles())) key->OnMove(moveReason);
    }
    if (CarriesAddOnKind<AddOns::EnclosedAddOn>()) {
        for (auto* tile : std::vector<Tiles::Tile*>(remainingTiles())) {
            if (Tiles::TileAs<AddOns::EnclosedAddOn>(tile->addOn())) tile->TriggerUpdated();
        }
    }
    for (auto* single : remainingSingleTiles()) single->OnMove(moveReason);
    // Single tiles left without a peer (never paired, or whose peer was solved) look again.
    for (auto* single : remainingSingleTiles()) single->InitializePeer();
    if (HoldsTileKind<Tiles::MultiBlockingTile>()) {
        for (auto* blocking : Tiles::OfKind<Tiles::MultiBlockingTile>(remainingTiles())) blocking->OnMove(moveReason);
    }
    for (auto* spawner : remainingViralSpawnTiles()) spawner->OnMove(moveReason);
}

void Level::CheckFinished(FinishCheck check) {
    if (finished) {
        log().Debug("CheckFinished: Already finished!");
        return;
    }
    log().Debug(check == FinishCheck::Full ? "CheckFinished: Check" : "CheckFinished: stuck board check");
    // This check can itself change the board. If it solves single tiles, or solves are still
    // running, it returns without a verdict and another check has to follow.
    if (SolveSingleTiles() || runningSingleTileSolves > 0) return;
    UpdateGoals();
    const auto reachedGoals = std::count_if(goals.begin(), goals.end(), [](const auto& goal) { return goal->reached(); });
    // A level without goals counts as won, since 0 equals 0.
    const bool won = reachedGoals == static_cast<long>(goals.size());
    const auto reportStuck = [this] {
        log().Debug("No more solvable tiles");
        LevelEvents::instance().TriggerUnsolvable(*this);
    };
    if (check == FinishCheck::StuckBoardOnly) {
        // A win waits for what is on its way; a board without a free tile cannot.
        if (!won && stuck()) reportStuck();
        return;
    }
    // The win is tested first, so reaching the last goal with the final move or second still wins.
    if (won) {
        log().Debug("WIN!");
        TriggerFinished(FinishReason::Success);
    } else if (totalSeconds > 0 && remainingSeconds() == 0) {
        log().Debug("LOST: Time over");
        TriggerFinished(FinishReason::TimeOver);
    } else if (stuck()) {
        // Being stuck is only reported; the level stays unfinished, so play can go on.
        reportStuck();
    } else if (remainingTiles().empty()) {
        log().Debug("LOST: No more tiles but not all goals reached");
        TriggerFinished(FinishReason::GoalsNotReached);
    } else if (totalSeconds > 0 || totalMovesCount <= 0 || remainingMovesCount() > 0) {
        log().Debug("CheckFinished: Not finished");
    } else {
        // Only an untimed level with a moves limit and no moves left gets here; a timed level
        // never loses by its moves.
        log().Debug("LOST: Out of moves: " + std::to_string(remainingMovesCount()));
        TriggerFinished(FinishReason::OutOfMoves);
    }
}

void Level::TriggerFinished(FinishReason reason) {
    // The first reason stands until Continue clears the flag.
    if (finished) return;
    log().Debug("TRIGGER FINISHED");
    // State and timer are settled before the event, so listeners see a finished, paused level.
    finished = true;
    finishReason = reason;
    PauseTimer();
    LevelEvents::instance().TriggerFinished(*this);
}

Tiles::LockTile* Level::QueueSolveClosestLock(const Tiles::Tile& causer) {
    Tiles::LockTile* closest = nullptr;
    long best = 0;
    for (auto* lock : Tiles::OfKind<Tiles::LockTile>(remainingTiles())) {
        if (!lock->canReceiveKeys()) continue;
        const long dx = lock->x() - causer.x();
        const long dy = lock->y() - causer.y();
        // An offset of 3 and 4 gives 25 and one of 5 and 1 gives 26, so the first lock is nearer;
        // no root is needed.
        const long squared = dx * dx + dy * dy;  // orders like the straight-line distance
        // The strict comparison keeps the earlier lock when two are equally far.
        if (!closest || squared < best) {
            closest = lock;
            best = squared;
        }
    }
    // Reserves a hit on the lock, which DeliverKey gives back. With no lock able to take a key,
    // nothing is queued and null is returned.
    if (closest) ++closest->queuedSolvesCount;
    return closest;
}

void Level::DeliverKey(Tiles::LockTile& lock, Tiles::Tile& key) {
    // Lowered even when the lock has gone, so each queued key must be delivered exactly once to
    // keep the count right.
    --lock.queuedSolvesCount;
    if (!lock.removed()) lock.Solve(&key);
    TilesSolved(MoveReason::NoMove);
}

// --- timer ------------------------------------------------------------------------------

int Level::TimerStartingSeconds() const {
    if (const auto* progress = levelProgress()) return progress->totalSeconds;
    return totalSeconds;
}

void Level::Continue() {
    UnpauseTimer();
    // finishReason keeps its old value, so it means something only while finished is true.
    finished = false;
}

void Level::ContinueWithMoves(int count) {
    // Sets the moves left to count instead of adding to them: with 3 left and a count of 5 the
    // bonus grows by 2, leaving 5.
    bonusMovesCount += count - remainingMovesCount();
    Continue();
}

// --- derived properties -----------------------------------------------------------------

LevelGroupType Level::levelGroupType() const {
    if (levelGroup == "Map") return LevelGroupType::Map;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    if (levelGroup.rfind("LevelEvent_", 0) == 0) return LevelGroupType::LevelEvent;
    return LevelGroupType::Unknown;
}

Mode Level::mode() const {
    // Time goes first: a level with both a time and a moves limit is in Time mode.
    if (totalSeconds > 0) return Mode::Time;
    if (totalMovesCount <= 0) return Mode::Solve;
    return Mode::Moves;
}

LevelProgress* Level::levelProgress() const {
    // Callers must expect null, both for other groups and when no progress is found.
    if (levelGroupType() != LevelGroupType::Map) return nullptr;
    return context_->FindProgress(number);
}

int Level::MovesBudget() const {
    if (const auto* progress = levelProgress()) return progress->totalMovesCount;
    return totalMovesCount;
}

// Can go below zero. Without a moves limit it does so from the first move, so check for a limit
// before relying on it.
int Level::remainingMovesCount() const { return MovesBudget() + bonusMovesCount - movesCount; }

// Map levels up to 4 go without boosters; other groups have them at any number.
bool Level::supportsBoosters() const { return levelGroup != "Map" || number > 4; }

std::string Level::areaTrackingName() const {
    if (levelGroupType() != LevelGroupType::Map) return levelGroup;
    // Twenty levels make an area: level 20 gives 19 / 20 + 1 = 1, and level 21 gives "area0002".
    return "area" + FourDigits((number - 1) / 20 + 1);
}

std::string Level::levelTrackingName() const {
    if (levelGroupType() == LevelGroupType::Map) return "level" + FourDigits(number);
    return levelGroup + FourDigits(number);
}

bool Level::wouldLoseLevelEventEnergy() const { return levelGroupType() == LevelGroupType::LevelEvent && movesCount > 0; }

bool Level::wouldLoseGoldenPin() const {
    const auto* progress = levelProgress();
    // True while the level has been started fewer than twice; without stored progress there is
    // nothing to lose.
    return progress && progress->startedCount < 2;
}

bool Level::wouldLoseOrbs() const { return levelGroupType() == LevelGroupType::Map && collectedOrbs > 0; }

bool Level::wouldLoseEnergy() const {
    // Applies only to untimed map levels with a moves limit, once a move has been made.
    return levelGroupType() == LevelGroupType::Map && totalSeconds <= 0 && totalMovesCount >= 1 && movesCount > 0 &&
           !context_->HasInfiniteEnergy();
}

Boosters::Booster* Level::booster() const { return context_->FindBooster(boosterName); }

int Level::userBoosterLevel() const {
    // Event levels take the booster level from the level file, others from the player's booster,
    // or 0 without one.
    if (levelGroupType() == LevelGroupType::LevelEvent) return boosterLevel;
    const auto* current = booster();
    return current ? current->levelNumber() : 0;
}

const Shared::Model::Areas::AreaConfig& Level::areaConfig() const {
    return context_->FindAreaConfig(number);
}

int Level::hintInterval() const {
    const int interval = areaConfig().hintInterval;
    // Multiplying before dividing loses less to rounding: an interval of 20 gives 40 / 3 = 13,
    // where dividing first would give 12.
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
