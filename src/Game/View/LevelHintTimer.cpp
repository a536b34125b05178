/*
 * Compares the passed time with two deadlines, one for the pulse of the spreading tiles and one
 * for the pair hint. When the hint falls due, a pair is chosen, kept in hintPair_ and marked with
 * two objects that are made on first need and then shown, hidden and moved until Clear drops them.
 * Taps off the pair and moves push the deadline back. `now` has to come from the clock that
 * Restart reads, since both set the same deadline.
 */
#include "Game/View/LevelHintTimer.h"

#include <vector>

#include "Engine/Scene/GameObject.h"
#include "Engine/Time/Time.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Levels/LevelHint.h"
#include "Game/Model/Tiles/ViralSpawnTile.h"
#include "Game/View/GameAssetsManager.h"
#include "Game/View/LevelTileViews.h"
#include "Game/View/LevelView.h"
#include "Game/View/Tiles/TileView.h"
#include "Shared/Model/Log.h"
#include "Tutorials/View/TutorialsView.h"

namespace Tavorin::Tessaro::Game::View {

using Tiles::TileView;

void LevelHintTimer::Update(double now) {
    UpdateViralSpawnTilesHint(now);
    UpdateHintTimer(now);
}

void LevelHintTimer::UpdateViralSpawnTilesHint(double now) {
    const Model::Levels::Level* level = levelView_.level();
    if (!level || now <= viralSpawnTilesHintLastShownAt_ + VIRAL_SPAWN_TILES_HINT_INTERVAL) return;
    // Stamped before the tiles are counted, so the board is searched at most once per interval
    // even if nothing pulses. With a stamp of 10 the next search comes in the first frame after
    // 13.
    viralSpawnTilesHintLastShownAt_ = now;
    std::vector<TileView*> spreading;
    for (auto* tile : level->accessibleTiles())
        if (dynamic_cast<Model::Tiles::ViralSpawnTile*>(tile))
            if (TileView* view = levelView_.tileViews().Find(*tile)) spreading.push_back(view);
    // The pulse needs at least two spreading tiles that have views; a lone one stays still.
    if (spreading.size() < 2) return;
    for (auto* view : spreading)
        if (view->GetGameObject().ActiveInHierarchy()) view->PlayAnimationClip("StandardTileHint");
}

void LevelHintTimer::UpdateHintTimer(double now) {
    if (!levelView_.manualHintTiles) {
        const Model::Levels::Level* level = levelView_.level();
        const auto* tutorials = Tutorials::View::TutorialsView::instance();
        if (!level || levelView_.bombModeActive() || levelView_.inputBlocked() || level->finished ||
            (tutorials && tutorials->tutorialActive())) {
            // While the timer rests, the deadline moves along with `now`, so a whole interval of
            // calm follows the rest. If it rests until 20 with an interval of 5, the hint comes at
            // about 25.
            nextHintAt_ = now + hintInterval_;
            return;
        }
    }
    // A deadline of 0 means none has been set. It is renewed before ShowHint runs, so a search
    // that finds no pair is repeated an interval later and not in the next frame.
    if (nextHintAt_ > 0 && now >= nextHintAt_) {
        nextHintAt_ = now + hintInterval_;
        ShowHint();
    }
}

void LevelHintTimer::Restart() { nextHintAt_ = Engine::Time::GameTime() + hintInterval_; }

void LevelHintTimer::OnTileTouched(const Tile* touched) {
    const bool hinted = touched && hintPair_ && ((*hintPair_)[0] == touched || (*hintPair_)[1] == touched);
    if (hinted) return;
    ShowHintViews(false);
    Restart();
}

void LevelHintTimer::OnMove() {
    hintPair_.reset();
    ShowHintViews(false);
    Restart();
}

void LevelHintTimer::Clear() {
    // Only the refs are let go here, the objects are not destroyed; the next ShowHintViews(true)
    // makes two new markers.
    hintViews_ = {};
    hintPair_.reset();
}

void LevelHintTimer::ShowHint() {
    Model::Levels::Level* level = levelView_.level();
    if (!level) return;
    std::optional<std::array<Tile*, 2>> pair;
    const auto& manual = levelView_.manualHintTiles;
    // Just the first two manual tiles are used, and a list with fewer than two falls back to the
    // level's best pair.
    if (manual && manual->size() >= 2) {
        pair = std::array<Tile*, 2>{(*manual)[0], (*manual)[1]};
    } else if (auto best = level->levelHint().GetBestSolvablePair()) {
        pair = std::array<Tile*, 2>{(*best)[0], (*best)[1]};
    }
    hintPair_ = pair;
    if (!pair) {
        ShowHintViews(false);
        LevelView::log().Debug("No solvable pair when trying to show hint");
        return;
    }
    ShowHintViews(true);
    for (int k = 0; k < 2; ++k) {
        Engine::GameObject* marker = hintViews_[k].Get();
        if (!marker) continue;
        TileView* view = levelView_.tileViews().Find(*(*pair)[k]);
        // A tile without a view hides its own marker only; the other one can still show.
        if (!view) {
            marker->SetActive(false);
            continue;
        }
        const Engine::Vector3 at = view->GetTransform().Position();
        // The marker follows the tile in x and y but keeps its own z, so its depth on the board is
        // unchanged.
        marker->GetTransform().SetPosition({at.x, at.y, marker->GetTransform().Position().z});
    }
}

void LevelHintTimer::ShowHintViews(bool show) {
    if (!hintViews_[0]) {
        if (!show) return;  // nothing to hide yet
        auto* assets = GameAssetsManager::instance();
        Engine::GameObject& board = levelView_.GetGameObject();
        Engine::GameObject* first = assets ? assets->InstantiateGameObject(TILE_TIP_TEMPLATE, &board) : nullptr;
        if (!first) return;
        first->SetName("TileTip0");
        Engine::GameObject& second = Engine::Instantiate(*first, &board, false);
        second.SetName("TileTip1");
        hintViews_ = {Engine::Ref<Engine::GameObject>(first), Engine::Ref<Engine::GameObject>(&second)};
    }
    for (auto& marker : hintViews_)
        if (auto* object = marker.Get()) object->SetActive(show);
}

}  // namespace Tavorin::Tessaro::Game::View
