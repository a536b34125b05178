/*
 * Aims at one tile and treats it according to its kind. bombTargetTiles passes the level's
 * remaining tiles through IsHammerTarget, which carries the whole kind check because
 * IsAffectedTile accepts every tile. Explode solves the bomb, then takes the first branch that
 * fits the tile; fog is tested first, so a fogged tile loses its fog and nothing else in that
 * blow.
 */
#include "Game/Model/Tiles/HammerBombTile.h"

#include <stdexcept>

#include "Game/Model/AddOns/FogAddOn.h"
#include "Game/Model/Levels/Layer.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Tiles/BombExplosion.h"
#include "Game/Model/Tiles/BoosterTile.h"
#include "Game/Model/Tiles/IceTile.h"
#include "Game/Model/Tiles/KeyTile.h"
#include "Game/Model/Tiles/LockTile.h"
#include "Game/Model/Tiles/MovesChangerTile.h"
#include "Game/Model/Tiles/MultiBlockingTile.h"
#include "Game/Model/Tiles/StandardTile.h"
#include "Game/Model/Tiles/TileKind.h"
#include "Game/Model/Tiles/ViralSpawnTile.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {
namespace {
const Shared::Model::Log& log() { return Shared::Model::Log::Of<HammerBombTile>(); }

// Visibility and access differ by kind: fog and ice need full view, multi-blocking and lock tiles
// go by originalIsAccessible, and the rest must be accessible.
bool IsHammerTarget(const Tile& t) {
    if (t.isFullyVisible()) {
        if (Tiles::TileAs<const AddOns::FogAddOn>(t.addOn())) return true;
        if (const auto* ice = Tiles::TileAs<const IceTile>(&t); ice && ice->blockCounter() > 0) return true;
    }
    if (const auto* multi = Tiles::TileAs<const MultiBlockingTile>(&t); multi && multi->originalIsAccessible) return true;
    if (t.isAccessible() && (Tiles::TileAs<const StandardTile>(&t) || Tiles::TileAs<const BoosterTile>(&t) ||
                             Tiles::TileAs<const MovesChangerTile>(&t) || Tiles::TileAs<const KeyTile>(&t))) {
        return true;
    }
    if (const auto* lock = Tiles::TileAs<const LockTile>(&t); lock && lock->originalIsAccessible) return true;
    if (const auto* viral = Tiles::TileAs<const ViralSpawnTile>(&t)) {
        // A counter of 2 still qualifies; 3 does not.
        const bool result = viral->isAccessible() && viral->counter < 3;
        log().Debug(viral->ToString() + " with counter " + std::to_string(viral->counter) + " is " + (result ? "True" : "False"));
        return result;
    }
    return false;
}
}  // namespace

std::vector<Tile*> HammerBombTile::bombTargetTiles() const {
    std::vector<Tile*> result;
    for (auto* tile : level()->remainingTiles())
        if (IsHammerTarget(*tile)) result.push_back(tile);
    return result;
}

void HammerBombTile::Explode(BombExplosion& explosion) {
    const auto& affected = explosion.target().affectedTiles;
    // Checked before the bomb is solved, so a wrong target throws with the board unchanged.
    if (affected.size() != 1) throw std::logic_error("Not 1 affected tile but " + std::to_string(affected.size()));
    Solve(this);
    auto& tile = *affected.front();
    if (Tiles::TileAs<const AddOns::FogAddOn>(tile.addOn())) {
        tile.RemoveAddOn<AddOns::FogAddOn>();
        tile.TriggerUpdated();
    } else if (auto* ice = Tiles::TileAs<IceTile>(&tile)) {
        // Opens the ice in one blow, where a breaker hit lowers its block count by one step.
        ice->Unblock();
        // The tile sets follow the open ice.
        ice->layer()->InvalidateAround(*ice);
        ice->TriggerUpdated();
    } else if (Tiles::TileAs<MultiBlockingTile>(&tile) || Tiles::TileAs<LockTile>(&tile)) {
        explosion.SolveTile(tile);
    } else if (auto* viral = Tiles::TileAs<ViralSpawnTile>(&tile)) {
        viral->SolvedViralInfected(1);
        // Leaves before the closing TilesSolved call that the other branches reach.
        return;
    } else {
        // The booster is noted before the tile is solved, while it is still untouched.
        if (const auto* booster = Tiles::TileAs<const BoosterTile>(&tile)) explosion.followingBooster = booster->boosterName();
        explosion.SolveTile(tile);
        level()->TilesSolved(Levels::MoveReason::NoMove);
        // The smashed tile may leave a partner without a match, so the affected list is handed
        // over after the solve.
        explosion.ActivateSingleTiles(1, affected);
        return;
    }
    level()->TilesSolved(Levels::MoveReason::NoMove);
}

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
