#include "Game/Model/AddOns/EnclosedAddOn.h"

#include "Game/Model/Levels/Layer.h"
#include "Game/Model/Tiles/IceTile.h"
#include "Game/Model/Tiles/KeyTile.h"
#include "Game/Model/Tiles/MovesChangerTile.h"
#include "Game/Model/Tiles/SingleTile.h"
#include "Game/Model/Tiles/StandardTile.h"

namespace Tavorin::Tessaro::Game::Model::AddOns {

bool EnclosedAddOn::IsCompatibleWith(const Tiles::Tile& tile) const {
    return dynamic_cast<const Tiles::StandardTile*>(&tile) || dynamic_cast<const Tiles::MovesChangerTile*>(&tile) ||
           dynamic_cast<const Tiles::KeyTile*>(&tile) || dynamic_cast<const Tiles::SingleTile*>(&tile);
}

bool EnclosedAddOn::BlockedAt(int deltaX) const {
    const auto* layer = tile().layer();
    if (!layer) return false;
    for (int row = tile().y(); row <= tile().y() + 1; ++row) {
        const auto* other = layer->GetTileAtPosition(tile().x() + deltaX, row);
        if (!other) continue;
        if (dynamic_cast<const Tiles::IceTile*>(other) || dynamic_cast<const EnclosedAddOn*>(other->addOn())) return true;
    }
    return false;
}

bool EnclosedAddOn::CanReveal() const { return !(BlockedAt(-1) && BlockedAt(2)); }

}  // namespace Tavorin::Tessaro::Game::Model::AddOns
