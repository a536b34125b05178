/*
 * Shows one of several ready-made child objects according to the solves the tile still needs, and
 * destroys the whole object once none are left. Initialize and each update end in UpdateState,
 * which picks a state name for ShowState to match against the children.
 */
#include "Game/View/Tiles/MultiBlockingTileView.h"

#include "Engine/Scene/GameObject.h"
#include "Game/Model/Tiles/MultiBlockingTile.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Game::View::Tiles {

void MultiBlockingTileView::Awake() {
    TileView::Awake();
    for (int i = 1; i <= Model::Tiles::MultiBlockingTile::MAX_REMAINING; ++i)
        Shared::View::RequirePart(*this, Parts::REMAINING + std::to_string(i));
    Shared::View::RequirePart(*this, Parts::BLOCKED);
    Shared::View::RequirePart(*this, Parts::SOLVED);
}

void MultiBlockingTileView::Initialize(LevelView& levelView, Tile& tile) {
    TileView::Initialize(levelView, tile);
    UpdateState();
}

void MultiBlockingTileView::PerformUpdate() {
    TileView::PerformUpdate();
    UpdateState();
}

void MultiBlockingTileView::UpdateState() {
    const auto* blocking = dynamic_cast<const Model::Tiles::MultiBlockingTile*>(tile());
    // Once the delayed destruction is booked, later updates must neither change the state nor book
    // it again.
    if (destroying_ || !blocking) return;
    const int count = blocking->requiredSolveCount;
    if (count <= 0) {
        ShowState(Parts::SOLVED);
        Engine::Destroy(&GetGameObject(), SOLVED_DESTROY_DELAY);
        destroying_ = true;
        return;
    }
    // With 3 solves left this gives "Remaining3"; a tile that is not originally accessible shows
    // no count.
    ShowState(blocking->originalIsAccessible ? Parts::REMAINING + std::to_string(count) : Parts::BLOCKED);
}

void MultiBlockingTileView::ShowState(const std::string& state) {
    for (auto* child : GetGameObject().Children()) child->SetActive(child->Name() == state);
}

std::string MultiBlockingTileView::shownState() const {
    // The first active child names the state; with none active the result is empty.
    for (auto* child : GetGameObject().Children())
        if (child->ActiveSelf()) return child->Name();
    return {};
}

}  // namespace Tavorin::Tessaro::Game::View::Tiles
