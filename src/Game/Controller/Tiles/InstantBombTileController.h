#pragma once
// The explosion of a bomb kind whose own controller is not built: the model plays it at
// once (BombExplosion::Run, as headless play does), the views follow the board, and the bomb
// ends as every bomb does. A hammer or joker that took a booster tile asks for that
// booster's bomb next. Every level with such a booster plays through this way.
#include "Game/Controller/Tiles/BombTileController.h"

namespace Tavorin::Tessaro::Game::Controller::Tiles {

class InstantBombTileController : public BombTileController {
protected:
    Engine::Routine OnExplodeCo(BombTarget bombTarget) override;
};

}  // namespace Tavorin::Tessaro::Game::Controller::Tiles
