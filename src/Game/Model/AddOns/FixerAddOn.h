#pragma once
// When its tile is solved, a badly placed pair is turned into single tiles.
#include <optional>

#include "Game/Model/AddOns/AddOn.h"
#include "Game/Model/Tiles/PairWithRating.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {
class IconTile;
}

namespace Tavorin::Tessaro::Game::Model::AddOns {

class FixerAddOn final : public AddOn {
public:
    explicit FixerAddOn(Tiles::Tile& tile) : AddOn(tile) { EnsureCompatible(); }
    // The pair to turn into single tiles, or null; marks the pair so it is not offered again.
    std::optional<Tiles::PairWithRating> GetPairToFix();

protected:
    // Accepts: StandardTile.
    bool IsCompatibleWith(const Tiles::Tile& tile) const override;

private:
    Tiles::PairWithRating GetRating(Tiles::IconTile& tile1, Tiles::IconTile& tile2) const;
};

}  // namespace Tavorin::Tessaro::Game::Model::AddOns
