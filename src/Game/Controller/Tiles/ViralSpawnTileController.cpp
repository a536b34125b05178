/*
 * Presents the two events of a viral spawner: it infects a tile, and an infected tile is solved.
 * For the first, the model's OnTileSpawned event leads to OnTileSpawnedCo, which fires a shot,
 * shows the infection, lifts the stack and then adds the new tile's view. For the second,
 * OnViralTileSolvedCo flies the solved tile to the spawner and only then tells the model. Both run
 * as finishable routines on the level view with input blocked, and check after their waits that
 * view and level still exist. Shots share nextViralInfectAnimationAt_, so they follow one another.
 */
#include "Game/Controller/Tiles/ViralSpawnTileController.h"

#include <algorithm>
#include <cmath>

#include "Engine/Scene/GameObject.h"
#include "Engine/Services/Services.h"
#include "Engine/Time/Time.h"
#include "Engine/Tweens/Tween.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Tiles/ViralSpawnTile.h"
#include "Game/View/InputBlock.h"
#include "Game/View/LevelHandle.h"
#include "Game/View/LevelView.h"
#include "Game/View/Tiles/PresentationRandom.h"
#include "Game/View/Tiles/TileView.h"
#include "Game/View/Tiles/ViralSpawnTileView.h"
#include "Shared/View/SortingLayers.h"

namespace Tavorin::Tessaro::Game::Controller::Tiles {

using View::Tiles::TileView;

// The callback holds a bare this, so the subscription must not outlive the controller; OnDestroy
// drops it.
void ViralSpawnTileController::Start() {
    onTileSpawned_ = Model::Tiles::ViralSpawnTile::OnTileSpawned().Subscribe(
        [this](Model::Tiles::ViralSpawnTile& spawner, Model::Tiles::Tile* spawned, const std::vector<Model::Tiles::Tile*>& lifted) {
            OnTileSpawned(spawner, spawned, lifted);
        });
}

void ViralSpawnTileController::OnDestroy() {
    BaseController::OnDestroy();
    onTileSpawned_.Reset();
}

// Grows by a constant factor: k = 0 gives LIFT_OVERSHOOT itself, k = 2 gives it times the growth
// squared.
float ViralSpawnTileController::LiftOvershoot(int k) {
    return LIFT_OVERSHOOT * static_cast<float>(std::pow(LIFT_OVERSHOOT_GROWTH, k));
}

// The list must not be empty, since the routine takes its first entry as the infected tile. The
// routine gets its own copy of the list, because it runs on after the event has returned.
void ViralSpawnTileController::OnTileSpawned(Model::Tiles::ViralSpawnTile& viralSpawnTile, Model::Tiles::Tile* spawnedTile,
                                             const std::vector<Model::Tiles::Tile*>& liftedTiles) {
    View::LevelView* levelView = View::LevelView::instance();
    if (!levelView || levelView->level() != viralSpawnTile.level() || liftedTiles.empty()) return;
    levelView->StartFinishableCoroutine(OnTileSpawnedCo(&viralSpawnTile, spawnedTile, liftedTiles, levelView), "OnTileSpawnedCo");
}

Engine::Routine ViralSpawnTileController::OnTileSpawnedCo(Model::Tiles::ViralSpawnTile* viralSpawnTile, Model::Tiles::Tile* spawnedTile,
                                                          std::vector<Model::Tiles::Tile*> liftedTiles,
                                                          Engine::Ref<View::LevelView> levelView) {
    // Held for the whole routine, and given back however it ends.
    View::InputBlock block(*levelView);
    // The routine runs on the level view, so this controller may go while it waits.
    const Engine::Ref<ViralSpawnTileController> self(this);
    Model::Levels::Level* level = viralSpawnTile->level();
    // Checked after each wait: a new level may be built at the address of this one.
    const View::LevelHandle liveLevel = View::LevelHandle::Of(level);
    Engine::Ref<View::Tiles::ViralSpawnTileView> spawnerView(TileView::FindByTile<View::Tiles::ViralSpawnTileView>(*viralSpawnTile));
    Engine::Ref<TileView> infectedView(TileView::FindByTile(*liftedTiles.front()));
    // Both positions are those before the lift.
    const Engine::Vector3 from = spawnerView ? spawnerView->targetPosition() : Engine::Vector3{};
    const Engine::Vector3 to = infectedView ? infectedView->targetPosition() : from;
    const double now = Engine::Time::GameTime();
    // If it is 10.0 s now and the slot is free from 10.4 s, this shot waits 0.4 s. The next slot
    // is booked before the wait, so a second spawner that asks meanwhile lines up behind this one.
    const double shotAt = std::max(now, nextViralInfectAnimationAt_);
    nextViralInfectAnimationAt_ = shotAt + SHOT_DURATION;
    if (shotAt > now) co_await Engine::WaitForSeconds{static_cast<float>(shotAt - now)};
    auto levelGone = [&] { return !levelView || !liveLevel; };
    if (levelGone()) co_return;

    if (auto* spawner = spawnerView.Get()) spawner->Shoot();
    if (self) PlayViralInfectAnimation(from, to, SHOT_DURATION);
    co_await Engine::WaitForSeconds{SHOT_DURATION};
    if (levelGone()) co_return;

    // The infection shows only when the shot has hit, although the model changed before the
    // routine began.
    if (TileView* infected = infectedView.Get()) {
        infected->InitializeAddOn();
        infected->PlayEffect(viralInfectHitAnimation, EFFECT_DURATION, Shared::View::SortingLayers::LEVEL_EFFECTS);
    }
    // Sent even when the tile has no view, so other listeners still hear of the change.
    liftedTiles.front()->TriggerUpdated();

    if (spawnedTile) {
        int k = 0;
        // Runs from the last lifted tile to the infected one. The last tile moves at once and each
        // one before it starts LIFT_DELAY_STEP later, with its own overshoot. A tile skipped for
        // want of a view still uses up its k, so the others keep their timing.
        for (auto it = liftedTiles.rbegin(); it != liftedTiles.rend(); ++it, ++k) {
            TileView* lifted = TileView::FindByTile(**it);
            if (!lifted) {
                // Skipped, never thrown: the new tile below still gets its view.
                Engine::Services::Log().Warning("Cannot find TileView for " + (*it)->ToString());
                continue;
            }
            // Works out the place after the lift and replaces the old one, which is why the shot's
            // two ends were read at the start.
            lifted->CalculateTargetPosition();
            Engine::Tween::MoveLocal(lifted->GetGameObject(), lifted->targetPosition(), LIFT_DURATION)
                .SetEase(Engine::Ease::OutBack)
                .SetOvershoot(LiftOvershoot(k))
                .SetDelay(LIFT_DELAY_STEP * static_cast<float>(k));
        }
        co_await Engine::WaitForSeconds{LIFT_DURATION};
        if (levelGone()) co_return;
        // The spawned tile may have been removed from the board during the waits; it then gets no
        // view.
        if (!spawnedTile->removed()) levelView->AddTileView(*spawnedTile);
    }
    viralSpawnTile->TriggerUpdated();
}

// The effect outlives the flight by EFFECT_DURATION, so it is not cut off on reaching its target.
void ViralSpawnTileController::PlayViralInfectAnimation(Engine::Vector3 from, Engine::Vector3 to, float duration) {
    // On the level view, whose frame the positions are in.
    View::LevelView* levelView = View::LevelView::instance();
    if (!levelView) return;
    Engine::GameObject* shot = TileView::PlayEffectOn(levelView->GetGameObject(), viralInfectFlyAnimation, from,
                                                      duration + EFFECT_DURATION, Shared::View::SortingLayers::LEVEL_EFFECTS);
    if (shot) Engine::Tween::MoveLocal(*shot, to, duration).SetEase(Engine::Ease::Linear);
}

void ViralSpawnTileController::OnViralTileSolved(TileView& tileView, Model::Tiles::Tile* /*causer*/,
                                                 Model::Tiles::ViralSpawnTile& viralSpawnTile) {
    View::LevelView* levelView = tileView.levelView();
    if (!levelView) return;
    levelView->StartFinishableCoroutine(OnViralTileSolvedCo(&tileView, &viralSpawnTile, levelView), "OnViralTileSolvedCo");
}

// The tile counts for the spawner when it lands, not when it is solved. Input stays blocked
// through the flight and the bounce after it.
Engine::Routine ViralSpawnTileController::OnViralTileSolvedCo(Engine::Ref<TileView> tileView, Model::Tiles::ViralSpawnTile* viralSpawnTile,
                                                              Engine::Ref<View::LevelView> levelView) {
    View::InputBlock block(*levelView);
    Model::Levels::Level* level = viralSpawnTile->level();
    // Checked after each wait: a new level may be built at the address of this one.
    const View::LevelHandle liveLevel = View::LevelHandle::Of(level);
    TileView* solved = tileView.Get();
    if (!solved) co_return;
    solved->SetSortingLayerName(Shared::View::SortingLayers::LEVEL_EFFECTS);
    Engine::Ref<TileView> spawnerView(TileView::FindByTile(*viralSpawnTile));
    const Engine::Vector3 p = solved->targetPosition();
    // A spreader whose view is gone still counts the tile; the flight then ends where it started.
    const Engine::Vector3 target = spawnerView ? spawnerView->targetPosition() : p;
    if (!spawnerView) Engine::Services::Log().Warning("Cannot find TileView for " + viralSpawnTile->ToString());
    // The top of the arc lies ARC_HEIGHT above the higher end: with ends at y = 100 and y = 300 it
    // is 300 + ARC_HEIGHT, so the tile rises first in either direction.
    const float peak = std::max(p.y, target.y) + ARC_HEIGHT;
    // Longer ways take longer: a target 300 across and 400 up is 500 units away, which adds 500
    // times the per-unit time to the base.
    const float duration = FLIGHT_BASE_DURATION + FLIGHT_DURATION_PER_UNIT * std::hypot(target.x - p.x, target.y - p.y);
    const float angle = View::Tiles::PresentationRandom::Range(-180, 180);
    Engine::GameObject& object = solved->GetGameObject();
    // Steady movement in x, with y slowing towards the top in the first half and speeding up in
    // the second, makes the path look like a throw. The second y tween is delayed by half the
    // flight so the two do not pull at once.
    Engine::Tween::MoveLocalX(object, target.x, duration).SetEase(Engine::Ease::Linear);
    Engine::Tween::MoveLocalY(object, peak, duration / 2).SetEase(Engine::Ease::OutCubic);
    Engine::Tween::MoveLocalY(object, target.y, duration / 2).SetDelay(duration / 2).SetEase(Engine::Ease::InCubic);
    Engine::Tween::RotateZ(object, angle, duration);
    co_await Engine::WaitForSeconds{duration};
    // Must come before the model call below, which dereferences the level pointer taken before the
    // wait.
    if (!levelView || !liveLevel) co_return;

    if (TileView* spawner = spawnerView.Get()) {
        spawner->PlayEffect(viralSpawnTileHitAnimation, EFFECT_DURATION, Shared::View::SortingLayers::LEVEL_EFFECTS);
        spawner->PlayAnimationClip("StandardTileSelectBlocked");
    }
    Model::Tiles::ViralSpawnTile::SolvedViralInfected(*level, 1);
    // The tile bounces off and flies on by half the distance it came: from x = 100 to a spawner at
    // 300, it goes on to 400 while it rises and fades.
    if (TileView* flying = tileView.Get()) {
        Engine::GameObject& flyingObject = flying->GetGameObject();
        Engine::Tween::MoveLocalX(flyingObject, target.x + (target.x - p.x) * 0.5f, duration / 2);
        Engine::Tween::MoveLocalY(flyingObject, peak, duration / 2).SetEase(Engine::Ease::OutCubic);
        // Lasts twice as long as the bounce, so the tile is destroyed while it is still turning.
        Engine::Tween::RotateZ(flyingObject, 1.5f * angle, duration);
        Engine::Tween::Alpha(flyingObject, 0, duration / 2);
    }
    co_await Engine::WaitForSeconds{duration / 2};
    // Looked up again, since the view may have gone during the last wait.
    if (TileView* flying = tileView.Get()) flying->Destroy();
}

}  // namespace Tavorin::Tessaro::Game::Controller::Tiles
