/*
 * Shows an icon tile that may hold a key, with its own face sprites and two markers that follow
 * the model's lock flags. PerformUpdate derives everything from the model again, so a key that is
 * removed brings back the original faces. Solving hands the tile to the key controller and hides
 * the markers for good.
 */
#include "Game/View/Tiles/KeyTileView.h"

#include "Game/Controller/ControllerSingletons.h"
#include "Game/Controller/Tiles/KeyTileController.h"
#include "Game/Model/Tiles/KeyTile.h"
#include "Shared/View/SortingLayers.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Game::View::Tiles {

void KeyTileView::Awake() {
    StandardTileView::Awake();
    squirrelIconChild_ = Shared::View::RequirePart(*this, Parts::SQUIRREL_ICON);
    squirrelIconBackChild_ = Shared::View::RequirePart(*this, Parts::SQUIRREL_ICON_BACK);
    keyIconChild_ = Shared::View::RequirePart(*this, Parts::KEY_ICON);
}

void KeyTileView::PerformUpdate() {
    const auto* key = dynamic_cast<const Model::Tiles::KeyTile*>(tile());
    const bool holdsKey = key && key->hasKey();
    // Both sprite fields are switched before the base update runs, so that it works with the
    // current faces. An empty key sprite falls back to the original one.
    accessibleTileSprite = holdsKey && !keyAccessibleTileSprite.empty() ? keyAccessibleTileSprite : originalAccessibleTileSprite();
    blockedTileSprite = holdsKey && !keyBlockedTileSprite.empty() ? keyBlockedTileSprite : originalBlockedTileSprite();
    StandardTileView::PerformUpdate();
    UpdateMarkers();
}

void KeyTileView::UpdateMarkers() {
    const auto* key = dynamic_cast<const Model::Tiles::KeyTile*>(tile());
    const bool holdsKey = key && key->hasKey() && !solving_;
    const bool lockTakesKeys = key && key->hasAccessibleLockTile;
    const bool locksRemain = key && key->hasRemainingLockTiles;
    // At most one marker shows. With locks remaining, an accessible one selects this marker and
    // none accessible selects the other; with no locks remaining, a key still held shows this one.
    if (auto* icon = squirrelIconChild_.Get()) icon->SetActive(holdsKey && (lockTakesKeys || !locksRemain));
    if (auto* back = squirrelIconBackChild_.Get()) back->SetActive(holdsKey && !lockTakesKeys && locksRemain);
}

void KeyTileView::PerformSolved(Tile* causer) {
    PerformIconSolved(causer);
    if (Tile* self = tile())
        if (auto* controller = Controller::ControllerSingletons::TryInstance<Controller::Tiles::KeyTileController>())
            controller->Solve(*self);
    // Nothing in this class resets the flag, so later updates keep the markers hidden even if the
    // model still reports a key.
    solving_ = true;
    UpdateMarkers();
}

void KeyTileView::MakeKeyDisappearIfRequired(bool animate) {
    const auto* key = dynamic_cast<const Model::Tiles::KeyTile*>(tile());
    if (key && !key->hasRemainingLockTiles) MakeKeyDisappear(animate);
}

void KeyTileView::MakeKeyDisappear(bool animate) {
    auto* key = dynamic_cast<Model::Tiles::KeyTile*>(tile());
    // A second call stops here, so the effect and the update notice come once per key.
    if (!key || key->keyRemoved) return;
    key->RemoveKey();
    // A fully covered tile loses its key without an effect.
    if (animate && !key->isFullyCovered())
        PlayEffect(keyDisappearAnimation, KEY_DISAPPEAR_DURATION, Shared::View::SortingLayers::LEVEL_EFFECTS);
    // Sent last, so whoever reacts finds the key already gone.
    key->TriggerUpdated();
}

void KeyTileView::DestroyVisibleChildren() {
    StandardTileView::DestroyVisibleChildren();
    DestroyChild(squirrelIconChild_);
    DestroyChild(squirrelIconBackChild_);
    DestroyChild(keyIconChild_);
}

}  // namespace Tavorin::Tessaro::Game::View::Tiles
