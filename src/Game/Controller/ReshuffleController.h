#pragma once
// The reshuffle of a board without a solvable pair, shown: input freezes, the tile views of the
// board stay on screen frozen while the model deals the remaining tiles anew, the full-screen
// shuffle plays, and then the new board comes in as a diagonal wave: each tile whose look may
// have changed slides in from the left, turning upright, while the view that stood on its place
// slides out to the right, tilts away and fades.
//
// The model's tries are spread over the first frames of the shuffle's animation, a step a frame,
// instead of all in the frame the animation starts: nothing on the level screen draws from the
// shared random numbers in those frames, so the board ends as it would in one frame.
//
// It waits for other blocks of the level view's input first (a tutorial, a closing clip), but
// only for the block counter: a level whose moves are spent blocks its input for good by its own
// rule, and a Solve or Time level has no moves budget at all. That wait gives up after
// BLOCK_WAIT_TIMEOUT, so a block nobody releases cannot hold the board stuck.
#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Services/Random.h"
#include "Game/Controller/BaseController.h"
#include "Game/View/LevelHandle.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
class Level;
class LevelReshuffler;
}

namespace Tavorin::Tessaro::Game::Model::Tiles {
class Tile;
}

namespace Tavorin::Tessaro::Game::View::Tiles {
class TileView;
}

namespace Tavorin::Tessaro::Game::Controller {

class ReshuffleController final : public BaseController {
public:
    // How far new views start left of their place and old views end right of theirs.
    static constexpr float MOVE_DISTANCE = 60;
    static constexpr float TILE_DURATION = 0.2f;
    // The wave: each tile that slides starts this much after the one before.
    static constexpr float WAVE_STEP = 0.04f;
    static constexpr float ANIMATION_SHOWN_SECONDS = 5;
    static constexpr float BLOCK_WAIT_TIMEOUT = 10;

    Engine::AudioClip shuffleSound;
    // A frame makes steps of the tries (a try's swaps and re-deal, or a further pass of the
    // re-deal) until they dealt this many tiles, at least one step, so a board of a hundred
    // tiles or more makes one a frame; the steps still left when the animation has shown for a
    // second are all made then.
    std::size_t tilesDealtPerFrame = 100;

    // The whole presentation; ends when the board is shown and input is free again.
    Engine::Routine ReshuffleCo(Model::Levels::Level& level);

    // "<layer>_<row>_<column>": the place a tile stands on.
    static std::string GetPositionKey(const Model::Tiles::Tile& tile);

private:
    Engine::Routine HideTilesCo(View::LevelHandle level);
    Engine::Routine ShowTilesCo(View::LevelHandle level);
    Engine::Routine FadeInTileCo(View::LevelHandle level, Model::Tiles::Tile* tile, float delay, float duration, bool fadeIn);
    View::Tiles::TileView* OldTileView(const std::string& positionKey) const;
    // The frames after the first that make steps, until none is left.
    Engine::Routine TriesCo(View::LevelHandle level, int reshuffle);
    // This frame's steps, or every step left; books the reshuffle once the last is made.
    void MakeTries(bool all);

    // The views the board showed before the reshuffle, by the place they stood on.
    std::map<std::string, Engine::Ref<View::Tiles::TileView>> oldTileViews_;
    // The reshuffle under way while steps are left, and which one it is (shared, so that the
    // controller stays copyable as components are).
    std::shared_ptr<Model::Levels::LevelReshuffler> reshuffler_;
    int reshuffleNumber_ = 0;
    // The shared random numbers as the last steps left them.
    Engine::Random randomAfterTries_;
};

}  // namespace Tavorin::Tessaro::Game::Controller
