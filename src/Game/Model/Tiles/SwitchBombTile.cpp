/*
 * Spreads one tile's icon over the tiles a bomb hits. IsAffectedTile decides which tiles count as
 * hits, and Explode then swaps each hit tile except the landing one for a fresh tile from
 * SwitchTile. The bomb solves itself only after the swaps, and the level is validated again before
 * single tiles are activated.
 */
#include "Game/Model/Tiles/SwitchBombTile.h"

#include "Game/Model/AddOns/FogAddOn.h"
#include <stdexcept>

#include "Game/Model/AddOns/AddOn.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Tiles/BombExplosion.h"
#include "Game/Model/Tiles/MovesChangerTile.h"
#include "Game/Model/Tiles/MultiTile.h"
#include "Game/Model/Tiles/StandardTile.h"
#include "Game/Model/Tiles/TileKind.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {

bool SwitchBombTile::IsAffectedTile(int anchorX, int anchorY, const Tile& tile) const {
    // Fog and kind are tested before the landing tile is, so a fogged landing tile is not affected
    // either.
    if (Tiles::TileAs<const AddOns::FogAddOn>(tile.addOn())) return false;
    if (!Tiles::TileAs<const StandardTile>(&tile) && !Tiles::TileAs<const MovesChangerTile>(&tile) &&
        !Tiles::TileAs<const MultiTile>(&tile)) {
        return false;
    }
    const auto* anchorTile = level()->GetTileAtPosition(anchorX, anchorY);
    if (!anchorTile) return false;
    if (anchorTile == &tile) return true;
    const auto* anchorIcon = Tiles::TileAs<const IconTile>(anchorTile);
    // The cast is unchecked, so the kind test above may only let through classes derived from
    // IconTile.
    return anchorIcon && anchorIcon->iconNumber != static_cast<const IconTile&>(tile).iconNumber;
}

void SwitchBombTile::Explode(BombExplosion& explosion) {
    const auto& target = explosion.target();
    const Tile* landing = level()->GetTileAtPosition(target.anchorX, target.anchorY);
    const Tile* anchorTile = landing && landing->originalTile ? landing->originalTile : landing;
    const auto* anchorIcon = Tiles::TileAs<const IconTile>(anchorTile);
    // Thrown before the board changes, so a failed landing leaves it as it was.
    if (!anchorIcon) throw std::logic_error("A switch needs an icon tile to land on at " + std::to_string(target.anchorX) + "/" + std::to_string(target.anchorY));
    std::vector<Tile*> lowPrioTiles;
    for (auto* tile : target.affectedTiles) {
        if (tile == anchorTile) {
            lowPrioTiles.push_back(tile);
            continue;
        }
        // Each switched tile gets a pair number of its own. With five hits including the landing
        // tile, four are replaced, while the count and the low-priority list passed on below both
        // come to five.
        auto& switched = SwitchTile(*anchorIcon, *tile, level()->GetNextPartnerId());
        lowPrioTiles.push_back(&switched);
        explosion.AddNewTile(switched);
    }
    Solve(this);
    level()->Validate(false);
    explosion.ActivateSingleTiles(static_cast<int>(target.affectedTiles.size()), lowPrioTiles);
    // The activators rise from the tiles hit, whose views stay until the switched tiles have
    // slid into their places.
    if (explosion.deferSingleTiles) explosion.activatorSourceTiles = target.affectedTiles;
}

Tile& SwitchBombTile::SwitchTile(const IconTile& anchorTile, Tile& originalTile, int partnerId) {
    // The level takes ownership here, so the returned reference outlives this call.
    auto& switched = *level()->Adopt(originalTile.CreatePartner(false));
    switched.partnerId = partnerId;
    if (auto* icon = Tiles::TileAs<IconTile>(&switched)) icon->iconNumber = anchorTile.iconNumber;
    if (originalTile.addOn()) originalTile.addOn()->CopyTo(switched);
    switched.ReplaceAtPosition(originalTile, false);
    level()->Validate(false);
    return switched;
}

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
