#include "Game/Controller/FloorTilesSpawnerController.h"

#include <vector>

#include "Game/Model/Levels/Level.h"
#include "Game/Model/Levels/LevelFloorTilesSpawner.h"
#include "Game/Model/Tiles/FloorTile.h"
#include "Game/View/LevelView.h"

namespace Tavorin::Tessaro::Game::Controller {

Engine::Routine FloorTilesSpawnerController::RespawnAllCo(Model::Levels::Level& level) {
    View::LevelView* levelView = View::LevelView::instance();
    if (!levelView || levelView->level() != &level) co_return;
    std::vector<Model::Tiles::FloorTile*> oldFloorTiles, newFloorTiles;
    Model::Levels::LevelFloorTilesSpawner(level).RespawnAll(oldFloorTiles, newFloorTiles);
    // A moved dynamic tile has left the board; a fixed one stays, no longer counting.
    for (auto* floor : oldFloorTiles)
        if (levelView->UpdateTileView(*floor)) floor->TriggerUpdated();
    for (auto* floor : newFloorTiles)
        if (floor) levelView->UpdateTileView(*floor);
    co_return;
}

}  // namespace Tavorin::Tessaro::Game::Controller
