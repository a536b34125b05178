#include "Game/Model/AddOns/FogAddOn.h"

#include "Game/Model/Tiles/BoosterTile.h"
#include "Game/Model/Tiles/KeyTile.h"
#include "Game/Model/Tiles/SingleTile.h"
#include "Game/Model/Tiles/StandardTile.h"

namespace Tavorin::Tessaro::Game::Model::AddOns {

bool FogAddOn::IsCompatibleWith(const Tiles::Tile& tile) const {
    return dynamic_cast<const Tiles::BoosterTile*>(&tile) || dynamic_cast<const Tiles::SingleTile*>(&tile) ||
           dynamic_cast<const Tiles::StandardTile*>(&tile) || dynamic_cast<const Tiles::KeyTile*>(&tile);
}

void FogAddOn::OnMove(Levels::MoveReason /*moveReason*/) {
    auto& carrier = tile();
    if (!carrier.isAccessible() || carrier.addOn() != this) return;
    carrier.RemoveAddOn<FogAddOn>();  // this add-on now lives on in the level's keeping
    carrier.TriggerUpdated();
}

}  // namespace Tavorin::Tessaro::Game::Model::AddOns
