#pragma once
// The game time the level timer runs on, in seconds. It stands still while the game is
// paused, so the level screen installs the frame loop's game clock; until then (and in
// tests that install nothing) a monotonic clock since the first reading serves.
#include <functional>

namespace Tavorin::Tessaro::Game::Model::Levels {

class LevelClock {
public:
    static double Now();
    // Installs a source of game seconds; an empty function puts the default back.
    static void SetSource(std::function<double()> source);
};

}  // namespace Tavorin::Tessaro::Game::Model::Levels
