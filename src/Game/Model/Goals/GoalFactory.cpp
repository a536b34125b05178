/*
 * Builds the goal object for a name from a level file by turning the name into a class name and
 * looking up its maker in a fixed table.
 */
#include "Game/Model/Goals/GoalFactory.h"

#include <cctype>
#include <functional>
#include <map>
#include <stdexcept>

#include "Game/Model/Goals/ClearGoal.h"
#include "Game/Model/Goals/KeyGoal.h"
#include "Game/Model/Goals/TilesGoal.h"

namespace Tavorin::Tessaro::Game::Model::Goals {

std::unique_ptr<Goal> GoalFactory::NewInstance(const std::string& name) {
    static const std::map<std::string, std::function<std::unique_ptr<Goal>()>> makers = {
        {"ClearGoal", [] { return std::unique_ptr<Goal>(std::make_unique<ClearGoal>()); }},
        {"KeyGoal", [] { return std::unique_ptr<Goal>(std::make_unique<KeyGoal>()); }},
        {"TilesGoal", [] { return std::unique_ptr<Goal>(std::make_unique<TilesGoal>()); }},
    };
    std::string className = name;
    // toupper needs a value in the unsigned char range, hence the inner cast. An empty name is
    // skipped here, becomes "Goal" and throws below as unknown.
    if (!className.empty()) className[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(className[0])));
    className += "Goal";
    const auto it = makers.find(className);
    if (it == makers.end()) throw std::invalid_argument("Unknown goal: " + name);
    return it->second();
}

}  // namespace Tavorin::Tessaro::Game::Model::Goals
