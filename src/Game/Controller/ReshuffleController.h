#pragma once
// The reshuffle of a board without a solvable pair. Until its animation lands, the model deals
// the remaining tiles anew at once and the tile views jump to their new places and icons.
#include "Engine/Routines/Routine.h"
#include "Game/Controller/BaseController.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
class Level;
}

namespace Tavorin::Tessaro::Game::Controller {

class ReshuffleController final : public BaseController {
public:
    Engine::Routine ReshuffleCo(Model::Levels::Level& level);
};

}  // namespace Tavorin::Tessaro::Game::Controller
