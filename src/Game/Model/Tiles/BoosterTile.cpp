/*
 * Derives a tile's booster from its class name, so a subclass must be named as a BoosterName
 * enumerator plus the suffix.
 */
#include "Game/Model/Tiles/BoosterTile.h"

#include "Shared/Model/EnumUtil.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {

Boosters::BoosterName BoosterTile::boosterName() const {
    static constexpr std::string_view suffix = "BoosterTile";
    auto name = shortClassName();
    // A name that is only the suffix stays whole.
    if (name.size() > suffix.size() && name.ends_with(suffix)) name.resize(name.size() - suffix.size());
    return Shared::Model::EnumUtil::Parse<Boosters::BoosterName>(name);
}

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
