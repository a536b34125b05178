#include "Game/Model/Levels/LevelPlayer.h"

#include <algorithm>
#include <stdexcept>

#include "Game/Model/AddOns/EnclosedAddOn.h"
#include "Game/Model/AddOns/FixerAddOn.h"
#include "Game/Model/AddOns/MoveAddOn.h"
#include "Game/Model/AddOns/TimeAddOn.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Levels/LevelEvents.h"
#include "Game/Model/Levels/LevelHint.h"
#include "Game/Model/Levels/PlayerTap.h"
#include "Game/Model/Levels/SingleTileReplacements.h"
#include "Game/Model/Tiles/AddOnChanges.h"
#include "Game/Model/Tiles/BombExplosion.h"
#include "Game/Model/Tiles/KeyTile.h"
#include "Game/Model/Tiles/LockTile.h"
#include "Game/Model/Tiles/MovesChangerTile.h"
#include "Game/Model/Tiles/PairTile.h"
#include "Game/Model/Tiles/SingleTile.h"
#include "Game/Model/Tiles/TileKind.h"

namespace Tavorin::Tessaro::Game::Model::Levels {

namespace {

// Whether any of the tiles carries an add-on of that kind. Most boards carry none, and a look
// costs less than the copy of the tiles that a walk which changes them needs.
template <typename Kind, typename TileRange>
bool AnyCarries(const TileRange& tiles) {
    return std::any_of(tiles.begin(), tiles.end(),
                       [](const Tiles::Tile* tile) { return Tiles::TileAs<const Kind>(tile->addOn()) != nullptr; });
}

}  // namespace

LevelPlayer::LevelPlayer(Level& level, Mode mode)
    : level_(level), mode_(mode), unsolvable_(LevelEvents::instance().OnUnsolvable.Subscribe([this](Level& unsolvable) {
          if (&unsolvable == &level_) ++unsolvableCount_;
      })) {
    for (const auto* tile : level_.allTiles()) {
        if (tile->removed() || tile->solved()) settledTiles_.insert(tile);
        if (const auto* single = Tiles::TileAs<const Tiles::SingleTile>(tile); single && single->originalTile) {
            settledTiles_.insert(single->originalTile);
        }
    }
}

bool LevelPlayer::Tap(Tiles::Tile& tile) {
    if (PlayerTap::Apply(level_, tile) != TapAnswer::Flipped) return false;
    Settle();
    return true;
}

bool LevelPlayer::PlayPair(Tiles::Tile& first, Tiles::Tile& second) {
    const bool tapped = Tap(first);
    return Tap(second) && tapped;
}

bool LevelPlayer::PlayHint() {
    const auto pair = level_.levelHint().GetBestSolvablePair();
    if (!pair) return false;
    if (level_.selectedTile()) level_.ClearSelectedTile();
    return PlayPair(*(*pair)[0], *(*pair)[1]);
}

std::optional<FinishReason> LevelPlayer::PlayToEnd(int maxPairs) {
    Settle();
    for (int played = 0; !level_.finished && played < maxPairs; ++played) {
        const int unsolvableBefore = unsolvableCount_;
        if (!PlayHint() || unsolvableCount_ > unsolvableBefore) break;
    }
    if (!level_.finished) return std::nullopt;
    return level_.finishReason;
}

bool LevelPlayer::Explode(Tiles::BombExplosion& explosion) {
    if (&explosion.level() != &level_) throw std::invalid_argument("The bomb belongs to another level");
    if (level_.finished) return false;
    explosion.Run();
    Settle();
    return true;
}

void LevelPlayer::Settle() {
    SettleBoard();
    level_.CheckFinished();
}

void LevelPlayer::SettleBoard() {
    while (RemoveASolvedSingleTile() || (mode_ == Mode::Headless && SettleAddOns())) {
    }
    PayBonuses();
}

bool LevelPlayer::RemoveASolvedSingleTile() {
    // What the single-tile controller does once its animation ends. A solved single tile has
    // left the remaining tiles but is still on the board.
    if (!level_.HoldsTileKind<Tiles::SingleTile>()) return false;
    for (auto* tile : level_.allTiles().Snapshot()) {
        auto* single = Tiles::TileAs<Tiles::SingleTile>(tile);
        if (!single || !single->solved() || single->removed()) continue;
        if (mode_ == Mode::Screen && singleTileClearedElsewhere && singleTileClearedElsewhere(*single)) continue;
        single->SetRemoved(true);
        level_.TilesSolved(MoveReason::SingleTile);
        if (level_.runningSingleTileSolves > 0) --level_.runningSingleTileSolves;
        return true;
    }
    return false;
}

bool LevelPlayer::SettleAddOns() {
    bool changed = false;
    // Every fence with an open side comes off; looking again until none does keeps that true
    // whatever the updates of the tiles it left change.
    const bool anyFence = level_.CarriesAddOnKind<AddOns::EnclosedAddOn>();
    for (bool opened = anyFence && AnyCarries<AddOns::EnclosedAddOn>(level_.remainingTiles()); opened;) {
        opened = false;
        for (auto* tile : std::vector<Tiles::Tile*>(level_.remainingTiles())) {
            auto* enclosed = Tiles::TileAs<AddOns::EnclosedAddOn>(tile->addOn());
            if (!enclosed || !enclosed->CanReveal()) continue;
            tile->RemoveAddOn<AddOns::EnclosedAddOn>();
            tile->TriggerUpdated();
            opened = changed = true;
        }
    }
    if (!level_.CarriesAddOnKind<AddOns::FixerAddOn>()) return changed;
    for (auto* tile : level_.allTiles().Snapshot()) {
        auto* fixer = Tiles::TileAs<AddOns::FixerAddOn>(tile->addOn());
        if (!fixer || !(tile->removed() || tile->solved()) || !fixedTiles_.insert(tile).second) continue;
        auto replacers = SingleTileReplacements::ChooseForFixer(*fixer);
        if (replacers.empty()) continue;
        for (auto& replacer : replacers) {
            if (auto* key = Tiles::TileAs<Tiles::KeyTile>(replacer.existingTile)) SendKey(*key);
            SingleTileReplacements::ReplaceOne(replacer);
        }
        level_.TilesSolved(MoveReason::NoMove);
        changed = true;
    }
    return changed;
}

void LevelPlayer::SendKey(Tiles::KeyTile& key) {
    if (!level_.hasLockTiles || key.keyRemoved) return;
    key.RemoveKey();
    if (auto* lock = level_.QueueSolveClosestLock(key)) level_.DeliverKey(*lock, key);
}

void LevelPlayer::PayBonuses() {
    // Only a tile that can pay a bonus when it goes needs looking up in the settled set: one
    // with an add-on (a move or time add-on pays) or a moves changer. Every other tile that has
    // gone pays nothing, and add-ons are only given to tiles still on the board, so it never
    // turns into a carrier; a move no longer looks up every tile that has gone.
    const bool holdsChangers = level_.HoldsTileKind<Tiles::MovesChangerTile>();
    const auto pay = [this, holdsChangers](Tiles::Tile* carrier) {
        if (!carrier || (!carrier->addOn() && !(holdsChangers && Tiles::TileIs<Tiles::MovesChangerTile>(*carrier)))) return;
        if (settledTiles_.contains(carrier)) return;
        const auto* changerCarrier = Tiles::TileAs<const Tiles::MovesChangerTile>(carrier);
        const bool flownBonus = Tiles::TileAs<const AddOns::MoveAddOn>(carrier->addOn()) ||
                                Tiles::TileAs<const AddOns::TimeAddOn>(carrier->addOn()) ||
                                (changerCarrier && changerCarrier->movesModifier != 0);
        // Looked at again at the next settling: paid by then, or left to this player.
        if (flownBonus && mode_ == Mode::Screen && bonusPaidElsewhere && bonusPaidElsewhere(*carrier)) return;
        settledTiles_.insert(carrier);
        if (Tiles::TileAs<const AddOns::MoveAddOn>(carrier->addOn())) {
            ++level_.bonusMovesCount;
        } else if (Tiles::TileAs<const AddOns::TimeAddOn>(carrier->addOn())) {
            level_.GiveTimeBonus(TIME_BONUS_SECONDS);
        } else if (auto* changer = Tiles::TileAs<Tiles::MovesChangerTile>(carrier)) {
            // The modifier it showed when it went, a penalty too; spent once paid.
            level_.bonusMovesCount += changer->movesModifier;
            changer->movesModifier = 0;
        }
    };
    if (!level_.HoldsTileKind<Tiles::SingleTile>()) {
        for (auto* tile : PossiblePayers())
            if (tile->removed() || tile->solved()) pay(tile);
        return;
    }
    for (auto* tile : level_.allTiles()) {
        if (tile->removed() || tile->solved()) pay(tile);
        // The tile a single tile stands in for is off the board.
        if (const auto* single = Tiles::TileAs<const Tiles::SingleTile>(tile)) pay(single->originalTile);
    }
}

const std::vector<Tiles::Tile*>& LevelPlayer::PossiblePayers() {
    const auto& tiles = level_.allTiles();
    if (possiblePayersVersion_ == tiles.version() && possiblePayersAddOnChanges_ == Tiles::AddOnChanges::count())
        return possiblePayers_;
    possiblePayersVersion_ = tiles.version();
    possiblePayersAddOnChanges_ = Tiles::AddOnChanges::count();
    possiblePayers_.clear();
    const bool holdsChangers = level_.HoldsTileKind<Tiles::MovesChangerTile>();
    for (auto* tile : tiles)
        if (tile->addOn() || (holdsChangers && Tiles::TileIs<Tiles::MovesChangerTile>(*tile))) possiblePayers_.push_back(tile);
    return possiblePayers_;
}

}  // namespace Tavorin::Tessaro::Game::Model::Levels
