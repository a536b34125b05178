#include "Game/Model/AddOns/TimeAddOn.h"

#include "Game/Model/Tiles/StandardTile.h"

namespace Tavorin::Tessaro::Game::Model::AddOns {

bool TimeAddOn::IsCompatibleWith(const Tiles::Tile& tile) const {
    return dynamic_cast<const Tiles::StandardTile*>(&tile) != nullptr;
}

}  // namespace Tavorin::Tessaro::Game::Model::AddOns
