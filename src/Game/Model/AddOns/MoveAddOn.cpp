/*
 * Sets which tiles take the extra move and adjusts a moves changer on construction.
 */
#include "Game/Model/AddOns/MoveAddOn.h"

#include "Game/Model/Tiles/MovesChangerTile.h"
#include "Game/Model/Tiles/StandardTile.h"
#include "Game/Model/Tiles/TileKind.h"

namespace Tavorin::Tessaro::Game::Model::AddOns {

MoveAddOn::MoveAddOn(Tiles::Tile& tile) : AddOn(tile) {
    // Must run in this constructor's body: during the base constructor the virtual rule would not
    // yet resolve to this class.
    EnsureCompatible();
    // The add-on's single move replaces a moves changer's own bonus.
    if (auto* changer = Tiles::TileAs<Tiles::MovesChangerTile>(&tile)) changer->movesModifier = 0;
}

bool MoveAddOn::IsCompatibleWith(const Tiles::Tile& tile) const {
    return Tiles::TileAs<const Tiles::StandardTile>(&tile) || Tiles::TileAs<const Tiles::MovesChangerTile>(&tile);
}

}  // namespace Tavorin::Tessaro::Game::Model::AddOns
