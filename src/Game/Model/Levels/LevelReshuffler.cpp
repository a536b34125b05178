/*
 * Reshuffles by trial: Start fixes the target and the number of tries, Step carries them out, and
 * Finish settles which board stays. A try swaps tiles or icons, lets the level's initializer deal
 * the icons again over one or more passes, then validates the level and records the outcome. Tries
 * build on each other, since the board is not reset between them. The best state so far is held as
 * a snapshot and goes back only if a later try left something worse.
 */
#include "Game/Model/Levels/LevelReshuffler.h"

#include <algorithm>
#include <chrono>
#include <sstream>
#include <string>

#include "Engine/Services/Services.h"
#include "Game/Model/AddOns/EnclosedAddOn.h"
#include "Game/Model/AddOns/FogAddOn.h"
#include "Game/Model/AddOns/MoveAddOn.h"
#include "Game/Model/AddOns/TimeAddOn.h"
#include "Game/Model/AddOns/ViralAddOn.h"
#include "Game/Model/Levels/Layer.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Levels/LevelInitializer.h"
#include "Game/Model/Tiles/BoosterTile.h"
#include "Game/Model/Tiles/IceTile.h"
#include "Game/Model/Tiles/IconTile.h"
#include "Game/Model/Tiles/MovesChangerTile.h"
#include "Game/Model/Tiles/MultiTile.h"
#include "Game/Model/Tiles/PairTile.h"
#include "Game/Model/Tiles/TileKind.h"
#include "Game/Model/Tiles/ViralSpawnTile.h"
#include "Shared/Model/ListUtil.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Game::Model::Levels {

using Shared::Model::ListUtil;
using Tiles::IconTile;
using Tiles::Tile;

namespace {

const Shared::Model::Log& log() { return Shared::Model::Log::Of<LevelReshuffler>(); }

template <typename T>
bool Is(const Tile& tile) {
    return Tiles::TileAs<const T>(&tile) != nullptr;
}

template <typename T>
bool AddOnIs(const Tile& tile) {
    return tile.addOn() && Tiles::TileAs<const T>(tile.addOn()) != nullptr;
}

// The solvable tiles also hold kinds that count by themselves, so a list with entries does not
// prove there is a pair to play. A pair tile is listed only when it solves with another free tile.
bool HasSolvablePair(const Level& level) {
    return std::any_of(level.solvableTiles().begin(), level.solvableTiles().end(),
                       [](const Tile* tile) { return Is<Tiles::PairTile>(*tile); });
}

// Each of the two tiles takes the other's place. Both leave their layers first, so neither
// lands on cells the other still holds.
void SwapPlaces(Tile& a, Tile& b) {
    // ShuffleOnce may draw a tile as its own partner; it then stays where it is.
    if (&a == &b) return;
    Layer* layerA = a.layer();
    Layer* layerB = b.layer();
    const int ax = a.x(), ay = a.y(), bx = b.x(), by = b.y();
    a.SetLayer(nullptr);
    b.SetLayer(nullptr);
    a.SetX(bx);
    a.SetY(by);
    b.SetX(ax);
    b.SetY(ay);
    a.SetLayer(layerB);
    b.SetLayer(layerA);
}

}  // namespace

int LevelReshuffler::TriesFor(int remainingTilesCount) {
    // Whole-number division: 10 tiles give 60 / 10 + 5 = 11 tries, and from 61 tiles on it is 5.
    // The test for zero keeps an empty board from dividing by zero.
    return remainingTilesCount > 0 ? 60 / remainingTilesCount + 5 : 5;
}

bool LevelReshuffler::IsTileToReshuffle(const Tile& tile) {
    return Is<Tiles::PairTile>(tile) && !Is<Tiles::ViralSpawnTile>(tile) && !Is<Tiles::BoosterTile>(tile);
}

bool LevelReshuffler::IsPersistentIconTile(const Tile& tile) {
    // A tile without an icon has nothing to trade, so it is never pinned and can only change
    // places.
    if (!Is<IconTile>(tile)) return false;
    if (Is<Tiles::MultiTile>(tile) || Is<Tiles::IceTile>(tile) || Is<Tiles::MovesChangerTile>(tile)) return true;
    // A fixer add-on does not pin its tile.
    return AddOnIs<AddOns::FogAddOn>(tile) || AddOnIs<AddOns::ViralAddOn>(tile) || AddOnIs<AddOns::EnclosedAddOn>(tile) ||
           AddOnIs<AddOns::MoveAddOn>(tile) || AddOnIs<AddOns::TimeAddOn>(tile);
}

// Makes one round of random exchanges among the remaining tiles. It does not check whether the
// result can be played; Step does that after the re-deal.
void LevelReshuffler::ShuffleOnce() {
    std::vector<Tile*> candidates;
    std::vector<Tile*> movable;
    std::vector<IconTile*> iconTiles;
    for (Tile* tile : level_.remainingTiles()) {
        if (IsTileToReshuffle(*tile)) {
            candidates.push_back(tile);
            if (!IsPersistentIconTile(*tile)) movable.push_back(tile);
        }
        if (auto* iconTile = Tiles::TileAs<IconTile>(tile)) iconTiles.push_back(iconTile);
    }
    auto& random = Engine::Services::SharedRandom();
    // Stops with one candidate left. With A, B and C all movable, drawing A with partner B removes
    // both from the candidates, and C keeps its place in this round.
    while (candidates.size() > 1) {
        Tile* tile = ListUtil::RemoveRandomItem(candidates);
        Tile* other = nullptr;
        // This test also makes the cast below valid and means iconTiles holds at least this tile.
        // The partner stays a candidate, so it can still have a turn of its own.
        if (IsPersistentIconTile(*tile)) {
            // It keeps its place and only trades icons.
            IconTile* otherIcon = iconTiles[static_cast<std::size_t>(random.Range(0, static_cast<int>(iconTiles.size())))];
            std::swap(static_cast<IconTile&>(*tile).iconNumber, otherIcon->iconNumber);
            other = otherIcon;
        } else {
            // The list holds at least the tile itself, so the draw has something to pick. It does
            // not shrink, so a tile that has already moved can be drawn and moved again.
            other = movable[static_cast<std::size_t>(random.Range(0, static_cast<int>(movable.size())))];
            // Each tile is a candidate once at most.
            if (const auto found = std::find(candidates.begin(), candidates.end(), other); found != candidates.end())
                candidates.erase(found);
            SwapPlaces(*tile, *other);
        }
        tile->TriggerUpdated();
        other->TriggerUpdated();
    }
}

// Reads the solvable tiles, so the level must be validated first. A layer of -1 marks a tile on no
// layer, and an icon of -1 a tile without one.
LevelReshuffler::BoardState LevelReshuffler::Capture(int uninitialized, int tryIndex) const {
    BoardState state;
    state.allTiles = level_.allTiles().items();
    for (Tile* tile : level_.remainingTiles()) {
        const auto* iconTile = Tiles::TileAs<const IconTile>(tile);
        state.placements.push_back({tile, tile->layer() ? tile->layer()->index : -1, tile->x(), tile->y(),
                                    iconTile ? iconTile->iconNumber : -1, tile->partnerId});
    }
    state.outcome.hasSolvablePair = HasSolvablePair(level_);
    state.outcome.uninitialized = uninitialized;
    state.outcome.solvableCount = static_cast<int>(level_.solvableTiles().size());
    state.tryIndex = tryIndex;
    return state;
}

// A try with a pair, 4 tiles left over and 2 solvable beats one with no pair, none left over and 9
// solvable. Equal outcomes are not better either way, which lets Step favour the later try.
bool LevelReshuffler::TryOutcome::BetterThan(const TryOutcome& other) const {
    if (hasSolvablePair != other.hasSolvablePair) return hasSolvablePair;
    if (uninitialized != other.uninitialized) return uninitialized < other.uninitialized;
    return solvableCount > other.solvableCount;
}

bool LevelReshuffler::Restore(const BoardState& state) {
    // A try that replaced tiles (a viral pair dealt during the re-deal) changed what the
    // board is made of; an earlier state can no longer be put back.
    if (state.allTiles != level_.allTiles().items()) return false;
    // Every tile leaves its layer before any is placed, because a tile's old cells may now be held
    // by another. Layers are given back only once all coordinates are set.
    for (const auto& placement : state.placements) placement.tile->SetLayer(nullptr);
    for (const auto& placement : state.placements) {
        Tile& tile = *placement.tile;
        tile.SetX(placement.x);
        tile.SetY(placement.y);
        tile.partnerId = placement.partnerId;
        if (auto* iconTile = Tiles::TileAs<IconTile>(&tile)) iconTile->iconNumber = placement.iconNumber;
    }
    for (const auto& placement : state.placements)
        if (placement.layer >= 0) placement.tile->SetLayer(level_.GetLayer(placement.layer));
    level_.Validate(false);
    // The icons were written straight into the tiles, so the initializer's counts must be worked
    // out again to match them.
    level_.levelInitializer().InitializeIconNumberCounts();
    return true;
}

LevelReshuffler::Result LevelReshuffler::Reshuffle() {
    Start();
    while (Step()) {
    }
    return Finish();
}

std::size_t LevelReshuffler::tilesPerStep() const { return level_.remainingTiles().size(); }

void LevelReshuffler::Start() {
    const auto started = std::chrono::steady_clock::now();
    // The ideal is that every tile now free becomes solvable; Step lowers this as tries go by.
    target_ = static_cast<double>(level_.accessibleTiles().size());
    result_ = Result{};
    result_.tries = TriesFor(static_cast<int>(level_.remainingTiles().size()));
    uninitialized_ = -1;
    best_ = BoardState{};
    haveBest_ = false;
    // If Finish follows without a step, this keeps it from restoring the empty snapshot; keptTry
    // is then -1.
    lastIsBest_ = true;
    over_ = false;
    redealing_ = false;
    {
        std::ostringstream line;
        line << "Reshuffle: starting to find " << target_ << " sovlable tiles";
        log().Debug(line.str());
    }
    spent_ = std::chrono::steady_clock::now() - started;
}

bool LevelReshuffler::Step() {
    if (over_) return false;
    const auto started = std::chrono::steady_clock::now();
    auto& initializer = level_.levelInitializer();
    // Swaps happen only at the start of a try. While a re-deal is under way, a step goes straight
    // to its next pass, since new swaps would disturb the deal in progress.
    if (!redealing_) {
        ShuffleOnce();
        level_.Validate(false);
        initializer.StartReInitialize();
    }
    redealing_ = !initializer.ReInitializePass(false, true);
    if (redealing_) {
        spent_ += std::chrono::steady_clock::now() - started;
        return true;
    }
    uninitialized_ = initializer.reInitializeLeftOver();
    // The re-deal changed icons, so the solvable tiles must be worked out again before Capture
    // reads them.
    level_.Validate(false);

    BoardState current = Capture(uninitialized_, static_cast<int>(result_.outcomes.size()));
    result_.outcomes.push_back(current.outcome);
    // A try that replaced tiles (a viral pair dealt in the re-deal) changed what the
    // board is made of: earlier states can no longer be put back.
    if (haveBest_ && current.allTiles != best_.allTiles) haveBest_ = false;
    // A tie goes to the current try, which saves a restore in Finish.
    lastIsBest_ = !haveBest_ || !best_.outcome.BetterThan(current.outcome);
    if (lastIsBest_) {
        best_ = std::move(current);
        haveBest_ = true;
    }
    // Lowered before the comparison below. Starting from 12 free tiles, the second try is held to
    // about 11.33 and so needs 12 solvable tiles; the fourth is held to about 10.67, so 11 are
    // enough.
    target_ -= 1.0 / 3.0;
    // Tested first, so a last allowed try that also meets the target does not claim the board, and
    // a better earlier one can still be put back.
    if (static_cast<int>(result_.outcomes.size()) >= result_.tries) {
        over_ = true;
    } else if (uninitialized_ == 0 && static_cast<double>(level_.solvableTiles().size()) >= target_) {
        lastIsBest_ = true;  // the board reached the target: it stays
        over_ = true;
    }
    spent_ += std::chrono::steady_clock::now() - started;
    return !over_;
}

LevelReshuffler::Result LevelReshuffler::Finish() {
    const auto started = std::chrono::steady_clock::now();
    Result result = std::move(result_);
    result_ = Result{};
    int uninitialized = uninitialized_;
    result.keptTry = static_cast<int>(result.outcomes.size()) - 1;
    // If Restore refuses, the board is untouched and the last try stands, with keptTry already
    // pointing to it.
    if (!lastIsBest_ && Restore(best_)) {
        uninitialized = best_.outcome.uninitialized;
        result.keptTry = best_.tryIndex;
    }

    level_.ClearSelectedTile();
    ++level_.reshufflesCount;
    // Goes through a copy, so a listener that changes the remaining tiles does not upset the loop.
    for (Tile* tile : std::vector<Tile*>(level_.remainingTiles())) tile->TriggerUpdated();
    // Every tile that moved counts as a change of its layers; the next move need not look
    // at all of them for falls when none can.
    level_.NoteSettledLayers();

    spent_ += std::chrono::steady_clock::now() - started;
    const double elapsed = std::chrono::duration<double, std::milli>(spent_).count();
    std::ostringstream line;
    line << result.outcomes.size() << "/" << result.tries << " reshuffle tries with " << uninitialized << " uninitialized tiles took "
         << elapsed << "ms - now " << level_.solvableTiles().size() << " solvable tiles";
    log().Debug(line.str());
    return result;
}

}  // namespace Tavorin::Tessaro::Game::Model::Levels
