#include "Game/Model/Tiles/SwitchBombTile.h"

#include "Game/Model/AddOns/FogAddOn.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Tiles/MovesChangerTile.h"
#include "Game/Model/Tiles/MultiTile.h"
#include "Game/Model/Tiles/StandardTile.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {

bool SwitchBombTile::IsAffectedTile(int anchorX, int anchorY, const Tile& tile) const {
    if (dynamic_cast<const AddOns::FogAddOn*>(tile.addOn())) return false;
    if (!dynamic_cast<const StandardTile*>(&tile) && !dynamic_cast<const MovesChangerTile*>(&tile) &&
        !dynamic_cast<const MultiTile*>(&tile)) {
        return false;
    }
    const auto* anchorTile = level()->GetTileAtPosition(anchorX, anchorY);
    if (!anchorTile) return false;
    if (anchorTile == &tile) return true;
    const auto* anchorIcon = dynamic_cast<const IconTile*>(anchorTile);
    return anchorIcon && anchorIcon->iconNumber != static_cast<const IconTile&>(tile).iconNumber;
}

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
