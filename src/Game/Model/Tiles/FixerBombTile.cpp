/*
 * Narrows the base bomb's choice of tiles and, on landing, solves the bomb before giving each
 * affected tile a FixerAddOn.
 */
#include "Game/Model/Tiles/FixerBombTile.h"

#include "Game/Model/AddOns/FixerAddOn.h"
#include "Game/Model/Tiles/BombExplosion.h"
#include "Game/Model/Tiles/StandardTile.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {

bool FixerBombTile::IsAffectedTile(int anchorX, int anchorY, const Tile& tile) const {
    // Requiring no add-on at all keeps tiles with any other add-on out too.
    return BombTile::IsAffectedTile(anchorX, anchorY, tile) && !tile.addOn() && dynamic_cast<const StandardTile*>(&tile);
}

void FixerBombTile::Explode(BombExplosion& explosion) {
    Solve(this);
    for (auto* tile : explosion.target().affectedTiles) {
        tile->AddAddOn<AddOns::FixerAddOn>();
        // Signalled after the add-on is attached, so listeners see it.
        tile->TriggerUpdated();
        Shared::Model::Log::For<FixerBombTile>().Debug("Added addon to " + tile->ToString());
    }
}

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
