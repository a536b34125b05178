#include "Game/Controller/Tiles/JokerBombTileController.h"

namespace Tavorin::Tessaro::Game::Controller::Tiles {

Engine::Routine JokerBombTileController::OnExplodeCo(BombTarget bombTarget) {
    // Until the single-tile flights play it, the lone partner becomes a single tile at once.
    RequireOneAffectedTile(bombTarget);
    co_await ExplodeThroughModelCo(std::move(bombTarget));
}

}  // namespace Tavorin::Tessaro::Game::Controller::Tiles
