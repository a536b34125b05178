#pragma once
// Clears a single tile once the level has scheduled it: a warm-up glow, a short wait (longer
// under fog, which lifts first), a ripple through its layer, and the tile leaves the board.
// Solves are queued on the level view, so they run one after another and the level is judged
// only after the last.
//
// Every scheduled solve is counted by the level (runningSingleTileSolves) until it ends; the
// count is given back on every path (an early end, an exception, a level cleared), and a
// scheduled single tile whose view never asks for its solve is cleared at once, so the finish
// check and the bomb flow never wait for a solve that cannot come.
#include <map>
#include <set>
#include <string>

#include "Engine/Routines/Routine.h"
#include "Game/Controller/BaseController.h"
#include "Game/View/LevelHandle.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {
class SingleTile;
class Tile;
}  // namespace Tavorin::Tessaro::Game::Model::Tiles

namespace Tavorin::Tessaro::Game::Controller::Tiles {

class SingleTileController final : public BaseController {
public:
    static constexpr float WARM_UP_DURATION = 1;
    static constexpr float FOG_LIFT_WAIT = 0.3f;
    static constexpr float SOLVE_WAIT = 0.7f;
    static constexpr float SOLVE_ANIMATION_DURATION = 3;
    // Frames a scheduled single tile may wait for its view to ask for the solve.
    static constexpr int VIEW_GRACE_FRAMES = 2;

    // Template setting: the warm-up effect played on the tile's view.
    std::string warmUpAnimation;

    // Queues the solve of a scheduled single tile; a tile queued already is not queued again.
    void Solve(Model::Tiles::SingleTile& singleTile);
    // The tile leaves the board now, without presentation: its view gone, or the solve failed.
    static void SolveAtOnce(Model::Tiles::SingleTile& singleTile);

    // For the level screen's settling: true while this controller solves the tile or its view
    // may still ask for it; false for a scheduled tile nobody will solve.
    bool SolvesOrAwaits(const Model::Tiles::SingleTile& singleTile);

private:
    // Gives back the level's count of running solves once, whatever ends the solve.
    class RunningSolve;

    Engine::Routine SolveCo(Model::Tiles::SingleTile* singleTile, View::LevelHandle level);
    void ForgetOtherLevels();

    std::set<const Model::Tiles::Tile*> claimed_;
    std::map<const Model::Tiles::Tile*, long long> firstSeenFrame_;
    int levelGeneration_ = -1;
};

}  // namespace Tavorin::Tessaro::Game::Controller::Tiles
