/*
 * Decides which tiles a line-shaped bomb reaches. The base rule is asked first; fog, viral and
 * lock tiles that it turns down are then let in by tests of their own.
 */
#include "Game/Model/Tiles/HorizontalBombTile.h"

#include "Game/Model/AddOns/FogAddOn.h"
#include "Game/Model/AddOns/ViralAddOn.h"
#include "Game/Model/Tiles/LockTile.h"
#include "Game/Model/Tiles/TileKind.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {

bool HorizontalBombTile::IsAffectedTile(int anchorX, int anchorY, const Tile& tile) const {
    return IsLineAffectedTile(*this, anchorX, anchorY, tile);
}

bool HorizontalBombTile::IsLineAffectedTile(const BombTile& bomb, int anchorX, int anchorY, const Tile& tile) {
    // The qualified name calls the base version directly; a plain virtual call would land in the
    // override above and recurse without end.
    if (bomb.BombTile::IsAffectedTile(anchorX, anchorY, tile)) return true;
    if (Tiles::TileAs<const AddOns::FogAddOn>(tile.addOn()) || Tiles::TileAs<const AddOns::ViralAddOn>(tile.addOn())) return true;
    const auto* lock = Tiles::TileAs<const LockTile>(&tile);
    // With 3 keys still required and 3 already on their way the difference is 0, so the lock is
    // not hit.
    return lock && lock->originalIsAccessible && lock->requiredSolveCount - lock->queuedSolvesCount > 0;
}

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
