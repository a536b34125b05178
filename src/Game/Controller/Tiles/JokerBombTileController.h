#pragma once
// The joker removes its one tile outright, locks and blockers included; what it does to the board is
// the model's (JokerBombTile::Explode). A booster tile it takes brings that booster's bomb
// next. Its target must hit exactly one tile, checked before anything on the board changes.
#include "Game/Controller/Tiles/BombTileController.h"

namespace Tavorin::Tessaro::Game::Controller::Tiles {

class JokerBombTileController final : public BombTileController {
protected:
    Engine::Routine OnExplodeCo(BombTarget bombTarget) override;
};

}  // namespace Tavorin::Tessaro::Game::Controller::Tiles
