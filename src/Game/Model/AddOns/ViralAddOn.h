#pragma once
// The infection a viral spawn tile spreads to plain tiles.
#include "Game/Model/AddOns/AddOn.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {
class ViralSpawnTile;
}

namespace Tavorin::Tessaro::Game::Model::AddOns {

class ViralAddOn final : public AddOn {
public:
    explicit ViralAddOn(Tiles::Tile& tile) : AddOn(tile) { EnsureCompatible(); }
    // A matched infected tile gives every spawner of the level one matched pair of rest; a
    // bomb's hit gives none.
    void SolveSpecial(Tiles::Tile* causer) override;
    // The nearest free viral spawn tile, or null; ties keep the free-tile order.
    Tiles::ViralSpawnTile* FindClosestViralSpawnTile() const;

protected:
    // Accepts: StandardTile, MovesChangerTile.
    bool IsCompatibleWith(const Tiles::Tile& tile) const override;
};

}  // namespace Tavorin::Tessaro::Game::Model::AddOns
