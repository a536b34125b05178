#pragma once
// The fixer bomb puts a fixer on each tile it hits (only tiles that can carry the add-on are
// hit): the board changes as headless play changes it, at once, and each hit tile's view
// builds its wrench badge straight away.
#include "Game/Controller/Tiles/BombTileController.h"

namespace Tavorin::Tessaro::Game::Controller::Tiles {

class FixerBombTileController final : public BombTileController {
protected:
    Engine::Routine OnExplodeCo(BombTarget bombTarget) override;
};

}  // namespace Tavorin::Tessaro::Game::Controller::Tiles
