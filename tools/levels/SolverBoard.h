#pragma once
// Copies a level's board into the solver's own representation. Only kinds, places, icons
// and solve counts cross over; nothing of the game's free rule or tile sets does.
#include <string>
#include <vector>

#include "Solver.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
class Level;
}

namespace Tavorin::Tessaro::Tools::Levels {

// The remaining tiles of the level above the floor layer, in the level's order.
std::vector<SolverTile> SolverTilesFromLevel(const Game::Model::Levels::Level& level);

// Tiles on which the solver's free rule and the game's cached flags disagree right now
// (the game's "would be free" for blocking tiles). Empty when both agree.
std::vector<std::string> FreeRuleDisagreements(const Game::Model::Levels::Level& level, const Solver& solver);

}  // namespace Tavorin::Tessaro::Tools::Levels
