#include "Game/Controller/Tiles/BreakerBombTileController.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "Engine/Scene/GameObject.h"
#include "Engine/Time/Time.h"
#include "Engine/Tweens/Tween.h"
#include "Game/Controller/ControllerSingletons.h"
#include "Game/Controller/Tiles/KeyTileController.h"
#include "Game/Model/Levels/Layer.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Tiles/BombExplosion.h"
#include "Game/Model/Tiles/BreakerBombTile.h"
#include "Game/Model/Tiles/IceTile.h"
#include "Game/Model/Tiles/KeyTile.h"
#include "Game/Model/Tiles/TileKind.h"
#include "Game/View/InputBlock.h"
#include "Game/View/LevelHandle.h"
#include "Game/View/LevelView.h"
#include "Game/View/Tiles/TileView.h"
#include "Shared/View/AudioManager.h"
#include "Shared/View/SortingLayers.h"

namespace Tavorin::Tessaro::Game::Controller::Tiles {

namespace {
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kPi = 3.14159265f;

int IceBlocks(const Model::Tiles::Tile& tile) {
    const auto* ice = Model::Tiles::TileAs<const Model::Tiles::IceTile>(&tile);
    return ice ? ice->blockCounter() : 0;
}

// Puts the fireball's flame and core where its bowed path stands at progress u (0 to 1), in
// the fireball's own frame, whose x axis points from the start to the target, and turns them
// along the path so the tail trails behind. The root itself flies the straight line.
void BowFireball(Engine::GameObject& fireball, float u, float length, float bow) {
    const float offset = bow * std::sin(kPi * u);
    const float slope = length > 0 ? bow * kPi * std::cos(kPi * u) / length : 0;
    const float turn = std::atan(slope) * kDegreesPerRadian;
    for (const char* part : {"Flame", "Core"})
        if (Engine::GameObject* child = fireball.FindChild(part)) {
            child->GetTransform().SetLocalPosition({0, offset, 0});
            child->GetTransform().SetLocalRotation(turn);
        }
}
}  // namespace

Engine::Routine BreakerBombTileController::OnExplodeCo(BombTarget bombTarget) {
    View::LevelView* view = levelView();
    if (!view || !view->level() || !bombTarget.bombTile || bombTarget.bombTile->level() != view->level()) co_return;
    auto* bomb = dynamic_cast<Model::Tiles::BreakerBombTile*>(bombTarget.bombTile);
    if (!bomb) throw std::logic_error(bombTarget.bombTile->ToString() + " is not a BreakerBombTile");
    const Engine::Ref<View::LevelView> viewRef(*view);
    const View::LevelHandle level = View::LevelHandle::Of(view->level());
    View::InputBlock block(*view);
    const Engine::Vector3 anchorPosition = AnchorPosition(*view, bombTarget);
    const std::vector<Model::Tiles::Tile*> steps = Model::Tiles::BreakerBombTile::Steps(bombTarget);
    const float duration = FireballDuration(bombTarget.affectedTiles.size());
    Model::Tiles::BombExplosion explosion(bombTarget);
    // A key tile a fireball takes sends its key flying to its lock, as every other bomb's does.
    auto* keys = ControllerSingletons::TryInstance<KeyTileController>();
    explosion.deferKeys = keys != nullptr;
    LiftedKeys lifted;
    if (keys) lifted.Lift(bombTarget, *view);
    std::vector<Engine::RoutineHandle> keyFlights;
    std::size_t keysFlown = 0;
    const auto flySentKeys = [&] {
        for (; keys && keysFlown < explosion.keysInFlight.size(); ++keysFlown) {
            auto [key, lock] = explosion.keysInFlight[keysFlown];
            keyFlights.push_back(keys->FlyKey(lifted.Take(*key), *key, *lock));
        }
    };
    explosion.Begin();
    // Each hit lands at its own share of the whole, counted from the first fireball, so a
    // frame that runs late does not push the later hits back.
    const double start = Engine::Time::GameTime();
    for (std::size_t k = 0; k < steps.size(); ++k) {
        Model::Tiles::Tile& tile = *steps[k];
        co_await FireballAnimationCo(anchorPosition, tile, duration, start + duration * static_cast<double>(k + 1));
        // The level went while the fireball flew: its bomb went with it.
        if (!viewRef || !level) co_return;
        const int iceBlocksBefore = IceBlocks(tile);
        const Place place{tile.layer(), tile.x(), tile.y()};
        bomb->Hit(explosion, tile);
        flySentKeys();
        ShowHit(tile, place, iceBlocksBefore);
    }
    bomb->Finish(explosion);
    explosion.End();
    flySentKeys();
    lifted.DestroyLeft();
    // The single tiles come in at once; a tile the last fireball took is still playing its
    // solve and goes by itself.
    for (auto* tile : explosion.newTiles()) view->UpdateTileView(*tile);
    const double solvesEnd = Engine::Time::GameTime() + TileView::SOLVE_DESTROY_DELAY + SOLVE_SLACK;
    while (Engine::Time::GameTime() < solvesEnd) {
        co_await Engine::NextFrame{};
        if (!viewRef || !level) co_return;
    }
    // Whatever view of a taken tile is still standing (its solve was played by an add-on
    // that keeps it) goes now: no view outlives its tile.
    ShowBoard(explosion, *view);
    for (auto& flight : keyFlights) {
        if (!flight.IsRunning()) continue;
        co_await flight;
        if (!viewRef || !level) co_return;
    }
    co_await BombFinishedCo();
    block.Release();
}

void BreakerBombTileController::ShowHit(Model::Tiles::Tile& tile, Place place, int iceBlocksBefore) {
    if (iceBlocksBefore > 0) {
        // An ice tile that lost its last block has become a plain tile in its place: the
        // crack spreads over the tile standing there now.
        Model::Tiles::Tile* standing = tile.removed() && place.layer ? place.layer->GetTileAtPosition(place.x, place.y) : &tile;
        TileView* tileView = standing && !standing->removed() ? TileView::FindByTile(*standing) : nullptr;
        if (!tileView) return;
        standing->TriggerUpdated();
        if (IceBlocks(*standing) < iceBlocksBefore && !iceSolveAnimation.empty())
            tileView->PlayEffect(iceSolveAnimation, ICE_SOLVE_ANIMATION_DURATION, Shared::View::SortingLayers::LEVEL_EFFECTS);
        return;
    }
    // A tile the hit took shows its solve through its own view, which then lets itself go.
    if (tile.removed()) return;
    if (TileView::FindByTile(tile)) tile.TriggerUpdated();
}

Engine::Routine BreakerBombTileController::FireballAnimationCo(Engine::Vector3 anchorPosition, Model::Tiles::Tile& tile,
                                                               float duration, double arriveAt) {
    TileView* tileView = TileView::FindByTile(tile);
    View::LevelView* view = levelView();
    // It flies over the board, on the level view: a child of its tile's view would be drawn
    // with that tile, under the tiles above it.
    Engine::GameObject* fireball =
        tileView && view ? TileView::PlayEffectOn(view->GetGameObject(), fireballAnimation, anchorPosition, 0,
                                                  Shared::View::SortingLayers::LEVEL_EFFECTS)
                         : nullptr;
    if (fireball) {
        if (auto* audio = Shared::View::AudioManager::instance(); audio && !fireballSound.path.empty())
            audio->PlayEffectSound(fireballSound, 1);
        // It sets off where the bomb landed and flies to the tile by world x and y. Its
        // heading and bow are measured under the level view, whose units its parts move in.
        const Engine::Vector3 target = tileView->GetTransform().Position();
        const Engine::Vector3 localTarget = view->GetTransform().InverseTransformPoint(target);
        const float dx = localTarget.x - anchorPosition.x, dy = localTarget.y - anchorPosition.y;
        const float length = std::sqrt(dx * dx + dy * dy);
        // Headed where it flies, the picture's tail trails behind; the path bows upwards
        // whichever way it goes.
        const float heading = std::atan2(dy, dx) * kDegreesPerRadian;
        fireball->GetTransform().SetLocalRotation(heading);
        const float bow = (dx < 0 ? -ARC_HEIGHT : ARC_HEIGHT) * std::min(1.f, length / (4 * ARC_HEIGHT));
        BowFireball(*fireball, 0, length, bow);
        Engine::Tween::MoveX(*fireball, target.x, duration).SetEase(Engine::Ease::OutCubic);
        Engine::Tween::MoveY(*fireball, target.y, duration).SetEase(Engine::Ease::OutCubic);
        Engine::GameObject& owner = *fireball;
        Engine::Tween::Value(owner, 0, 1, duration, [&owner, length, bow](float u) { BowFireball(owner, u, length, bow); })
            .SetEase(Engine::Ease::OutCubic);
    }
    const Engine::Ref<Engine::GameObject> fireballRef = fireball ? Engine::Ref<Engine::GameObject>(*fireball) : Engine::Ref<Engine::GameObject>();
    while (Engine::Time::GameTime() + 1e-6 < arriveAt) co_await Engine::NextFrame{};
    if (Engine::GameObject* arrived = fireballRef.Get()) {
        if (Engine::GameObject* core = arrived->FindChild("Core")) Engine::Destroy(core);
        Engine::Tween::Alpha(*arrived, 0, FIREBALL_FADE_OUT);
        Engine::Destroy(arrived, FIREBALL_FADE_OUT);
    }
}

}  // namespace Tavorin::Tessaro::Game::Controller::Tiles
