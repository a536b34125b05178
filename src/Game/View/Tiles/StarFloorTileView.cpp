/*
 * Draws a goal floor tile from separate background, item and bubble children, setting each from
 * the model's covered, blocked and solved flags. A blocked tile also keeps its item idling, with a
 * clip chosen by goal number. The appearing clip holds idling back through appearing_ until its
 * routine ends and starts the idle clip itself.
 */
#include "Game/View/Tiles/StarFloorTileView.h"

#include "Engine/Scene/GameObject.h"
#include "Game/Model/Tiles/FloorTile.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Game::View::Tiles {

void StarFloorTileView::Awake() {
    FloorTileView::Awake();
    backgroundChild_ = Shared::View::RequirePart(*this, Parts::BACKGROUND);
    itemChild_ = Shared::View::RequirePart(*this, Parts::ITEM);
    if (auto* item = itemChild_.Get()) {
        itemFloorTileIdleChild_ = Shared::View::RequirePart(*this, *item, Parts::FLOOR_TILE_IDLE);
        itemFloorTileAppearChild_ = Shared::View::RequirePart(*this, *item, Parts::FLOOR_TILE_APPEAR);
        if (auto* appear = itemFloorTileAppearChild_.Get()) appear->SetActive(false);
    }
    bubbleChild_ = Shared::View::RequirePart(*this, Parts::BUBBLE);
    if (auto* bubble = bubbleChild_.Get()) {
        bubble->SetActive(false);
        bubbleSpriteRenderer_ = bubble->GetComponent<Engine::SpriteRenderer>();
        // Kept so the bubble can change back after showing the activated sprite.
        if (auto* renderer = bubbleSpriteRenderer_.Get()) originalBubbleSprite_ = renderer->sprite;
    }
}

void StarFloorTileView::PerformUpdate() {
    auto* floor = dynamic_cast<Model::Tiles::FloorTile*>(tile());
    if (!floor) return;
    const bool uncovered = !floor->isFullyCovered();
    // A dynamic floor tile shows no background, covered or not.
    if (auto* background = backgroundChild_.Get()) background->SetActive(uncovered && !floor->dynamic);
    if (auto* bubble = bubbleChild_.Get()) bubble->SetActive(floor->blocked);
    auto* item = itemChild_.Get();
    if (floor->blocked) {
        if (item) item->SetActive(true);
        if (auto* renderer = bubbleSpriteRenderer_.Get())
            renderer->sprite = activated() && !activatedTileSprite.empty() ? activatedTileSprite : originalBubbleSprite_;
        PlayIdleState();
    } else if (item) {
        // A solved tile keeps its item while solving is still set; once solved and no longer
        // solving, the item hides.
        item->SetActive(!floor->solved() || floor->solving);
    }
    // Cover hides the idling picture inside the item, even when the item itself stays active.
    if (auto* idle = itemFloorTileIdleChild_.Get()) idle->SetActive(uncovered);
    UpdateRevealCoins();
}

void StarFloorTileView::PlayIdleState() {
    // Updates of a blocked tile call this too, and an idle clip started now would cut off the
    // appearing one.
    if (appearing_) return;
    const auto* floor = dynamic_cast<const Model::Tiles::FloorTile*>(tile());
    if (!floor) return;
    if (floor->goalNumber() == 1)
        CrossFadeAnimationClip("FloorTileBirdIdle", BIRD_IDLE_CROSS_FADE);
    else if (floor->goalNumber() == 0)
        PlayAnimationClip("FloorTileIdle");
}

void StarFloorTileView::PlayAppearAnimation() { StartRoutine(PlayAppearAnimationCo()); }

Engine::Routine StarFloorTileView::PlayAppearAnimationCo() {
    appearing_ = true;
    PlayAnimationClip("FloorTileAppear");
    // The sparkle is hidden in Awake and shows only for the length of this wait.
    if (auto* appear = itemFloorTileAppearChild_.Get()) appear->SetActive(true);
    co_await Engine::WaitForSeconds{APPEAR_DURATION};
    if (auto* appear = itemFloorTileAppearChild_.Get()) appear->SetActive(false);
    // Must be cleared before the next call, which returns at once while the flag is set.
    appearing_ = false;
    PlayIdleState();
}

void StarFloorTileView::Destroy() {
    // Ends the subscriptions and drops the visible children. The delayed destruction it books is
    // overtaken by the immediate one below.
    TileView::Destroy();
    // A collected floor tile leaves at once: its item has flown to the goal already.
    Engine::Destroy(&GetGameObject());
}

}  // namespace Tavorin::Tessaro::Game::View::Tiles
