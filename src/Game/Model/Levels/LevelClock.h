#pragma once
// The game time the level timer runs on, in seconds: the frame loop's game time, which stands
// still while the game is paused. Tests and tools that step a level without a frame loop
// install their own source.
#include <functional>

namespace Tavorin::Tessaro::Game::Model::Levels {

class LevelClock {
public:
    static double Now();
    // Installs a source of game seconds; an empty function puts the default back.
    static void SetSource(std::function<double()> source);
};

}  // namespace Tavorin::Tessaro::Game::Model::Levels
