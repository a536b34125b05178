/*
 * Decides which tiles can carry fog and takes the fog off once its tile is accessible.
 */
#include "Game/Model/AddOns/FogAddOn.h"

#include "Game/Model/Tiles/BoosterTile.h"
#include "Game/Model/Tiles/KeyTile.h"
#include "Game/Model/Tiles/SingleTile.h"
#include "Game/Model/Tiles/StandardTile.h"
#include "Game/Model/Tiles/TileKind.h"

namespace Tavorin::Tessaro::Game::Model::AddOns {

bool FogAddOn::IsCompatibleWith(const Tiles::Tile& tile) const {
    return Tiles::TileAs<const Tiles::BoosterTile>(&tile) || Tiles::TileAs<const Tiles::SingleTile>(&tile) ||
           Tiles::TileAs<const Tiles::StandardTile>(&tile) || Tiles::TileAs<const Tiles::KeyTile>(&tile);
}

void FogAddOn::OnMove(Levels::MoveReason /*moveReason*/) {
    auto& carrier = tile();
    // A removed fog still refers to its tile, so the second test makes a further call do nothing.
    if (!carrier.isAccessible() || carrier.addOn() != this) return;
    carrier.RemoveAddOn<FogAddOn>();  // this add-on now lives on in the level's keeping
    // Comes after the removal, so that the update already finds the tile without its fog.
    carrier.TriggerUpdated();
}

}  // namespace Tavorin::Tessaro::Game::Model::AddOns
