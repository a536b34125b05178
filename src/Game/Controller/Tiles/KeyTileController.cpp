/*
 * Pairs a solved key tile with a lock in two steps: QueueSolveClosestLock picks the lock, and
 * DeliverKey hands the key over once the flight is done. Solve filters out tiles with nothing to
 * send and starts SolveCo on the level view; SolveCo takes the key off its tile and passes a
 * hidden copy to FlyKeyCo. FlyKey enters at that last step for a caller that already has its lock.
 * The views only decorate: without them the delivery still happens, just without a flight.
 */
#include "Game/Controller/Tiles/KeyTileController.h"

#include <algorithm>
#include <cmath>

#include "Engine/Scene/GameObject.h"
#include "Engine/Services/Services.h"
#include "Engine/Tweens/Tween.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Tiles/KeyTile.h"
#include "Game/Model/Tiles/LockTile.h"
#include "Game/View/LevelHandle.h"
#include "Game/View/LevelView.h"
#include "Game/View/Tiles/KeyTileView.h"
#include "Shared/View/SortingLayers.h"

namespace Tavorin::Tessaro::Game::Controller::Tiles {

void KeyTileController::Solve(Model::Tiles::Tile& keyTile) {
    Model::Levels::Level* level = keyTile.level();
    if (!level || !level->hasLockTiles) return;
    auto* key = dynamic_cast<Model::Tiles::KeyTile*>(&keyTile);
    // A tile that is no KeyTile passes this check and can still bring a key to a lock.
    if (key && key->keyRemoved) {
        Engine::Services::Log().Info(keyTile.ToString() + ": its key was sent already");
        return;
    }
    View::LevelView* levelView = View::LevelView::instance();
    if (!levelView) return;
    View::Tiles::TileView* keyView = View::Tiles::TileView::FindByTile(keyTile);
    levelView->StartFinishableCoroutine(SolveCo(&keyTile, keyView, levelView), "KeyTileController.SolveCo");
}

Engine::Routine KeyTileController::SolveCo(Model::Tiles::Tile* keyTile, Engine::Ref<View::Tiles::TileView> keyView,
                                           Engine::Ref<View::LevelView> levelView) {
    const Engine::Ref<KeyTileController> self(this);
    if (!self || IsViewDestroyed()) {
        Engine::Services::Log().Info(ToString() + " already destroyed in SolveCo");
        co_return;
    }
    Model::Levels::Level* level = keyTile->level();
    auto* key = dynamic_cast<Model::Tiles::KeyTile*>(keyTile);
    Model::Tiles::LockTile* lock = level->QueueSolveClosestLock(*keyTile);
    auto* keyTileView = dynamic_cast<View::Tiles::KeyTileView*>(keyView.Get());
    // With no lock to take it, the key just goes: through the view where there is one, else in the
    // model alone.
    if (!lock) {
        if (keyTileView)
            keyTileView->MakeKeyDisappear(true);
        else if (key)
            key->RemoveKey();
        co_return;
    }
    View::LevelView* view = levelView.Get();
    Engine::GameObject* lifted = nullptr;
    if (!keyTileView || !view) {
        Engine::Services::Log().Warning("Cannot find tileView for " + keyTile->ToString());
        if (key) key->RemoveKey();
    } else {
        // The copy is made before the tile's own key disappears, as LiftKey clones that very icon.
        lifted = LiftKey(*keyTileView, *view);
        keyTileView->MakeKeyDisappear(false);
    }
    // A null copy makes FlyKeyCo deliver without waiting.
    co_await FlyKeyCo(Engine::Ref<Engine::GameObject>(lifted), keyTile, lock);
}

Engine::GameObject* KeyTileController::LiftKey(View::Tiles::TileView& keyView, View::LevelView& levelView) {
    auto* keyTileView = dynamic_cast<View::Tiles::KeyTileView*>(&keyView);
    Engine::GameObject* keyIcon = keyTileView ? keyTileView->GetKeyIconChild() : nullptr;
    if (!keyIcon) return nullptr;
    Engine::GameObject& lifted = Engine::Instantiate(*keyIcon, &levelView.GetGameObject(), true);
    lifted.SetActive(false);
    return &lifted;
}

Engine::RoutineHandle KeyTileController::FlyKey(Engine::GameObject* liftedKey, Model::Tiles::Tile& keyTile, Model::Tiles::LockTile& lock) {
    return StartRoutine(FlyKeyCo(Engine::Ref<Engine::GameObject>(liftedKey), &keyTile, &lock));
}

Engine::Routine KeyTileController::FlyKeyCo(Engine::Ref<Engine::GameObject> liftedKey, Model::Tiles::Tile* keyTile,
                                            Model::Tiles::LockTile* lock) {
    Model::Levels::Level* level = keyTile->level();
    // Taken before the wait, since the plain level, tile and lock pointers may not be touched
    // after it until this handle proves the level still there.
    const View::LevelHandle liveLevel = View::LevelHandle::Of(level);
    if (Engine::GameObject* clone = liftedKey.Get()) {
        clone->SetActive(true);
        Shared::View::SortingLayers::Set(*clone, Shared::View::SortingLayers::LEVEL_ELEVATED);
        const Engine::Vector3 from = clone->GetTransform().LocalPosition();
        // The lock's place is taken as the key leaves: a lock that goes meanwhile still gets
        // its key flying to where it stood.
        const View::Tiles::TileView* lockView = View::Tiles::TileView::FindByTile(*lock);
        // A lock without a view gives a flight on the spot: distance 0, so 0.6 s.
        const Engine::Vector3 to = lockView ? lockView->GetTransform().LocalPosition() : from;
        // The arc tops out 200 above the higher end: from y 100 to y 300 it peaks at 500.
        const float peak = std::max(to.y, from.y) + ARC_HEIGHT;
        const float dx = to.x - from.x, dy = to.y - from.y, dz = to.z - from.z;
        // A distance of 1000 takes 0.6 + 0.0006 * 1000 = 1.2 s.
        const float duration = FlightDuration(std::sqrt(dx * dx + dy * dy + dz * dz));
        const Engine::Vector3 scale = clone->GetTransform().LocalScale();
        Engine::Tween::MoveLocalX(*clone, to.x, duration).SetEase(Engine::Ease::Linear);
        // Height and scale each take two tweens, one per half of the flight; the delay keeps the
        // second from starting before the first has reached the peak.
        Engine::Tween::MoveLocalY(*clone, peak, duration / 2).SetEase(Engine::Ease::OutCubic);
        Engine::Tween::MoveLocalY(*clone, to.y, duration / 2).SetDelay(duration / 2).SetEase(Engine::Ease::InCubic);
        Engine::Tween::Scale(*clone, {scale.x * PEAK_SCALE, scale.y * PEAK_SCALE, scale.z}, duration / 2).SetEase(Engine::Ease::OutCubic);
        Engine::Tween::Scale(*clone, scale, duration / 2).SetDelay(duration / 2).SetEase(Engine::Ease::InCubic);
        co_await Engine::WaitForSeconds{duration};
        if (Engine::GameObject* landed = liftedKey.Get()) Engine::Destroy(landed);
        // The level went while the key flew: its tiles are gone with it.
        if (!liveLevel) co_return;
    }
    // Reached at once when there was no copy to fly; no time has passed then, so the level check
    // above sits inside the flight branch.
    level->DeliverKey(*lock, *keyTile);
}

}  // namespace Tavorin::Tessaro::Game::Controller::Tiles
