#include "Game/Model/AddOns/EnclosedAddOn.h"

#include "Game/Model/Levels/Layer.h"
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
    // The cells beside the tile on both of its rows, read as the free rule reads a side.
    const auto* layer = tile().layer();
    return layer && !layer->IsAreaEmpty(tile().x() + deltaX, tile().y(), 1, 2, false);
}

bool EnclosedAddOn::CanReveal() const { return !(BlockedAt(-1) && BlockedAt(2)); }

}  // namespace Tavorin::Tessaro::Game::Model::AddOns
