/*
 * Supplies only the tile rule, which the constructor applies through EnsureCompatible; a null cast
 * result means refusal.
 */
#include "Game/Model/AddOns/TimeAddOn.h"

#include "Game/Model/Tiles/StandardTile.h"
#include "Game/Model/Tiles/TileKind.h"

namespace Tavorin::Tessaro::Game::Model::AddOns {

bool TimeAddOn::IsCompatibleWith(const Tiles::Tile& tile) const {
    return Tiles::TileAs<const Tiles::StandardTile>(&tile) != nullptr;
}

}  // namespace Tavorin::Tessaro::Game::Model::AddOns
