#pragma once
// The dedicated bomb in progress. Until bomb mode lands, a requested bomb is only logged and
// taps in bomb mode are taken without effect.
#include "Game/Controller/BaseController.h"
#include "Game/Model/Boosters/BoosterName.h"

namespace Tavorin::Tessaro::Shared::Model::PowerUps {
class PowerUp;
}

namespace Tavorin::Tessaro::Game::View::Tiles {
class TileView;
}

namespace Tavorin::Tessaro::Game::Controller {

class BombController final : public BaseController {
public:
    void SpawnBombDedicated(Model::Boosters::BoosterName booster, Shared::Model::PowerUps::PowerUp* powerUp);
    void HandleTileViewClick(View::Tiles::TileView& tileView);
    // Throws the bomb in place (the bottom panel's activate button).
    void Fire();
};

}  // namespace Tavorin::Tessaro::Game::Controller
