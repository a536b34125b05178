/*
 * Lays an ice overlay over an icon tile and plays a crack when the model's block counter falls.
 * The overlay is chosen afresh from the model on each update, whereas blockedCounter_ remembers
 * the last count already shown to the player.
 */
#include "Game/View/Tiles/IceTileView.h"

#include "Engine/Scene/GameObject.h"
#include "Game/Model/Tiles/IceTile.h"
#include "Shared/View/SortingLayers.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Game::View::Tiles {

void IceTileView::Awake() {
    IconTileView::Awake();
    blockedIconChild_ = Shared::View::RequirePart(*this, Parts::BLOCKED_ICON);
    if (auto* overlay = blockedIconChild_.Get()) blockedIconSpriteRenderer_ = overlay->GetComponent<Engine::SpriteRenderer>();
}

void IceTileView::Initialize(LevelView& levelView, Tile& tile) {
    IconTileView::Initialize(levelView, tile);
    if (const auto* ice = dynamic_cast<const Model::Tiles::IceTile*>(&tile)) blockedCounter_ = ice->blockCounter();
}

std::string IceTileView::overlaySprite() const {
    const auto* ice = dynamic_cast<const Model::Tiles::IceTile*>(tile());
    if (!ice) return {};
    // Tested before the single sides, so a tile blocked only on the left still gets the both-sides
    // picture until it is fully visible.
    if (ice->isBlockedOnBothSides() || !ice->isFullyVisible()) return blockedOnBothSidesIceTileSprite;
    if (ice->isBlockedLeft()) return blockedLeftIceTileSprite;
    if (ice->isBlockedRight()) return blockedRightIceTileSprite;
    return {};
}

void IceTileView::PerformUpdate() {
    IconTileView::PerformUpdate();
    const auto* ice = dynamic_cast<const Model::Tiles::IceTile*>(tile());
    if (!ice) return;
    const std::string overlay = overlaySprite();
    if (auto* renderer = blockedIconSpriteRenderer_.Get()) {
        renderer->sprite = overlay;
        renderer->SetEnabled(!overlay.empty());
    }
    // A side lost while covered cracks later, once the player can see it.
    if (ice->blockCounter() < blockedCounter_ && ice->isFullyVisible()) {
        // The count is taken over in one step: a fall from 2 to 0 under cover gives one crack, not
        // two.
        blockedCounter_ = ice->blockCounter();
        PlayEffect(iceTileSolveAnimation, CRACK_DURATION, Shared::View::SortingLayers::LEVEL_EFFECTS);
    }
}

void IceTileView::Destroy() {
    // Read before the base call, so that it tells of an earlier Destroy; a repeated call then
    // plays no second crack.
    const bool wasDestroyed = destroyed();
    IconTileView::Destroy();
    if (wasDestroyed) return;
    DestroyChild(blockedIconChild_);
    blockedIconSpriteRenderer_.Reset();
    // Being partly visible is enough here, while PerformUpdate waits for full visibility.
    if (tile() && !tile()->isFullyCovered())
        PlayEffect(iceTileSolveAnimation, CRACK_DURATION, Shared::View::SortingLayers::LEVEL_EFFECTS);
}

}  // namespace Tavorin::Tessaro::Game::View::Tiles
