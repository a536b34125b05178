#pragma once
// Map level 6, the first level with a booster: the walk-through of the Moves booster's bomb.
// The level plan fixes one icon on the two named tiles, both free at the start, and the named
// target is a tile that is free once the pair is gone.
#include "Tutorials/View/BombWalkThroughTutorialView.h"

namespace Tavorin::Tessaro::Tutorials::View {

class MovesBombTutorialView final : public BombWalkThroughTutorialView {
public:
    // The row ends of the top layer's first row, and the tile between them.
    static TileNames DefaultFirstActiveTileNames() { return {"Tile_L3_Y2_X2", "Tile_L3_Y2_X6"}; }
    static std::string DefaultPlaceBombTileName() { return "Tile_L3_Y2_X4"; }

    MovesBombTutorialView() {
        firstActiveTileNames = DefaultFirstActiveTileNames();
        placeBombTileName = DefaultPlaceBombTileName();
    }

protected:
    Game::Model::Boosters::BoosterName boosterName() const override { return Game::Model::Boosters::BoosterName::Moves; }
};

}  // namespace Tavorin::Tessaro::Tutorials::View
