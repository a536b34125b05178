#include "Game/Controller/Tiles/InstantBombTileController.h"

#include <optional>

#include "Game/Controller/BombController.h"
#include "Game/Controller/ControllerSingletons.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Tiles/BombExplosion.h"
#include "Game/Model/Tiles/BombTile.h"
#include "Game/View/InputBlock.h"
#include "Game/View/LevelView.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Game::Controller::Tiles {

namespace {
const Shared::Model::Log& log() {
    static const Shared::Model::Log instance = Shared::Model::Log::For<InstantBombTileController>();
    return instance;
}
}  // namespace

Engine::Routine InstantBombTileController::OnExplodeCo(BombTarget bombTarget) {
    View::LevelView* view = levelView();
    if (!view || !view->level() || !bombTarget.bombTile || bombTarget.bombTile->level() != view->level()) co_return;
    View::InputBlock block(*view);
    log().Debug(bombTarget.bombTile->ToString() + " explodes through the model at once");
    Model::Tiles::BombExplosion explosion(bombTarget);
    explosion.Run();
    for (auto* tile : explosion.removedTiles()) view->UpdateTileView(*tile);
    for (auto* tile : explosion.newTiles()) view->UpdateTileView(*tile);
    const std::optional<Model::Boosters::BoosterName> following = explosion.followingBooster;
    co_await BombFinishedCo();
    if (following)
        if (auto* bombs = ControllerSingletons::TryInstance<BombController>()) bombs->SpawnBombDedicated(*following, nullptr);
}

}  // namespace Tavorin::Tessaro::Game::Controller::Tiles
