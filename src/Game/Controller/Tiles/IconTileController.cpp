#include "Game/Controller/Tiles/IconTileController.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/Tweens/Tween.h"
#include "Game/Model/Tiles/Tile.h"
#include "Game/View/LevelView.h"
#include "Game/View/Tiles/TileView.h"
#include "Shared/View/AudioManager.h"
#include "Shared/View/SortingLayers.h"

namespace Tavorin::Tessaro::Game::Controller::Tiles {

float IconTileController::SlideDistance(const Model::Tiles::Tile& tile) {
    if (tile.isBlockedRight()) return -SLIDE_DISTANCE;
    if (tile.isBlockedLeft()) return SLIDE_DISTANCE;
    return tile.x() < SLIDE_LEFT_BELOW_X ? -SLIDE_DISTANCE : SLIDE_DISTANCE;
}

void IconTileController::PerformSolved(View::Tiles::TileView& tileView, Model::Tiles::Tile* causer, float duration) {
    Engine::GameObject& object = tileView.GetGameObject();
    Engine::Tween::Alpha(object, 0, FADE_DURATION);
    // The effect stays where the tile was while the view slides away and goes.
    if (Engine::GameObject* effect =
            tileView.PlayEffect(tileView.solveAnimation, SOLVE_EFFECT_DURATION, Shared::View::SortingLayers::LEVEL_EFFECTS))
        if (View::LevelView* levelView = tileView.levelView()) effect->SetParent(&levelView->GetGameObject(), true);
    Model::Tiles::Tile* tile = tileView.tile();
    if (!tile) return;
    const float x = object.GetTransform().LocalPosition().x + SlideDistance(*tile);
    Engine::Tween::MoveLocalX(object, x, duration).SetEase(Engine::Ease::OutCubic);
    // A pair solves its first tile with the partner as causer and the partner with itself.
    if (causer == tile) {
        ++solveSoundsPlayed_;
        if (auto* audio = Shared::View::AudioManager::instance(); audio && !solveSound.path.empty())
            audio->PlayEffectSound(solveSound, 1);
    }
}

}  // namespace Tavorin::Tessaro::Game::Controller::Tiles
