/*
 * Plays a bomb explosion in which the tiles taken off the board are thrown away as physics bodies.
 * OnExplodeCo notes the landing point and hands ThrowTiles to the base class as the presenter,
 * which calls it once the model has played the explosion. ThrowTiles brings the rest of the board
 * up to date, then starts one ExplodeTileCo per thrown view. That routine pays the tile's bonuses,
 * detaches the view from the level, waits by distance and ends in ExplodeViaPhysics. Payment has
 * to come before detaching, since it still needs the view's tile and add-on.
 */
#include "Game/Controller/Tiles/ExplodingBombTileController.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>

#include "Engine/Animation/Animator.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Tweens/Tween.h"
#include "Game/Model/AddOns/TimeAddOn.h"
#include "Game/Model/Tiles/BombExplosion.h"
#include "Game/Model/Tiles/BombTile.h"
#include "Game/Model/Tiles/TileKind.h"
#include "Game/View/AddOns/TimeAddOnView.h"
#include "Game/View/LevelView.h"
#include "Game/View/Tiles/TileView.h"
#include "Shared/Model/Log.h"
#include "Shared/View/AudioManager.h"
#include "Shared/View/SortingLayers.h"

namespace Tavorin::Tessaro::Game::Controller::Tiles {

namespace {
const Shared::Model::Log& log() {
    static const Shared::Model::Log instance = Shared::Model::Log::For<ExplodingBombTileController>();
    return instance;
}

float Distance(Engine::Vector3 a, Engine::Vector3 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}
}  // namespace

std::vector<std::size_t> ExplodingBombTileController::ThrowOrder(const std::vector<Engine::Vector3>& positions,
                                                                 Engine::Vector3 anchorPosition) {
    // Sorts indices rather than positions, so the caller can use the result on its parallel list
    // of views. With the anchor at x 0 and positions at x 5, 1 and 5, the order is 1, 0, 2.
    std::vector<std::size_t> order(positions.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return Distance(positions[a], anchorPosition) < Distance(positions[b], anchorPosition);
    });
    return order;
}

// With r from -100 to 99, one column of offset outweighs the sway: at dx 1 the sideways force runs
// from 0 to 199, so a tile right of the anchor is not pushed left. For dx 2, dy -1 and r 50 the
// force is (250, 1295).
Engine::Vector2 ExplodingBombTileController::ThrowForce(int dx, int dy, int r) {
    return {static_cast<float>(dx * 100 + r), static_cast<float>((dy + 100) * 5 + 800)};
}

Engine::Routine ExplodingBombTileController::OnExplodeCo(BombTarget bombTarget) {
    View::LevelView* view = levelView();
    // Where the tiles fly from, taken before the tile at the anchor leaves.
    const Engine::Vector3 anchorPosition = view ? AnchorPosition(*view, bombTarget) : Engine::Vector3{};
    if (auto* audio = Shared::View::AudioManager::instance(); view && audio && !blastSound.path.empty()) audio->PlayEffectSound(blastSound, 1);
    // Copied out because the target is moved away in the call below, while the presenter still
    // needs the anchor cell.
    const int anchorX = bombTarget.anchorX;
    const int anchorY = bombTarget.anchorY;
    co_await ExplodeWithSingleTileFlightsCo(
        std::move(bombTarget), [this, anchorPosition, anchorX, anchorY](Model::Tiles::BombExplosion& explosion, View::LevelView& levelView) {
            ThrowTiles(explosion, levelView, anchorPosition, anchorX, anchorY);
            // The thrown tiles fly on their own; the bomb does not wait for them.
            return Engine::RoutineHandle{};
        });
}

void ExplodingBombTileController::ThrowTiles(Model::Tiles::BombExplosion& explosion, View::LevelView& view,
                                             Engine::Vector3 anchorPosition, int anchorX, int anchorY) {
    const auto& thrown = explosion.thrownTiles();
    std::vector<TileView*> thrownViews;
    // Views are gathered before any update below, so the thrown ones are known first; a tile
    // without a live view is simply not thrown.
    for (auto* tile : thrown)
        if (TileView* tileView = TileView::FindByTile(*tile); tileView && !tileView->destroyed()) thrownViews.push_back(tileView);
    // Every other tile the bomb took (hits that finished a tile) and the single tiles put in
    // place at once follow the board as usual.
    for (auto* tile : explosion.removedTiles())
        if (std::find(thrown.begin(), thrown.end(), tile) == thrown.end()) view.UpdateTileView(*tile);
    for (auto* tile : explosion.newTiles()) view.UpdateTileView(*tile);
    std::vector<Engine::Vector3> positions;
    for (const TileView* tileView : thrownViews) positions.push_back(tileView->targetPosition());
    // The order decides which routine starts first; the spacing between throws comes from the wait
    // inside ExplodeTileCo.
    for (std::size_t index : ThrowOrder(positions, anchorPosition)) {
        TileView* tileView = thrownViews[index];
        const Model::Tiles::Tile& tile = *tileView->tile();
        StartRoutine(ExplodeTileCo(Engine::Ref<TileView>(*tileView), anchorX, anchorY, tile.x(), tile.y()));
    }
}

void ExplodingBombTileController::PayBonuses(TileView& tileView) {
    tileView.GiveMovesBonusOnSolve(true);
    // A clock pays as the moves icon does, once: the add-on leaves with its flight.
    auto* clock = dynamic_cast<View::AddOns::TimeAddOnView*>(tileView.addOnView());
    Model::Tiles::Tile* tile = tileView.tile();
    if (!clock || !tile || !Model::Tiles::TileAs<const Model::AddOns::TimeAddOn>(tile->addOn())) return;
    // When the clock does not pay, its add-on stays on the tile.
    if (!clock->PayClock()) return;
    tile->RemoveAddOn<Model::AddOns::TimeAddOn>();
    // A clock view sharing the tile's own object must stay active, or the whole tile would vanish
    // before its throw.
    if (&clock->GetGameObject() != &tileView.GetGameObject()) clock->GetGameObject().SetActive(false);
}

Engine::Routine ExplodingBombTileController::ExplodeTileCo(Engine::Ref<TileView> explodingTileView, int anchorX, int anchorY,
                                                           int tileX, int tileY) {
    TileView* tileView = explodingTileView.Get();
    if (!tileView) co_return;
    // The tile is off the board already; what it carried is paid before its view lets go.
    PayBonuses(*tileView);
    Engine::GameObject& object = tileView->GetGameObject();
    if (View::LevelView* levelView = tileView->levelView()) levelView->tileViews().Forget(*tileView);
    object.SetName(object.Name() + THROWN_SUFFIX);
    tileView->UnsubscribeEvents();
    tileView->performUpdate = false;
    if (auto* animator = object.GetComponent<Engine::Animator>()) animator->SetEnabled(false);
    Shared::View::SortingLayers::Set(object, Shared::View::SortingLayers::LEVEL_ELEVATED);

    const float dx = static_cast<float>(tileX - anchorX);
    const float dy = static_cast<float>(tileY - anchorY);
    // A tile 3 columns and 4 rows away waits 5 * 0.08 = 0.4 seconds; one on the anchor cell waits
    // 0.
    co_await Engine::WaitForSeconds{DELAY_PER_CELL * std::sqrt(dx * dx + dy * dy)};
    // The level screen went meanwhile.
    if (!explodingTileView || explodingTileView->GetGameObject().IsDestroyRequested()) co_return;
    ExplodeViaPhysics(*explodingTileView, anchorX, anchorY, tileX, tileY);
}

void ExplodingBombTileController::ExplodeViaPhysics(TileView& explodingTileView, int anchorX, int anchorY, int tileX, int tileY) {
    Engine::GameObject& object = explodingTileView.GetGameObject();
    // Tweens still moving the object would work against the body. This must precede RotateZ, which
    // it would otherwise cancel too.
    Engine::Tween::CancelAll(object);
    auto& body = object.AddComponent<Engine::Rigidbody2D>();
    body.gravityScale = GRAVITY_SCALE;
    const int r = std::uniform_int_distribution<int>(-100, 99)(throwRandom_);
    const Engine::Vector2 force = ThrowForce(tileX - anchorX, tileY - anchorY, r);
    log().Debug("force: =" + std::to_string(static_cast<int>(force.x)) + "/" + std::to_string(static_cast<int>(force.y)));
    body.AddForce(force, Engine::ForceMode2D::Force);
    const int k = std::uniform_int_distribution<int>(3, 4)(throwRandom_);
    // The spin grows with the sideways force and has the opposite sign: force 250 with k 3 gives
    // -750 over the flight.
    Engine::Tween::RotateZ(object, -(force.x * static_cast<float>(k)), FLIGHT_DURATION).SetEase(Engine::Ease::Linear);
    // The level view has already forgotten this view, so the throw itself arranges its
    // destruction, timed to the end of the spin.
    Engine::Destroy(&object, FLIGHT_DURATION);
}

}  // namespace Tavorin::Tessaro::Game::Controller::Tiles
