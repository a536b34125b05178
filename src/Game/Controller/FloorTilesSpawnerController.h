#pragma once
// After every bomb, the floor tiles that are still blocked move to new free places on the
// floor (the model decides where); the board's views follow at once.
#include "Engine/Routines/Routine.h"
#include "Game/Controller/BaseController.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
class Level;
}

namespace Tavorin::Tessaro::Game::Controller {

class FloorTilesSpawnerController final : public BaseController {
public:
    Engine::Routine RespawnAllCo(Model::Levels::Level& level);
};

}  // namespace Tavorin::Tessaro::Game::Controller
