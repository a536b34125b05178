/*
 * Limits the bomb to standard tiles without an add-on and, when it goes off, solves the bomb
 * itself and gives each target tile a clock.
 */
#include "Game/Model/Tiles/TimeBombTile.h"

#include "Game/Model/AddOns/TimeAddOn.h"
#include "Game/Model/Tiles/BombExplosion.h"
#include "Game/Model/Tiles/StandardTile.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {

bool TimeBombTile::IsAffectedTile(int anchorX, int anchorY, const Tile& tile) const {
    return BombTile::IsAffectedTile(anchorX, anchorY, tile) && !tile.addOn() && dynamic_cast<const StandardTile*>(&tile);
}

// The tiles come ready chosen in the explosion's target, so nothing is tested again here.
void TimeBombTile::Explode(BombExplosion& explosion) {
    Solve(this);
    for (auto* tile : explosion.target().affectedTiles) {
        tile->AddAddOn<AddOns::TimeAddOn>();
        tile->TriggerUpdated();
        Shared::Model::Log::For<TimeBombTile>().Debug("Added addon to " + tile->ToString());
    }
}

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
