#pragma once
// The same walk-through for the Horizontal booster's bomb. No rule starts it; its tiles name
// the board of map level 10, the first with the Horizontal booster, whose icons the plan does
// not fix, so there it points the way on the pair the spawner chooses.
#include "Tutorials/View/BombWalkThroughTutorialView.h"

namespace Tavorin::Tessaro::Tutorials::View {

class HorizontalBombTutorialView final : public BombWalkThroughTutorialView {
public:
    HorizontalBombTutorialView() {
        firstActiveTileNames = {"Tile_L3_Y2_X2", "Tile_L3_Y2_X6"};
        placeBombTileName = "Tile_L3_Y2_X4";
    }

protected:
    Game::Model::Boosters::BoosterName boosterName() const override {
        return Game::Model::Boosters::BoosterName::Horizontal;
    }
};

}  // namespace Tavorin::Tessaro::Tutorials::View
