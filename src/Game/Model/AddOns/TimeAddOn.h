#pragma once
// Gives extra seconds when its tile is solved.
#include "Game/Model/AddOns/AddOn.h"

namespace Tavorin::Tessaro::Game::Model::AddOns {

class TimeAddOn final : public AddOn {
public:
    explicit TimeAddOn(Tiles::Tile& tile) : AddOn(tile) { EnsureCompatible(); }

protected:
    // Accepts: StandardTile.
    bool IsCompatibleWith(const Tiles::Tile& tile) const override;
};

}  // namespace Tavorin::Tessaro::Game::Model::AddOns
