#pragma once
// Keeps its tile closed while both of its sides touch ice or another enclosure.
#include "Game/Model/AddOns/AddOn.h"

namespace Tavorin::Tessaro::Game::Model::AddOns {

class EnclosedAddOn final : public AddOn {
public:
    explicit EnclosedAddOn(Tiles::Tile& tile) : AddOn(tile) { EnsureCompatible(); }
    // False only while both sides are blocked by ice or another enclosure.
    bool CanReveal() const;

protected:
    // Accepts: StandardTile, MovesChangerTile, KeyTile, SingleTile.
    bool IsCompatibleWith(const Tiles::Tile& tile) const override;

private:
    bool BlockedAt(int deltaX) const;
};

}  // namespace Tavorin::Tessaro::Game::Model::AddOns
