#include "Game/Controller/Tiles/RainBombTileController.h"

#include <utility>

#include "Engine/Scene/GameObject.h"
#include "Engine/Tweens/Tween.h"
#include "Game/Model/Levels/Layer.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Tiles/BombExplosion.h"
#include "Game/Model/Tiles/PreviewTile.h"
#include "Game/Model/Tiles/RainBombTile.h"
#include "Game/Model/Tiles/TileKind.h"
#include "Game/View/LevelHandle.h"
#include "Game/View/LevelView.h"
#include "Game/View/Tiles/TileView.h"
#include "Shared/Model/Log.h"
#include "Shared/View/AudioManager.h"
#include "Shared/View/SortingLayers.h"

namespace Tavorin::Tessaro::Game::Controller::Tiles {

namespace {

using Model::Tiles::RainBombTile;
using View::Tiles::TileView;

const Shared::Model::Log& log() {
    static const Shared::Model::Log instance = Shared::Model::Log::For<RainBombTileController>();
    return instance;
}

RainBombTile* RainOf(const Model::Tiles::BombTarget& bombTarget) { return Model::Tiles::TileAs<RainBombTile>(bombTarget.bombTile); }

}  // namespace

Engine::Routine RainBombTileController::HighlightAffectedTilesCo(BombTarget& bombTarget) {
    View::LevelView* view = levelView();
    RainBombTile* rain = RainOf(bombTarget);
    if (!view || !rain || rain->level() != view->level()) co_return;
    // The previews only show: the model keeps them out of play from the moment they are made.
    for (auto* preview : rain->GenerateTiles(bombTarget.anchorX, bombTarget.anchorY, RainBombTile::TILES_COUNT, true))
        view->AddTileView(*preview);
}

Engine::Routine RainBombTileController::UnhighlightAffectedTilesCo(BombTarget& bombTarget) {
    RainBombTile* rain = RainOf(bombTarget);
    if (!rain || !rain->level()) co_return;
    for (auto* tile : rain->level()->allTiles())
        if (Model::Tiles::TileAs<Model::Tiles::PreviewTile>(tile))
            if (TileView* preview = TileView::FindByTile(*tile); preview && !preview->destroyed()) preview->Destroy();
    rain->RemovePreviewTiles();
}

Engine::Routine RainBombTileController::OnExplodeCo(BombTarget bombTarget) {
    View::LevelView* view = levelView();
    // The rain leaps from the landing point.
    const Engine::Vector3 dropPoint = view ? AnchorPosition(*view, bombTarget) : Engine::Vector3{};
    if (auto* audio = Shared::View::AudioManager::instance(); audio && !rainSound.path.empty()) audio->PlayEffectSound(rainSound, 1);
    co_await ExplodeWithSingleTileFlightsCo(std::move(bombTarget), [this, dropPoint](Model::Tiles::BombExplosion& explosion,
                                                                                     View::LevelView& levelView) {
        return Drop(explosion, levelView, dropPoint);
    });
}

Engine::RoutineHandle RainBombTileController::Drop(Model::Tiles::BombExplosion& explosion, View::LevelView& view, Engine::Vector3 dropPoint) {
    for (auto* tile : explosion.removedTiles()) view.UpdateTileView(*tile);
    RainBombTile* rain = RainOf(explosion.target());
    const std::vector<Model::Tiles::Tile*> tiles = explosion.newTiles();
    if (!rain || tiles.empty()) return {};
    // Out of play while they fall: nothing they cover is closed in, and no pair counts them yet.
    rain->SetFalling(tiles, true);
    std::vector<Engine::Ref<TileView>> views;
    for (auto* tile : tiles) {
        TileView& tileView = view.AddTileView(*tile);
        Engine::GameObject& object = tileView.GetGameObject();
        Shared::View::SortingLayers::Set(object, Shared::View::SortingLayers::LEVEL_ELEVATED);
        object.GetTransform().SetLocalPosition({dropPoint.x, dropPoint.y, FALL_DEPTH});
        views.emplace_back(tileView);
    }
    return StartRoutine(DropCo(Engine::Ref<View::LevelView>(view), rain, tiles, std::move(views)));
}

Engine::Routine RainBombTileController::DropCo(Engine::Ref<View::LevelView> view, RainBombTile* rain, std::vector<Model::Tiles::Tile*> tiles,
                                               std::vector<Engine::Ref<TileView>> views) {
    const View::LevelHandle level = View::LevelHandle::Of(view ? view->level() : nullptr);
    // The routine is stopped only with its scene, when the level goes too: the tiles land on
    // the normal path alone, so a scene being torn down starts no work on its views.
    for (auto& falling : views) {
        if (TileView* tileView = falling.Get(); tileView && !tileView->destroyed()) {
            Engine::GameObject& object = tileView->GetGameObject();
            const Engine::Vector3 place = tileView->targetPosition();
            // Up in an arc from the landing point and down onto its place.
            Engine::Tween::MoveLocalX(object, place.x, FALL_DURATION).SetEase(Engine::Ease::Linear);
            Engine::Tween::MoveLocalY(object, place.y + ARC_HEIGHT, FALL_DURATION / 2).SetEase(Engine::Ease::OutCubic);
            Engine::Tween::MoveLocalY(object, place.y, FALL_DURATION / 2).SetEase(Engine::Ease::InCubic).SetDelay(FALL_DURATION / 2);
            Engine::Tween::MoveLocalZ(object, place.z, FALL_DURATION).SetEase(Engine::Ease::Linear);
        }
        co_await Engine::WaitForSeconds{FALL_STAGGER};
    }
    co_await Engine::WaitForSeconds{FALL_DURATION - FALL_STAGGER};
    if (!level) co_return;
    log().Debug(std::to_string(tiles.size()) + " rain tiles landed");
    rain->SetFalling(tiles, false);
    for (auto& landed : views) {
        TileView* tileView = landed.Get();
        if (!tileView || tileView->destroyed()) continue;
        Shared::View::SortingLayers::Set(tileView->GetGameObject(), Shared::View::SortingLayers::LEVEL);
        tileView->UpdatePosition();
        tileView->PlayEffect(splashAnimation, SPLASH_DURATION, Shared::View::SortingLayers::LEVEL_EFFECTS);
    }
    // The tiles they landed on are closed in now; every view shows its tile's state.
    const std::vector<Model::Tiles::Tile*> remaining = level.Get()->remainingTiles();
    for (auto* tile : remaining) tile->TriggerUpdated();
}

}  // namespace Tavorin::Tessaro::Game::Controller::Tiles
