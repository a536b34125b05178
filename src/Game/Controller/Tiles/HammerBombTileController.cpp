#include "Game/Controller/Tiles/HammerBombTileController.h"

namespace Tavorin::Tessaro::Game::Controller::Tiles {

Engine::Routine HammerBombTileController::OnExplodeCo(BombTarget bombTarget) {
    // The one hit tile is checked before anything on the board changes; a tile the bomb takes
    // leaves its partner alone, which becomes a single tile as the activator from it lands.
    RequireOneAffectedTile(bombTarget);
    co_await ExplodeWithSingleTileFlightsCo(std::move(bombTarget));
}

}  // namespace Tavorin::Tessaro::Game::Controller::Tiles
