/*
 * Presents a bomb tile and passes its explosion on to a controller found through the model tile.
 * The view keeps no bomb state of its own: each method asks tile() again and copes with null.
 * Explode and ThrowToPosition are independent entry points, and neither one calls the other.
 */
#include "Game/View/Tiles/BombTileView.h"

#include <exception>

#include "Engine/Rendering/ParticleSystem.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Services/Services.h"
#include "Engine/Tweens/Tween.h"
#include "Game/Controller/ControllerSingletons.h"
#include "Game/Controller/Tiles/BombTileController.h"
#include "Game/Model/Tiles/BombTarget.h"
#include "Game/Model/Tiles/BombTile.h"
#include "Game/Model/Tiles/JokerBombTile.h"
#include "Shared/View/SortingLayers.h"

namespace Tavorin::Tessaro::Game::View::Tiles {

// OnExplode is not in the list, so it is default-constructed and a copy does not take over the
// listeners of its source.
BombTileView::BombTileView(const BombTileView& other)
    : TileView(other),
      finalSolveAnimation(other.finalSolveAnimation),
      pointerTintColor(other.pointerTintColor),
      throwSound(other.throwSound) {}

Model::Tiles::BombTile* BombTileView::bombTile() const { return dynamic_cast<Model::Tiles::BombTile*>(tile()); }

bool BombTileView::rotateToTarget() const { return dynamic_cast<const Model::Tiles::JokerBombTile*>(tile()) != nullptr; }

void BombTileView::PerformSolved(Tile* /*causer*/) {
    Tile* self = tile();
    if (!self) return;
    // The causer plays no part here. The effect is started before Destroy, while the view is still
    // whole.
    if (self->solved()) PlayEffect(finalSolveAnimation, FINAL_SOLVE_DURATION, Shared::View::SortingLayers::LEVEL_EFFECTS);
    if (self->removed()) Destroy();
}

void BombTileView::DestroyVisibleChildren() {
    TileView::DestroyVisibleChildren();
    if (auto* particles = GetGameObject().GetComponent<Engine::ParticleSystem>()) particles->Stop();
}

Controller::BaseController* BombTileView::GetBombTileController() const {
    const Tile* self = tile();
    if (!self) return nullptr;
    try {
        // A class name without a controller shows up as an exception, which is turned into a
        // warning and null, so callers must check the result.
        return &Controller::ControllerSingletons::Instance(self->shortClassName());
    } catch (const std::exception& e) {
        Engine::Services::Log().Warning(ToString() + ": " + e.what());
        return nullptr;
    }
}

void BombTileView::Explode(Model::Tiles::BombTarget& bombTarget) {
    auto* bomb = bombTile();
    auto* controller = bomb ? Controller::Tiles::BombTileController::ForBomb(*bomb) : nullptr;
    if (!controller) {
        Engine::Services::Log().Error(ToString() + ": no explosion controller - the bomb cannot explode");
    } else {
        // The aim goes first: the explosion must find no ghost holding its cells.
        controller->StartRoutine(controller->UnhighlightAffectedTilesCo(bombTarget));
        controller->OnExplode(bombTarget);
    }
    // Raised on both branches, so listeners hear of the explosion even when no controller was
    // found.
    OnExplode.Invoke(*this);
}

void BombTileView::ThrowToPosition(float x, float y, float /*z*/) {
    Engine::GameObject& self = GetGameObject();
    // Tweens still running on this object would pull against the new ones on the same position and
    // scale.
    Engine::Tween::CancelAll(self);
    Engine::Tween::MoveLocalX(self, x, THROW_IN_DURATION).SetEase(Engine::Ease::Linear);
    Engine::Tween::MoveLocalY(self, y, THROW_IN_DURATION).SetEase(Engine::Ease::InCubic);
    Engine::Tween::Scale(self, {THROW_PEAK_SCALE, THROW_PEAK_SCALE, 1}, THROW_IN_DURATION / 2).SetEase(Engine::Ease::OutCubic);
    // The delay keeps the two scale tweens apart: the first reaches 2.2 at 0.425 s, and this one
    // returns to 1 at 0.85 s, just as both moves land.
    Engine::Tween::Scale(self, {1, 1, 1}, THROW_IN_DURATION / 2).SetDelay(THROW_IN_DURATION / 2).SetEase(Engine::Ease::InCubic);
}

}  // namespace Tavorin::Tessaro::Game::View::Tiles
