#pragma once
// Keeps its tile closed while a tile stands beside it on both sides, and comes off once one
// side opens. Only ice or other enclosures counting as closed sides would leave a fence that
// holds at the start walled in by ice that can never thaw (ice needs both sides open), so
// every neighbour counts, as it does for the free rule.
#include "Game/Model/AddOns/AddOn.h"

namespace Tavorin::Tessaro::Game::Model::AddOns {

class EnclosedAddOn final : public AddOn {
public:
    explicit EnclosedAddOn(Tiles::Tile& tile) : AddOn(tile) { EnsureCompatible(); }
    // False only while both sides are blocked by a tile of the same layer.
    bool CanReveal() const;

protected:
    // Accepts: StandardTile, MovesChangerTile, KeyTile, SingleTile.
    bool IsCompatibleWith(const Tiles::Tile& tile) const override;

private:
    bool BlockedAt(int deltaX) const;
};

}  // namespace Tavorin::Tessaro::Game::Model::AddOns
