#pragma once
// Shared by the bombs that do not take tiles away but give each tile they hit an add-on
// (a fixer, a clock): only standard tiles without an add-on can carry one, so only those
// are hit, and aiming elsewhere would waste the bomb.
#include "Game/Model/Tiles/BombExplosion.h"
#include "Game/Model/Tiles/BombTile.h"
#include "Game/Model/Tiles/StandardTile.h"
#include "Game/Model/Tiles/TileKind.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {

template <class Self, class GivenAddOn>
class AddOnGivingBombTile : public BombTile {
public:
    bool IsAffectedTile(int anchorX, int anchorY, const Tile& tile) const override {
        return BombTile::IsAffectedTile(anchorX, anchorY, tile) && !tile.addOn() &&
               Tiles::TileAs<const StandardTile>(&tile);
    }

    void Explode(BombExplosion& explosion) override {
        Solve(this);
        for (auto* tile : explosion.target().affectedTiles) {
            tile->template AddAddOn<GivenAddOn>();
            tile->TriggerUpdated();
            Shared::Model::Log::Of<Self>().Debug("Added addon to " + tile->ToString());
        }
    }
};

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
