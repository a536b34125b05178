#pragma once
// Creates goals by their name in level files: "clear" -> ClearGoal, "key" -> KeyGoal,
// "tiles" -> TilesGoal (first letter upper case, "Goal" appended).
#include <memory>
#include <string>

#include "Game/Model/Goals/Goal.h"

namespace Tavorin::Tessaro::Game::Model::Goals {

class GoalFactory {
public:
    // Throws "Unknown goal: <name>" when the name forms no goal class.
    static std::unique_ptr<Goal> NewInstance(const std::string& name);
};

}  // namespace Tavorin::Tessaro::Game::Model::Goals
