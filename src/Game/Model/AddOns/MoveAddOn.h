#pragma once
// Gives an extra move when its tile is solved; on a moves changer it replaces the modifier.
#include "Game/Model/AddOns/AddOn.h"

namespace Tavorin::Tessaro::Game::Model::AddOns {

class MoveAddOn final : public AddOn {
public:
    explicit MoveAddOn(Tiles::Tile& tile);

protected:
    // Accepts: StandardTile, MovesChangerTile.
    bool IsCompatibleWith(const Tiles::Tile& tile) const override;
};

}  // namespace Tavorin::Tessaro::Game::Model::AddOns
