#pragma once
// Remove a number of key pairs. A key tile that turned into a standard tile (its lock was
// gone) still counts when it is removed, so a cleared board always reaches the goal; the
// count never goes below zero.
#include "Game/Model/Goals/Goal.h"

namespace Tavorin::Tessaro::Game::Model::Goals {

class KeyGoal : public Goal {
public:
    void Update(Levels::Level& level) override;
};

}  // namespace Tavorin::Tessaro::Game::Model::Goals
