#include "Game/View/Tiles/MultiBlockingTileView.h"

#include "Engine/Scene/GameObject.h"
#include "Game/Model/Tiles/MultiBlockingTile.h"

namespace Tavorin::Tessaro::Game::View::Tiles {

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
    if (destroying_ || !blocking) return;
    const int count = blocking->requiredSolveCount;
    if (count <= 0) {
        ShowState("Solved");
        Engine::Destroy(&GetGameObject(), SOLVED_DESTROY_DELAY);
        destroying_ = true;
        return;
    }
    ShowState(blocking->originalIsAccessible ? "Remaining" + std::to_string(count) : "Blocked");
}

void MultiBlockingTileView::ShowState(const std::string& state) {
    for (auto* child : GetGameObject().Children()) child->SetActive(child->Name() == state);
}

std::string MultiBlockingTileView::shownState() const {
    for (auto* child : GetGameObject().Children())
        if (child->ActiveSelf()) return child->Name();
    return {};
}

}  // namespace Tavorin::Tessaro::Game::View::Tiles
