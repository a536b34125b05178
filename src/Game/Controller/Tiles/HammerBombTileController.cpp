#include "Game/Controller/Tiles/HammerBombTileController.h"

namespace Tavorin::Tessaro::Game::Controller::Tiles {

Engine::Routine HammerBombTileController::OnExplodeCo(BombTarget bombTarget) {
    // Until the single-tile flights play it, the lone partner becomes a single tile at once.
    RequireOneAffectedTile(bombTarget);
    co_await ExplodeThroughModelCo(std::move(bombTarget));
}

}  // namespace Tavorin::Tessaro::Game::Controller::Tiles
