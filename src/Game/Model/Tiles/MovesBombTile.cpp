/*
 * Chooses tiles that can take a moves icon and attaches the icon when the bomb goes off. Fog and
 * an existing moves icon rule a tile out while the target is chosen, whereas an infection is
 * accepted there and removed at the hit. Another add-on passes the choice but makes HideMovesIcon
 * leave the tile unchanged.
 */
#include "Game/Model/Tiles/MovesBombTile.h"

#include "Game/Model/AddOns/FogAddOn.h"
#include "Game/Model/AddOns/MoveAddOn.h"
#include "Game/Model/AddOns/ViralAddOn.h"
#include "Game/Model/Tiles/BombExplosion.h"
#include "Game/Model/Tiles/MovesChangerTile.h"
#include "Game/Model/Tiles/StandardTile.h"
#include "Game/Model/Tiles/TileKind.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {

bool MovesBombTile::IsAffectedTile(int anchorX, int anchorY, const Tile& tile) const {
    return BombTile::IsAffectedTile(anchorX, anchorY, tile) &&
           (Tiles::TileAs<const StandardTile>(&tile) || Tiles::TileAs<const MovesChangerTile>(&tile)) &&
           !Tiles::TileAs<const AddOns::MoveAddOn>(tile.addOn()) && !Tiles::TileAs<const AddOns::FogAddOn>(tile.addOn());
}

void MovesBombTile::Explode(BombExplosion& explosion) {
    Solve(this);
    // The result is not needed: a tile that keeps its add-on does not stop the rest from getting
    // theirs.
    for (auto* tile : explosion.target().affectedTiles) HideMovesIcon(*tile);
}

bool MovesBombTile::HideMovesIcon(Tile& tile) const {
    const auto& log = Shared::Model::Log::Of<MovesBombTile>();
    // Must come before the check below, which would otherwise find the infection and refuse the
    // tile.
    if (Tiles::TileAs<const AddOns::ViralAddOn>(tile.addOn())) tile.RemoveAddOn<AddOns::ViralAddOn>();
    if (tile.addOn()) {
        log.Warning(tile.ToString() + " already has addOn: " + tile.addOn()->ToString());
        return false;
    }
    tile.AddAddOn<AddOns::MoveAddOn>();
    tile.TriggerUpdated();
    log.Debug(tile.ToString() + " hidden moves Icon");
    return true;
}

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
