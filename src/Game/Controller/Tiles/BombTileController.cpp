/*
 * Drives a bomb on the board: picks the controller for its tile class, lights up and restores the
 * tiles it targets, and runs the explosion. OnExplode queues ExplodeAndEnsureFinishedCo on the
 * level view, which awaits OnExplodeCo and aborts the bomb if it is still the current one
 * afterwards. ExplodeCo changes the model in one step and lets the views catch up through key
 * flights, single tile flights and an optional presenter, all of which it awaits before finishing
 * the bomb. Because the level can go during a wait, it checks its view and level handles again
 * before carrying on.
 */
#include "Game/Controller/Tiles/BombTileController.h"

#include <exception>
#include <optional>
#include <stdexcept>
#include <vector>

#include "Engine/Scene/GameObject.h"
#include "Engine/Tweens/Tween.h"
#include "Game/Controller/BombController.h"
#include "Game/Controller/ControllerSingletons.h"
#include "Game/Controller/SingleTilesController.h"
#include "Game/Controller/Tiles/InstantBombTileController.h"
#include "Game/Controller/Tiles/KeyTileController.h"
#include "Game/Model/Levels/Layer.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Tiles/BombExplosion.h"
#include "Game/Model/Tiles/BombTile.h"
#include "Game/Model/Tiles/KeyTile.h"
#include "Game/Model/Tiles/TileKind.h"
#include "Game/View/InputBlock.h"
#include "Game/View/LevelHandle.h"
#include "Game/View/LevelView.h"
#include "Game/View/Tiles/TileView.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Game::Controller::Tiles {

namespace {
const Shared::Model::Log& log() {
    static const Shared::Model::Log instance = Shared::Model::Log::For<BombTileController>();
    return instance;
}
}  // namespace

// The bomb tile's short class name is the lookup key. A lookup that throws, or finds a controller
// of another type, falls through to the instant bomb controller, and the result is null if that
// one is missing too.
BombTileController* BombTileController::ForBomb(const Model::Tiles::BombTile& bombTile) {
    const std::string kind = bombTile.shortClassName();
    try {
        if (auto* controller = dynamic_cast<BombTileController*>(&ControllerSingletons::Instance(kind))) return controller;
    } catch (const std::exception& e) {
        log().Debug(kind + ": " + e.what());
    }
    return ControllerSingletons::TryInstance<InstantBombTileController>();
}

View::LevelView* BombTileController::levelView() { return View::LevelView::instance(); }

// Gives where the anchor's view is now, which may be mid-move; AnchorRestingPosition gives the
// place it is heading for. Without a usable view both fall back to the same calculated position.
Engine::Vector3 BombTileController::AnchorPosition(View::LevelView& view, const BombTarget& bombTarget) {
    if (const TileView* anchorView = AnchorView(view, bombTarget)) return anchorView->GetTransform().LocalPosition();
    return CalculatedAnchorPosition(view, bombTarget);
}

Engine::Vector3 BombTileController::AnchorRestingPosition(View::LevelView& view, const BombTarget& bombTarget) {
    if (const TileView* anchorView = AnchorView(view, bombTarget)) return anchorView->targetPosition();
    return CalculatedAnchorPosition(view, bombTarget);
}

const View::Tiles::TileView* BombTileController::AnchorView(const View::LevelView& view, const BombTarget& bombTarget) {
    const Model::Levels::Level* level = view.level();
    const Model::Tiles::Tile* anchor = level ? level->GetTileAtPosition(bombTarget.anchorX, bombTarget.anchorY) : nullptr;
    // A tile standing in for an earlier one may still show through the earlier one's view.
    const Model::Tiles::Tile* original = anchor ? anchor->originalTile : nullptr;
    // The anchor's own view wins over the original's. Either pointer may be null, and a view
    // already destroyed counts as none.
    for (const Model::Tiles::Tile* tile : {anchor, original})
        if (tile)
            if (const TileView* anchorView = TileView::FindByTile(*tile); anchorView && !anchorView->destroyed()) return anchorView;
    return nullptr;
}

Engine::Vector3 BombTileController::CalculatedAnchorPosition(View::LevelView& view, const BombTarget& bombTarget) {
    const Model::Levels::Level* level = view.level();
    const Model::Tiles::Tile* anchor = level ? level->GetTileAtPosition(bombTarget.anchorX, bombTarget.anchorY) : nullptr;
    // The layer comes from the anchor tile, else from the first affected tile, else stays 1. With
    // no tile at the anchor and a first affected tile on layer 2, the position is worked out for
    // layer 2.
    int layerIndex = 1;
    if (anchor && anchor->layer())
        layerIndex = anchor->layer()->index;
    else if (!bombTarget.affectedTiles.empty() && bombTarget.affectedTiles.front()->layer())
        layerIndex = bombTarget.affectedTiles.front()->layer()->index;
    return TileView::CalculatePosition(view, bombTarget.anchorX, bombTarget.anchorY, layerIndex);
}

// Takes the key icons off their tile views and keeps them by tile. ExplodeCo calls this before the
// explosion runs, while the tiles still hold their keys. Tiles without a view or an icon are left
// out, so Take returns null for them.
void BombTileController::LiftedKeys::Lift(const BombTarget& bombTarget, View::LevelView& view) {
    for (auto* tile : bombTarget.affectedTiles) {
        const auto* key = Model::Tiles::TileAs<const Model::Tiles::KeyTile>(tile);
        if (!key || !key->hasKey()) continue;
        if (TileView* keyView = TileView::FindByTile(*tile))
            if (Engine::GameObject* icon = KeyTileController::LiftKey(*keyView, view)) keys_.emplace_back(tile, Engine::Ref<Engine::GameObject>(icon));
    }
}

// Hands the icon over to the caller: the entry is cleared, so DestroyLeft will not destroy an icon
// that is already flying.
Engine::GameObject* BombTileController::LiftedKeys::Take(const Model::Tiles::Tile& keyTile) {
    for (auto& [tile, icon] : keys_)
        if (tile == &keyTile) {
            Engine::GameObject* taken = icon.Get();
            icon.Reset();
            return taken;
        }
    return nullptr;
}

void BombTileController::LiftedKeys::DestroyLeft() {
    for (auto& [tile, icon] : keys_)
        if (Engine::GameObject* left = icon.Get()) Engine::Destroy(left);
    keys_.clear();
}

// Both an empty target and one with two or more tiles throw, so callers may use front()
// afterwards.
void BombTileController::RequireOneAffectedTile(const BombTarget& bombTarget) {
    if (bombTarget.affectedTiles.size() != 1)
        throw std::runtime_error("Not 1 affected tile but " + std::to_string(bombTarget.affectedTiles.size()));
}

void BombTileController::ShowBoard(Model::Tiles::BombExplosion& explosion, View::LevelView& view) {
    for (auto* tile : explosion.removedTiles()) view.UpdateTileView(*tile);
    for (auto* tile : explosion.newTiles()) view.UpdateTileView(*tile);
}

// The target is taken by value because the routine outlives the call that started it.
Engine::Routine BombTileController::ExplodeCo(BombTarget bombTarget, bool flySingleTiles, BoardPresenter present) {
    View::LevelView* view = levelView();
    // Leaving here skips BombFinishedCo, so ending the bomb is left to the caller.
    if (!view || !view->level() || !bombTarget.bombTile || bombTarget.bombTile->level() != view->level()) co_return;
    // Both handles are taken before the first wait, as the raw view pointer can't be relied on
    // after one.
    const Engine::Ref<View::LevelView> viewRef(*view);
    const View::LevelHandle level = View::LevelHandle::Of(view->level());
    View::InputBlock block(*view);
    auto* singles = flySingleTiles ? ControllerSingletons::TryInstance<SingleTilesController>() : nullptr;
    Model::Tiles::BombExplosion explosion(bombTarget);
    // Both defer flags must be set before Run, which then leaves those changes to the flights.
    // With no controller to fly them, nothing is deferred.
    explosion.deferSingleTiles = singles != nullptr;
    auto* keys = ControllerSingletons::TryInstance<KeyTileController>();
    explosion.deferKeys = keys != nullptr;
    LiftedKeys lifted;
    if (keys) lifted.Lift(bombTarget, *view);
    explosion.Run();
    // The keys fly as a solved key tile's key does, each lock taking its key as it lands. They
    // set off before the board's views follow, so a lock the bomb took still shows where it stood.
    std::vector<Engine::RoutineHandle> keyFlights;
    // keys is null when deferKeys is false, so this loop counts on keysInFlight being empty then.
    for (auto [key, lock] : explosion.keysInFlight) keyFlights.push_back(keys->FlyKey(lifted.Take(*key), *key, *lock));
    lifted.DestroyLeft();
    // The activators leave from the views of the tiles the bomb took, before those views go.
    SingleTilesController::Activators activators;
    if (singles && !explosion.pendingSingleTiles.empty()) activators = singles->SpawnSingleTileActivators(explosion.activatorSourceTiles);
    // Stays an empty handle when no presenter is given, and the wait for it further down is then
    // skipped.
    Engine::RoutineHandle look;
    if (present)
        look = present(explosion, *view);
    else
        ShowBoard(explosion, *view);
    const std::optional<Model::Boosters::BoosterName> following = explosion.followingBooster;
    if (singles && !explosion.pendingSingleTiles.empty()) {
        // The activators name the tiles they came from, not the ones to change, hence manualMode
        // false. By the controller's constants the third activator (k = 2) lifts for 1.0 + 2 * 0.3
        // = 1.6 seconds and dives for 0.5, landing after 2.1.
        co_await singles->AnimateSingleTileActivatorsCo(std::move(activators), std::move(explosion.pendingSingleTiles), false);
        // The level went while the activators flew: its bomb went with it.
        if (!viewRef || !level) co_return;
    }
    // The look and the key flights have been running since before the activators were awaited, so
    // these waits overlap rather than add up: a look of 3 seconds costs 0.9 more after flights of
    // 2.1.
    if (look.IsRunning()) {
        co_await look;
        if (!viewRef || !level) co_return;
    }
    for (auto& flight : keyFlights) {
        if (!flight.IsRunning()) continue;
        co_await flight;
        if (!viewRef || !level) co_return;
    }
    co_await BombFinishedCo();
    // Input comes back, and the following bomb is spawned, only after this bomb has finished, so
    // the two don't overlap.
    block.Release();
    if (following)
        if (auto* bombs = ControllerSingletons::TryInstance<BombController>()) bombs->SpawnBombDedicated(*following, nullptr);
}

void BombTileController::OnExplode(const BombTarget& bombTarget) {
    View::LevelView* view = levelView();
    auto* bombs = ControllerSingletons::TryInstance<BombController>();
    if (!view || !bombs) {
        log().Error(ToString() + ": no level view or bomb controller - the explosion is dropped");
        return;
    }
    // The serial is read now, not when the queued routine runs, so it identifies the bomb that was
    // current at this call.
    view->QueueFinishableCoroutine(ExplodeAndEnsureFinishedCo(bombTarget, bombs->bombSerial()), GetGameObject().Name() + ".OnExplodeCo");
}

Engine::Routine BombTileController::ExplodeAndEnsureFinishedCo(BombTarget bombTarget, int bombSerial) {
    // The controller may be destroyed during the wait, so members are touched only after this
    // reference is checked.
    const Engine::Ref<BombTileController> self(this);
    co_await OnExplodeCo(bombTarget);
    // An explosion that threw goes on here as well: the bomb must not outlive it.
    if (!self) co_return;
    auto* bombs = ControllerSingletons::TryInstance<BombController>();
    // Queued with serial 4, the bomb is aborted only if the serial is still 4. If it is 5, a newer
    // bomb is current and must be left alone; 0 never leads to an abort.
    if (bombs && bombs->bombSerial() == bombSerial && bombSerial != 0)
        co_await bombs->AbortBombCo(Engine::ShortTypeName(typeid(*this)) + ".OnExplodeCo ended without finishing its bomb");
}

Engine::Routine BombTileController::BombFinishedCo() {
    auto* bombs = ControllerSingletons::TryInstance<BombController>();
    if (!bombs) {
        log().Error(ToString() + ": no bomb controller to finish the bomb");
        co_return;
    }
    co_await bombs->BombFinishedCo();
}

// Works on the caller's target, which must stay alive, since the ghost tiles made here are
// recorded in it for UnhighlightAffectedTilesCo to remove.
Engine::Routine BombTileController::HighlightAffectedTilesCo(BombTarget& bombTarget) {
    View::LevelView* view = levelView();
    if (!view) co_return;
    // Every view first: a target is highlighted whole or not at all.
    std::vector<TileView*> affectedViews;
    affectedViews.reserve(bombTarget.affectedTiles.size());
    for (auto* tile : bombTarget.affectedTiles) {
        TileView* tileView = TileView::FindByTile(*tile);
        if (!tileView) throw std::runtime_error("affectedTileView is null for " + tile->ToString());
        affectedViews.push_back(tileView);
    }
    for (auto* tileView : affectedViews) HighlightAffectedTileView(bombTarget, *tileView);
    if (!bombTarget.bombTile) co_return;
    bombTarget.bombTile->CreateGhostTiles(bombTarget);
    for (auto* ghost : bombTarget.ghostTiles) HighlightAffectedTileView(bombTarget, view->AddTileView(*ghost));
}

// Removed tiles are skipped, so a target with no tiles left counts as highlighted. One remaining
// tile without an activated view makes it false.
bool BombTileController::IsHighlighted(const BombTarget& bombTarget) const {
    for (auto* tile : bombTarget.affectedTiles) {
        if (tile->removed()) continue;
        const TileView* tileView = TileView::FindByTile(*tile);
        if (!tileView || !tileView->activated()) return false;
    }
    return true;
}

void BombTileController::HighlightAffectedTileView(const BombTarget& /*bombTarget*/, TileView& affectedTileView) {
    // Each tile draws its own delay between 0 and MAX_AFFECTED_DELAY, so the animations don't
    // start in step.
    std::uniform_real_distribution<float> delay(0, MAX_AFFECTED_DELAY);
    StartRoutine(ActivateAnimationClipOnAffectedTileViewCo(Engine::Ref<TileView>(affectedTileView), AFFECTED_STATE,
                                                           delay(presentationRandom_)));
    // Marks the view at once, while the animation waits. The delayed routine tests this flag, so a
    // Deactivate in the meantime cancels the animation.
    affectedTileView.Activate();
}

Engine::Routine BombTileController::ActivateAnimationClipOnAffectedTileViewCo(Engine::Ref<TileView> affectedTileView,
                                                                              std::string animationClipName, float delay) {
    co_await Engine::WaitForSeconds{delay};
    // Unhighlighted (or gone) while waiting: it keeps its idle look.
    if (!affectedTileView || affectedTileView->destroyed() || !affectedTileView->activated()) co_return;
    affectedTileView->CrossFadeAnimationClip(animationClipName, STATE_CROSS_FADE);
}

Engine::Routine BombTileController::UnhighlightAffectedTilesCo(BombTarget& bombTarget) {
    View::LevelView* view = levelView();
    for (auto* tile : bombTarget.affectedTiles) {
        if (tile->removed()) continue;
        if (TileView* tileView = TileView::FindByTile(*tile)) UnhighlightAffectedTileView(bombTarget, *tileView);
    }
    if (bombTarget.ghostTiles.empty() || !bombTarget.bombTile) co_return;
    // Copied because removing the ghosts changes the target's own list, and their views must still
    // be updated afterwards to follow the model.
    const std::vector<Model::Tiles::Tile*> ghosts = bombTarget.ghostTiles;
    bombTarget.bombTile->RemoveGhostTiles(bombTarget);
    if (view && view->level())
        for (auto* ghost : ghosts) view->UpdateTileView(*ghost);
}

void BombTileController::UnhighlightAffectedTileView(const BombTarget& /*bombTarget*/, TileView& tileView) {
    Engine::GameObject& object = tileView.GetGameObject();
    Engine::Tween::MoveLocal(object, tileView.targetPosition(), UNHIGHLIGHT_DURATION).SetEase(Engine::Ease::Spring);
    tileView.CrossFadeAnimationClip(IDLE_STATE, STATE_CROSS_FADE);
    tileView.Deactivate();
}

}  // namespace Tavorin::Tessaro::Game::Controller::Tiles
