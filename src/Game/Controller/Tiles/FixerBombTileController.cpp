#include "Game/Controller/Tiles/FixerBombTileController.h"

#include "Game/Model/Tiles/BombExplosion.h"
#include "Game/View/LevelView.h"
#include "Game/View/Tiles/TileView.h"

namespace Tavorin::Tessaro::Game::Controller::Tiles {

Engine::Routine FixerBombTileController::OnExplodeCo(BombTarget bombTarget) {
    co_await ExplodeWithSingleTileFlightsCo(std::move(bombTarget), [](Model::Tiles::BombExplosion& explosion, View::LevelView& view) {
        ShowBoard(explosion, view);
        // A view keeps the add-on view it was built with: the fixer's badge must be built now.
        for (auto* tile : explosion.target().affectedTiles)
            if (TileView* tileView = TileView::FindByTile(*tile)) tileView->InitializeAddOn();
        return Engine::RoutineHandle{};
    });
}

}  // namespace Tavorin::Tessaro::Game::Controller::Tiles
