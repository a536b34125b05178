#pragma once
// Remove every tile (single tiles do not count: they clear themselves).
#include "Game/Model/Goals/Goal.h"

namespace Tavorin::Tessaro::Game::Model::Goals {

class TilesGoal : public Goal {
public:
    // Throws "required count must be -1 (auto)" for any other required count.
    void Initialize(Levels::Level& level) override;
    void Update(Levels::Level& level) override;
};

}  // namespace Tavorin::Tessaro::Game::Model::Goals
