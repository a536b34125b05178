#pragma once
// Uncover (and collect) the floor tiles of one goal number.
#include "Game/Model/Goals/Goal.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {
class FloorTile;
}

namespace Tavorin::Tessaro::Game::Model::Goals {

class ClearGoal : public Goal {
public:
    int number = 0;  // the floor tiles' goal number
    int calculatedRequiredCount = 0;
    // A floor tile of this goal was uncovered: the collection flight may start.
    Engine::Event<Tiles::FloorTile&> OnFloorTileSolved;
    // A collected floor tile was covered again.
    Engine::Event<Tiles::FloorTile&> OnFloorTileUnsolved;

    std::string name() const override { return "ClearGoal_" + std::to_string(number); }
    void Initialize(Levels::Level& level) override;
    void Update(Levels::Level& level) override;
};

}  // namespace Tavorin::Tessaro::Game::Model::Goals
