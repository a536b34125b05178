/*
 * Moves the tiles around a cell outwards and back with two tweens per tile. Animate starts
 * AnimateCo, which asks PushFor for each remaining tile's offset and skips tiles that get none.
 * The routine then waits as long as the tweens last.
 */
#include "Game/Controller/BlastWaveController.h"

#include <cmath>

#include "Engine/Scene/GameObject.h"
#include "Engine/Services/Services.h"
#include "Engine/Tweens/Tween.h"
#include "Game/Model/Levels/Layer.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Tiles/Tile.h"
#include "Game/View/LevelView.h"
#include "Game/View/Tiles/TileView.h"

namespace Tavorin::Tessaro::Game::Controller {

// The push is PUSH / d long: a tile 2 cells to the right moves 15, one 4 cells away 7.5. At (3, 3)
// the squared distance is 18, so nothing moves.
std::optional<Engine::Vector3> BlastWaveController::PushFor(int dx, int dy) {
    const int squared = dx * dx + dy * dy;
    if (squared == 0 || squared > MAX_SQUARED_DISTANCE) return std::nullopt;
    const float d = std::sqrt(static_cast<float>(squared));
    // The direction (dx, -dy) / d, scaled by PUSH / d.
    return Engine::Vector3{dx / d * PUSH / d, -dy / d * PUSH / d, 0};
}

void BlastWaveController::Animate(int x, int y, int layerIndex) { StartRoutine(AnimateCo(x, y, layerIndex)); }

Engine::Routine BlastWaveController::AnimateCo(int x, int y, int layerIndex) {
    View::LevelView* levelView = View::LevelView::instance();
    Model::Levels::Level* level = levelView ? levelView->level() : nullptr;
    if (!level) {
        Engine::Services::Log().Info("level became null - skip animation.");
        co_return;
    }
    if (Model::Levels::Layer* layer = level->GetLayer(layerIndex)) {
        for (Model::Tiles::Tile* tile : layer->allTiles) {
            if (tile->removed()) continue;
            View::Tiles::TileView* view = View::Tiles::TileView::FindByTile(*tile);
            if (!view) continue;
            const auto push = PushFor(tile->x() - x, tile->y() - y);
            if (!push) continue;
            Engine::GameObject& object = view->GetGameObject();
            const Engine::Vector3 home = view->targetPosition();
            Engine::Tween::MoveLocal(object, home + *push, DURATION / 16).SetEase(Engine::Ease::OutCubic);
            // The way out takes 1/16 of DURATION and the way back the other 15/16, delayed until
            // the first ends, so both fit the wait below.
            Engine::Tween::MoveLocal(object, home, 15 * DURATION / 16).SetDelay(DURATION / 16).SetEase(Engine::Ease::InOutCubic);
        }
    }
    co_await Engine::WaitForSeconds{DURATION};
}

}  // namespace Tavorin::Tessaro::Game::Controller
