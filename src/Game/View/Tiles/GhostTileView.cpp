#include "Game/View/Tiles/GhostTileView.h"

#include "Engine/Scene/GameObject.h"

namespace Tavorin::Tessaro::Game::View::Tiles {

void GhostTileView::Awake() {
    TileView::Awake();
    itemChild_ = GetGameObject().FindChild("Item");
}

void GhostTileView::DestroyVisibleChildren() {
    TileView::DestroyVisibleChildren();
    DestroyChild(itemChild_);
}

}  // namespace Tavorin::Tessaro::Game::View::Tiles
