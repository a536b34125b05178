#include "Game/Controller/ReshuffleController.h"

#include "Game/Model/Levels/Level.h"
#include "Game/Model/Levels/LevelReshuffler.h"
#include "Game/Model/Tiles/Tile.h"
#include "Game/View/InputBlock.h"
#include "Game/View/LevelView.h"
#include "Game/View/Tiles/TileView.h"

namespace Tavorin::Tessaro::Game::Controller {

Engine::Routine ReshuffleController::ReshuffleCo(Model::Levels::Level& level) {
    View::LevelView* levelView = View::LevelView::instance();
    if (!levelView || levelView->level() != &level) co_return;
    View::InputBlock block(*levelView);
    Model::Levels::LevelReshuffler(level).Reshuffle();
    level.TilesSolved(Model::Levels::MoveReason::NoMove);
    for (auto* tile : level.remainingTiles()) {
        if (auto* view = View::Tiles::TileView::FindByTile(*tile)) {
            view->UpdatePosition();
            view->PerformUpdate();
        }
    }
    co_await Engine::NextFrame{};
}

}  // namespace Tavorin::Tessaro::Game::Controller
