/*
 * Carries one bomb's hits through to the level: placeholders leave first, the bomb's kind applies
 * its hits through the step methods here, then keys reach their locks and the level settles. The
 * steps record removed, thrown and new tiles as they go. With the defer flags set, keys and single
 * tiles are chosen at the same moment but left in lists for the screen to carry out.
 */
#include "Game/Model/Tiles/BombExplosion.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>

#include "Game/Model/Levels/Level.h"
#include "Game/Model/Levels/SingleTileReplacements.h"
#include "Game/Model/Tiles/BombTile.h"
#include "Game/Model/Tiles/KeyTile.h"
#include "Game/Model/Tiles/LockTile.h"
#include "Game/Model/Tiles/TileKind.h"
#include "Game/Model/Tiles/TileReplacer.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {
namespace {
const Shared::Model::Log& log() { return Shared::Model::Log::Of<BombExplosion>(); }
}  // namespace

// Keeps a pointer to the target, which must outlive the explosion. The check lets bomb() and
// level() dereference without testing.
BombExplosion::BombExplosion(BombTarget& target) : target_(&target) {
    if (!target.bombTile || !target.bombTile->level()) throw std::invalid_argument("A bomb target needs a bomb on a level");
}

Levels::Level& BombExplosion::level() const { return *bomb().level(); }

void BombExplosion::Run() {
    Begin();
    bomb().Explode(*this);
    End();
}

void BombExplosion::Begin() {
    if (ran_) throw std::logic_error(bomb().name + " has already exploded");
    ran_ = true;
    // A ghost or preview holds its cells; nothing may fall or land while one is there.
    bomb().RemovePlaceholderTiles(*target_);
}

void BombExplosion::End() {
    DeliverKeys();
    level().TilesSolved(Levels::MoveReason::NoMove);
}

void BombExplosion::Throw(Tile& tile) {
    tile.SetRemoved(true);
    removedTiles_.push_back(&tile);
    thrownTiles_.push_back(&tile);
}

void BombExplosion::SolveTile(Tile& tile) {
    tile.Solve(&bomb());
    // A tile that needs more hits stays on the board and isn't recorded.
    if (!tile.removed() && !tile.solved()) return;
    removedTiles_.push_back(&tile);
    if (auto* key = Tiles::TileAs<KeyTile>(&tile)) SendKey(*key);
}

void BombExplosion::SendKey(KeyTile& key) {
    // keyRemoved keeps a key from being sent twice when its tile is reached by more than one step.
    if (!level().hasLockTiles || key.keyRemoved) return;
    key.RemoveKey();
    // The lock is chosen as the key sets off, so several keys spread over the locks.
    auto* lock = level().QueueSolveClosestLock(key);
    if (!lock) {
        log().Debug("No lock takes the key of " + key.ToString());
        return;
    }
    keysInFlight.push_back({&key, lock});
}

void BombExplosion::DeliverKeys() {
    if (deferKeys) return;
    // A key that arrives may open its lock, and the board changes: one settling per key, as
    // the key flights land one by one.
    for (auto [key, lock] : keysInFlight) level().DeliverKey(*lock, *key);
    keysInFlight.clear();
}

void BombExplosion::ActivateSingleTiles(int activatorsCount, const std::vector<Tile*>& lowPrioTiles) {
    auto& currentLevel = level();
    auto replacers = Levels::SingleTileReplacements::ChooseForActivators(currentLevel, activatorsCount, lowPrioTiles);
    if (deferSingleTiles) {
        // Clamped at both ends: 3 activators with 2 tiles give 2 sources, and a negative count
        // gives none.
        const auto sources = std::min(static_cast<std::size_t>(std::max(activatorsCount, 0)), lowPrioTiles.size());
        activatorSourceTiles.insert(activatorSourceTiles.end(), lowPrioTiles.begin(), lowPrioTiles.begin() + static_cast<std::ptrdiff_t>(sources));
        pendingSingleTiles.insert(pendingSingleTiles.end(), replacers.begin(), replacers.end());
        return;
    }
    for (auto& replacer : replacers) Replace(replacer);
    currentLevel.TilesSolved(Levels::MoveReason::NoMove);
}

void BombExplosion::Replace(TileReplacer& replacer) {
    // The key has to leave before the replacement, while its tile is still the one in place.
    if (auto* key = Tiles::TileAs<KeyTile>(replacer.existingTile)) SendKey(*key);
    Levels::SingleTileReplacements::ReplaceOne(replacer);
    newTiles_.push_back(replacer.newTile);
}

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
