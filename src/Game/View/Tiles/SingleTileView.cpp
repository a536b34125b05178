/*
 * Draws a tile whose icon and face follow its originalIsAccessible flag, with a counter badge and
 * a sparkle, and passes its solving to a controller. The base update asks GetIconSprite for the
 * icon; PerformUpdate then replaces the face the base chose and sets the extra children. A view
 * queues its solve once, and a tile that switched back leaves an effect on the level view as its
 * children go.
 */
#include "Game/View/Tiles/SingleTileView.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/Services/Services.h"
#include "Game/Controller/ControllerSingletons.h"
#include "Game/Controller/Tiles/SingleTileController.h"
#include "Game/Model/Tiles/SingleTile.h"
#include "Game/View/LevelView.h"
#include "Shared/View/SortingLayers.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Game::View::Tiles {

void SingleTileView::Awake() {
    TileView::Awake();
    counterChild_ = Shared::View::RequirePart(*this, Parts::COUNTER);
    if (auto* counter = counterChild_.Get()) {
        counterRenderer_ = counter->GetComponent<Engine::SpriteRenderer>();
        counter->SetActive(false);
    }
    sparcleChild_ = Shared::View::RequirePart(*this, Parts::SPARCLE);
    // Saved before any update overwrites the renderer, so the icon can return after the blocked
    // one was shown.
    if (auto* renderer = iconSpriteRenderer()) originalIconSprite_ = renderer->sprite;
}

bool SingleTileView::originalIsAccessible() const {
    const auto* single = dynamic_cast<const Model::Tiles::SingleTile*>(tile());
    return single && single->originalIsAccessible;
}

std::string SingleTileView::GetIconSprite() const {
    // The blocked icon needs both a tile that is not originally accessible and a sprite set for
    // it; otherwise the tile keeps its own icon.
    return originalIsAccessible() || blockedIconSprite.empty() ? originalIconSprite_ : blockedIconSprite;
}

void SingleTileView::PerformUpdate() {
    TileView::PerformUpdate();
    const auto* single = dynamic_cast<const Model::Tiles::SingleTile*>(tile());
    if (!single) return;
    if (auto* sparcle = sparcleChild_.Get()) sparcle->SetActive(single->isFullyVisible());
    if (auto* face = tileSetSpriteRenderer()) {
        // Runs after the base update and overrides its face, so selection does not change the face
        // here unless the chosen sprite is empty.
        const std::string& sprite = single->originalIsAccessible ? accessibleTileSprite : blockedTileSprite;
        if (!sprite.empty()) face->sprite = sprite;
    }
    auto* counter = counterChild_.Get();
    // A counter of 3 shows "Tiles/Count3" with the default prefix. At 0 or under full cover the
    // badge hides, while counterText_ keeps its last value.
    const bool showCounter = single->counter > 0 && !single->isFullyCovered();
    if (counter) counter->SetActive(showCounter);
    if (showCounter) {
        counterText_ = std::to_string(single->counter);
        if (auto* renderer = counterRenderer_.Get()) renderer->sprite = counterSpritePrefix + counterText_;
    }
}

void SingleTileView::PerformSolved(Tile* /*causer*/) {
    // The flag is not cleared again in this class, so repeated solve events reach the controller
    // once.
    if (solveQueued_) return;
    auto* single = dynamic_cast<Model::Tiles::SingleTile*>(tile());
    if (!single) return;
    solveQueued_ = true;
    Engine::Services::Log().Info(single->ToString() + ": SolveCo queued");
    // Without the controller the level view's settling clears the tile.
    if (auto* controller = Controller::ControllerSingletons::TryInstance<Controller::Tiles::SingleTileController>())
        controller->Solve(*single);
}

void SingleTileView::DestroyVisibleChildren() {
    const auto* single = dynamic_cast<const Model::Tiles::SingleTile*>(tile());
    if (single && single->switchedBack && !single->isFullyCovered()) {
        Engine::Services::Log().Info(single->ToString() + " switched back - play animation");
        // Played on the level view, so it outlives this view.
        if (LevelView* view = levelView())
            PlayEffectOn(view->GetGameObject(), switchBackAnimation, targetPosition(), SWITCH_BACK_DURATION,
                         Shared::View::SortingLayers::LEVEL_EFFECTS);
    }
    TileView::DestroyVisibleChildren();
    DestroyChild(counterChild_);
    counterRenderer_.Reset();
    DestroyChild(sparcleChild_);
}

}  // namespace Tavorin::Tessaro::Game::View::Tiles
