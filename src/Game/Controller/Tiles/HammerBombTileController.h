#pragma once
// The hammer breaks what covers or guards its one tile (fog, ice, a lock's or blocker's hit,
// a spreading tile's counter) and removes an ordinary tile; what it does to the board is
// the model's (HammerBombTile::Explode). A booster tile it takes brings that booster's bomb
// next. Its target must hit exactly one tile, checked before anything on the board changes.
#include "Game/Controller/Tiles/BombTileController.h"

namespace Tavorin::Tessaro::Game::Controller::Tiles {

class HammerBombTileController final : public BombTileController {
protected:
    Engine::Routine OnExplodeCo(BombTarget bombTarget) override;
};

}  // namespace Tavorin::Tessaro::Game::Controller::Tiles
