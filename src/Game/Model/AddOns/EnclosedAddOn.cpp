#include "Game/Model/AddOns/EnclosedAddOn.h"

#include "Game/Model/Levels/Layer.h"
#include "Game/Model/Tiles/IceTile.h"
#include "Game/Model/Tiles/KeyTile.h"
#include "Game/Model/Tiles/MovesChangerTile.h"
#include "Game/Model/Tiles/SingleTile.h"
#include "Game/Model/Tiles/StandardTile.h"
#include "Game/Model/Tiles/TileKind.h"

namespace Tavorin::Tessaro::Game::Model::AddOns {

bool EnclosedAddOn::IsCompatibleWith(const Tiles::Tile& tile) const {
    return Tiles::TileAs<const Tiles::StandardTile>(&tile) || Tiles::TileAs<const Tiles::MovesChangerTile>(&tile) ||
           Tiles::TileAs<const Tiles::KeyTile>(&tile) || Tiles::TileAs<const Tiles::SingleTile>(&tile);
}

bool EnclosedAddOn::BlockedAt(int deltaX) const {
    const auto* layer = tile().layer();
    if (!layer) return false;
    for (int row = tile().y(); row <= tile().y() + 1; ++row) {
        const auto* other = layer->GetTileAtPosition(tile().x() + deltaX, row);
        if (!other) continue;
        if (Tiles::TileAs<const Tiles::IceTile>(other) || Tiles::TileAs<const EnclosedAddOn>(other->addOn())) return true;
    }
    return false;
}

bool EnclosedAddOn::CanReveal() const { return !(BlockedAt(-1) && BlockedAt(2)); }

}  // namespace Tavorin::Tessaro::Game::Model::AddOns
