/*
 * Keeps the board's tile views in step with its tiles: makes them from templates, finds, moves and
 * destroys them. Lookups go through Find, which treats a map entry as a mere candidate and tests
 * the live object behind it, so a stale entry reads as no view and the next Add overwrites it. The
 * map's keys are tile addresses and Find reads the tile's name, so the map has to be emptied while
 * the level's tiles still exist.
 */
#include "Game/View/LevelTileViews.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "Engine/Scene/GameObject.h"
#include "Game/Model/Levels/Layer.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Tiles/KeyTile.h"
#include "Game/Model/Tiles/SingleTile.h"
#include "Game/Model/Tiles/Tile.h"
#include "Game/Model/Tiles/TileKind.h"
#include "Game/View/GameAssetsManager.h"
#include "Game/View/LevelView.h"
#include "Game/View/Tiles/KeyTileView.h"
#include "Game/View/Tiles/TileView.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Game::View {

LevelTileViews::TileView& LevelTileViews::Add(Tile& tile) {
    TileView* view = Find(tile);
    if (!view) {
        const std::string path = TILES_TEMPLATE_PREFIX + tile.shortClassName();
        auto* assets = GameAssetsManager::instance();
        Engine::GameObject* clone = assets ? stock_.Instantiate(*assets, path, levelView_.GetGameObject()) : nullptr;
        // A missing assets manager ends here too, under the same message as a missing template.
        if (!clone) throw std::runtime_error("Missing tile template: " + path);
        view = clone->GetComponent<TileView>();
        if (!view) throw std::runtime_error("The template " + path + " has no TileView");
        view->Initialize(levelView_, tile);
        // Assigned rather than emplaced: a dead or renamed view may still hold this tile's entry,
        // and emplace would keep it.
        views_[&tile] = Engine::Ref<TileView>(view);
    }
    view->UpdatePosition();
    return *view;
}

void LevelTileViews::RefillStock() {
    auto* assets = GameAssetsManager::instance();
    Engine::Scene* scene = levelView_.GetGameObject().GetScene();
    if (assets && scene) stock_.Refill(*assets, *scene);
}

LevelTileViews::TileView* LevelTileViews::Update(Tile& tile) {
    if (!tile.removed()) return &Add(tile);
    if (TileView* view = Find(tile)) {
        LevelView::log().Debug("Destroying TileView for " + tile.ToString() + " " + tile.name);
        view->Destroy();
    }
    return nullptr;
}

LevelTileViews::TileView* LevelTileViews::Find(const Tile& tile) const {
    const auto entry = views_.find(&tile);
    if (entry == views_.end()) return nullptr;
    TileView* view = entry->second.Get();
    if (!view) return nullptr;
    const Engine::GameObject& object = view->GetGameObject();
    // A view handed elsewhere (the bomb in the bottom panel) or renamed stands for no tile here.
    if (object.Parent() != &levelView_.GetGameObject() || object.Name() != tile.name) return nullptr;
    return view;
}

// A late call from an old view must not erase its successor: once Add has stored a new view for
// the same tile, the pointers differ and the entry stays.
void LevelTileViews::Forget(const TileView& view) {
    const Tile* tile = view.tile();
    if (!tile) return;
    const auto entry = views_.find(tile);
    if (entry != views_.end() && entry->second.Get() == &view) views_.erase(entry);
}

LevelTileViews::TileView* LevelTileViews::AtPosition(int anchorX, int anchorY) const {
    const Model::Levels::Level* level = levelView_.level();
    Tile* tile = level ? level->GetTileAtPosition(anchorX, anchorY) : nullptr;
    return tile ? Find(*tile) : nullptr;
}

void LevelTileViews::ResetShowAsBlocked() {
    const Model::Levels::Level* level = levelView_.level();
    if (!level) return;
    for (auto* tile : level->remainingTiles()) {
        if (TileView* view = Find(*tile)) {
            // Raised before the trigger, so whatever the trigger sets off already finds the flag.
            view->updateShowAsBlockedOnUpdate = true;
            tile->TriggerUpdated();
        }
    }
}

void LevelTileViews::MakeKeysDisappearIfRequired() {
    const Model::Levels::Level* level = levelView_.level();
    if (!level) return;
    for (auto* key : Model::Tiles::OfKind<Model::Tiles::KeyTile>(level->remainingTiles()))
        if (auto* view = dynamic_cast<Tiles::KeyTileView*>(Find(*key))) view->MakeKeyDisappearIfRequired(true);
}

void LevelTileViews::FollowSettledBoard() {
    const Model::Levels::Level* level = levelView_.level();
    if (!level) return;
    // Single tiles cleared at once have left the board without their view knowing. One that is
    // only solved is still the single-tile controller's to clear, with its view.
    for (Tile* tile : level->removedTiles())
        if (dynamic_cast<Model::Tiles::SingleTile*>(tile) && tile->removed())
            if (TileView* view = Find(*tile); view && !view->destroyed()) view->Destroy();
    // Tiles slipped in beneath others during play get their view, and the tiles they lifted
    // move up a layer, as the spawning tiles' controller will animate.
    for (Tile* tile : level->remainingTiles()) {
        TileView* view = Find(*tile);
        if (!view) {
            Add(*tile);
            continue;
        }
        // Without a layer there is no index to compute a place from, so the view is left as it is.
        if (!tile->layer()) continue;
        const Engine::Vector3 target =
            TileView::CalculatePosition(levelView_, tile->x(), tile->y(), tile->layer()->index);
        const Engine::Vector3 known = view->targetPosition();
        // A gap of up to 0.01 on each axis counts as no change: 0.004 leaves the view alone, 0.02
        // on a single axis is enough to place it anew.
        if (std::abs(target.x - known.x) > 0.01f || std::abs(target.y - known.y) > 0.01f ||
            std::abs(target.z - known.z) > 0.01f)
            view->UpdatePosition();
    }
}

// The visitor must not add or forget views: an insertion can rehash the map, and an erasure can
// remove the entry the loop stands on.
void LevelTileViews::ForEach(const std::function<void(const Tile&, TileView&)>& visit) const {
    for (const auto& [tile, ref] : views_)
        if (TileView* view = Find(*tile)) visit(*tile, *view);
}

// Counts what Find accepts, not the map's size: 40 entries of which 3 have renamed views give 37.
std::size_t LevelTileViews::count() const {
    std::size_t standing = 0;
    for (const auto& [tile, ref] : views_)
        if (Find(*tile)) ++standing;
    return standing;
}

}  // namespace Tavorin::Tessaro::Game::View
