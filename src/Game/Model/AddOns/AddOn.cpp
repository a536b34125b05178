/*
 * Backs the part that all add-on kinds share: naming by runtime class, refusing unfit tiles and
 * copying onto another tile.
 */
#include "Game/Model/AddOns/AddOn.h"

#include <stdexcept>

#include "Engine/Core/TypeName.h"
#include "Game/Model/AddOns/AddOnFactory.h"
#include "Game/Model/Tiles/Tile.h"

namespace Tavorin::Tessaro::Game::Model::AddOns {

// The type read here is the runtime class, so the name matches the keys of AddOnFactory.
std::string AddOn::shortClassName() const { return Engine::ShortTypeName(typeid(*this)); }

std::string AddOn::shortType() const { return AddOnFactory::GetShortType(*this); }

void AddOn::EnsureCompatible() const {
    if (!IsCompatibleWith(*tile_)) {
        throw std::invalid_argument(shortClassName() + " is not compatible with " + tile_->shortClassName());
    }
}

void AddOn::CopyTo(Tiles::Tile& otherTile) const {
    if (otherTile.addOn()) {
        throw std::logic_error(otherTile.ToString() + " already has an add-on: " + otherTile.addOn()->ToString());
    }
    // The kind's constructor checks the tile before anything is attached, so a refusal leaves
    // `otherTile` without an add-on.
    otherTile.AddAddOn(AddOnFactory::NewInstance(shortClassName(), otherTile));
}

}  // namespace Tavorin::Tessaro::Game::Model::AddOns
