#pragma once
// A tile of the floor layer, collected by the clear goal once it is uncovered. It is never
// selected or matched.
#include "Game/Model/Tiles/Tile.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {

class FloorTile : public Tile {
public:
    bool solving = false;   // a collection flight is under way
    bool blocked = true;    // cannot be collected yet
    int solvedCount = 0;    // times collected
    bool dynamic = false;   // placed or reused by the floor-tile spawner

    int goalNumber() const { return goalNumber_; }
    void SetGoalNumber(int goalNumber) { goalNumber_ = goalNumber; }

    bool WillSolve(const Tile&) const override { return false; }
    void Select() override {}

protected:
    int goalNumber_ = 0;
};

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
