/*
 * Takes a scheduled single tile off the board and keeps track of which tiles are being taken.
 * Solve claims the tile in claimed_ and queues SolveCo on the level view; a RunningSolve guard
 * inside that routine gives back both the claim and the level's count. SolvesOrAwaits reads the
 * same claims, and notes when it first saw a tile, to tell whether a solve can still be expected.
 * SolveAtOnce removes a tile without any routine. The stored tile pointers hold for one level
 * generation, so Solve and SolvesOrAwaits call ForgetOtherLevels before they look at them.
 */
#include "Game/Controller/Tiles/SingleTileController.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Services/Services.h"
#include "Engine/Time/Time.h"
#include "Game/Controller/BlastWaveController.h"
#include "Game/Controller/ControllerSingletons.h"
#include "Game/Model/AddOns/FogAddOn.h"
#include "Game/Model/Levels/Layer.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Tiles/SingleTile.h"
#include "Game/Model/Tiles/TileKind.h"
#include "Game/View/LevelView.h"
#include "Game/View/Tiles/TileView.h"
#include "Shared/View/SortingLayers.h"

namespace Tavorin::Tessaro::Game::Controller::Tiles {

using Model::Tiles::SingleTile;
using View::Tiles::TileView;

// Reaches the controller and the level through handles that may have gone empty, so it can be
// destroyed after either of them. The tile pointer serves only as the key to erase and is not
// dereferenced here.
class SingleTileController::RunningSolve {
public:
    RunningSolve(SingleTileController& controller, View::LevelHandle level, const SingleTile& tile)
        : controller_(&controller), level_(level), tile_(&tile) {}
    RunningSolve(const RunningSolve&) = delete;
    RunningSolve& operator=(const RunningSolve&) = delete;
    ~RunningSolve() { Release(); }

    // The flag makes a second call do nothing: with two solves counted, the explicit call in
    // SolveCo lowers the count to 1 and the destructor leaves it there.
    void Release() noexcept {
        if (released_) return;
        released_ = true;
        if (SingleTileController* controller = controller_.Get()) controller->claimed_.erase(tile_);
        if (Model::Levels::Level* level = level_.Get(); level && level->runningSingleTileSolves > 0)
            --level->runningSingleTileSolves;
    }

private:
    Engine::Ref<SingleTileController> controller_;
    View::LevelHandle level_;
    const SingleTile* tile_;
    bool released_ = false;
};

// The keys are bare addresses, which tiles of a later level may reuse; a stale claim would then
// keep a new tile from being queued. Without a level view the generation counts as -1.
void SingleTileController::ForgetOtherLevels() {
    View::LevelView* levelView = View::LevelView::instance();
    const int generation = levelView ? levelView->levelGeneration() : -1;
    if (generation == levelGeneration_) return;
    levelGeneration_ = generation;
    claimed_.clear();
    firstSeenFrame_.clear();
}

void SingleTileController::Solve(SingleTile& singleTile) {
    View::LevelView* levelView = View::LevelView::instance();
    if (!levelView || levelView->level() != singleTile.level()) return;
    ForgetOtherLevels();
    // Only a tile the level scheduled is cleared; asking twice queues one solve.
    if (!singleTile.solved() || singleTile.removed() || !claimed_.insert(&singleTile).second) return;
    // The claim is made before the queueing, so SolvesOrAwaits answers true while the solve still
    // waits for its turn.
    levelView->QueueFinishableCoroutine(SolveCo(&singleTile, View::LevelHandle::Of(singleTile.level())), "SingleTileController.SolveCo");
}

bool SingleTileController::SolvesOrAwaits(const SingleTile& singleTile) {
    ForgetOtherLevels();
    if (claimed_.contains(&singleTile)) return true;
    // While the board builds up its views are hidden and hand nothing over; the solve waits
    // for the level view to be ready in any case.
    if (View::LevelView* levelView = View::LevelView::instance(); levelView && !levelView->levelViewInitialized()) return true;
    const TileView* view = TileView::FindByTile(singleTile);
    if (!view || view->destroyed() || view->IsViewDestroyed()) return false;
    // A view asks for the solve one frame after the tile was scheduled; give it that long.
    const long long frame = Engine::Time::FrameCount();
    // try_emplace keeps the frame of the first question: a tile first asked about in frame 100 is
    // awaited in frames 100 and 101, and no longer in frame 102 unless a check above answers for
    // it.
    const auto [seen, first] = firstSeenFrame_.try_emplace(&singleTile, frame);
    return frame - seen->second < VIEW_GRACE_FRAMES;
}

// A tile already removed is left alone, so a second call cannot lower the count again.
void SingleTileController::SolveAtOnce(SingleTile& singleTile) {
    if (singleTile.removed()) return;
    Engine::Services::Log().Warning("Clearing " + singleTile.ToString() + " at once");
    singleTile.SetRemoved(true);
    if (Model::Levels::Level* level = singleTile.level()) {
        if (level->runningSingleTileSolves > 0) --level->runningSingleTileSolves;
        level->TilesSolved(Model::Levels::MoveReason::SingleTile);
    }
    if (TileView* view = TileView::FindByTile(singleTile)) view->Destroy();
}

Engine::Routine SingleTileController::SolveCo(SingleTile* singleTile, View::LevelHandle level) {
    // Made before the first exit, so that each co_return below gives the claim and the count back.
    RunningSolve running(*this, level, *singleTile);
    const Engine::Ref<SingleTileController> self(this);
    if (!self || IsViewDestroyed()) {
        Engine::Services::Log().Info(ToString() + " already destroyed in SolveCo");
        co_return;
    }
    for (;;) {
        View::LevelView* levelView = View::LevelView::instance();
        if (!level || !levelView) co_return;
        if (levelView->levelViewInitialized()) break;
        co_await Engine::NextFrame{};
    }
    if (singleTile->removed()) co_return;
    Engine::Ref<TileView> view(TileView::FindByTile(*singleTile));
    if (TileView* live = view.Get())
        live->PlayEffect(warmUpAnimation, WARM_UP_DURATION, Shared::View::SortingLayers::LEVEL_EFFECTS);
    // Under fog the waits add up to 0.3 + 0.7 = 1 s, as long as the warm-up effect; otherwise the
    // tile goes after 0.7 s.
    if (Model::Tiles::TileAs<Model::AddOns::FogAddOn>(singleTile->addOn())) {
        singleTile->RemoveAddOn<Model::AddOns::FogAddOn>();
        singleTile->TriggerUpdated();
        co_await Engine::WaitForSeconds{FOG_LIFT_WAIT};
    }
    co_await Engine::WaitForSeconds{SOLVE_WAIT};
    // The level is tested before the tile is read, because the tile is a plain pointer that says
    // nothing about its level having gone during the waits.
    if (!self || !level || singleTile->removed()) co_return;
    if (auto* blastWave = ControllerSingletons::TryInstance<BlastWaveController>(); blastWave && singleTile->layer())
        blastWave->Animate(singleTile->x(), singleTile->y(), singleTile->layer()->index);
    // Should the board's follow-up throw, the guard still gives the count back and the level
    // screen's settling takes the view away.
    singleTile->SetRemoved(true);
    level.Get()->TilesSolved(Model::Levels::MoveReason::SingleTile);
    running.Release();
    Engine::Services::Log().Info("SolveCo: Destroying view " + GetGameObject().Name());
    if (TileView* live = view.Get(); live && !live->destroyed()) {
        live->PlayEffect(live->solveAnimation, SOLVE_ANIMATION_DURATION, Shared::View::SortingLayers::LEVEL_EFFECTS);
        live->Destroy();
    }
}

}  // namespace Tavorin::Tessaro::Game::Controller::Tiles
