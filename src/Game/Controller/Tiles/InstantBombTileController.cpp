/*
 * Sends a bomb's explosion to the inherited ExplodeThroughModelCo, after a debug line naming the
 * bomb tile.
 */
#include "Game/Controller/Tiles/InstantBombTileController.h"

#include "Game/Model/Tiles/BombTile.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Game::Controller::Tiles {

namespace {
const Shared::Model::Log& log() {
    static const Shared::Model::Log instance = Shared::Model::Log::For<InstantBombTileController>();
    return instance;
}
}  // namespace

Engine::Routine InstantBombTileController::OnExplodeCo(BombTarget bombTarget) {
    // Logged first because the target is moved away below; a target without a bomb tile goes on
    // unlogged.
    if (bombTarget.bombTile) log().Debug(bombTarget.bombTile->ToString() + " explodes through the model at once");
    co_await ExplodeThroughModelCo(std::move(bombTarget));
}

}  // namespace Tavorin::Tessaro::Game::Controller::Tiles
