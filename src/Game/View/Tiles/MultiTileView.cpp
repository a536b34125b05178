/*
 * Swaps a tile's sprite set by the number of solves it still needs and plays a crack effect for a
 * hit that does not finish it. ChooseSpriteSet writes the fields that the base update draws from,
 * so it has to run before each base draw. After a hit the set is chosen again and the tile's
 * update event asks for the redraw.
 */
#include "Game/View/Tiles/MultiTileView.h"

#include <stdexcept>

#include "Engine/Scene/GameObject.h"
#include "Game/Model/Tiles/Tile.h"
#include "Shared/View/SortingLayers.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Game::View::Tiles {

void MultiTileView::Awake() {
    IconTileView::Awake();
    blockedIconChild_ = Shared::View::RequirePart(*this, Parts::BLOCKED_ICON);
    if (auto* overlay = blockedIconChild_.Get())
        blockedIconChildSpriteRenderer_ = overlay->GetComponent<Engine::SpriteRenderer>();
}

void MultiTileView::ChooseSpriteSet() {
    const Tile* self = tile();
    const int count = self ? self->requiredSolveCount : 1;
    if (count <= 1) {
        blockedIconSprite_.clear();
        // The last solve uses the sprites saved in Awake, and the cleared overlay name turns the
        // overlay's renderer off.
        ResetOriginalTileSprites();
        return;
    }
    if (count > 3) throw std::logic_error("Only 2 or less blockings supported");
    // A count of 3 takes blocked3Times and 2 takes blocked2Times; 4 has already thrown.
    const SpriteSet& set = count == 3 ? blocked3Times : blocked2Times;
    blockedIconSprite_ = set.icon;
    accessibleTileSprite = set.accessible;
    blockedTileSprite = set.blocked;
    selectedTileSprite = set.selected;
    activatedTileSprite = set.activated;
    activatedBlockedTileSprite = set.activatedBlocked;
}

void MultiTileView::Initialize(LevelView& levelView, Tile& tile) {
    // The tile is needed for the set before the first update the base runs.
    StoreTile(tile);
    ChooseSpriteSet();
    IconTileView::Initialize(levelView, tile);
}

void MultiTileView::PerformUpdate() {
    ChooseSpriteSet();
    IconTileView::PerformUpdate();
    if (auto* renderer = blockedIconChildSpriteRenderer_.Get()) {
        renderer->sprite = blockedIconSprite_;
        renderer->SetEnabled(!blockedIconSprite_.empty());
    }
}

void MultiTileView::PerformSolved(Tile* causer) {
    Tile* self = tile();
    if (!self) return;
    if (self->solved() || self->removed()) {
        PerformIconSolved(causer);
    } else {
        // Chosen by what is left after the hit: 1 to go plays multiTileSolveAnimationName, 2 to go
        // the other.
        PlayEffect(self->requiredSolveCount == 1 ? multiTileSolveAnimationName : multi3TileSolveAnimationName, CRACK_DURATION,
                   Shared::View::SortingLayers::LEVEL_EFFECTS);
    }
    ChooseSpriteSet();
    self->TriggerUpdated();
}

void MultiTileView::Destroy() {
    IconTileView::Destroy();
    DestroyChild(blockedIconChild_);
    // The renderer sat on the overlay just destroyed, so a later update must find no handle.
    blockedIconChildSpriteRenderer_.Reset();
}

}  // namespace Tavorin::Tessaro::Game::View::Tiles
