/*
 * Looks up its item child once on waking and destroys it, after the base class's own teardown,
 * with the other visible children.
 */
#include "Game/View/Tiles/GhostTileView.h"

#include "Engine/Scene/GameObject.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Game::View::Tiles {

void GhostTileView::Awake() {
    TileView::Awake();
    itemChild_ = Shared::View::RequirePart(*this, Parts::ITEM);
}

void GhostTileView::DestroyVisibleChildren() {
    TileView::DestroyVisibleChildren();
    DestroyChild(itemChild_);
}

}  // namespace Tavorin::Tessaro::Game::View::Tiles
