/*
 * Runs the start of a level as one routine that pauses for frames, animations and the routines it
 * awaits. StartLevelCo hands the level to the level view, InitializeLevel prepares its player and
 * the hidden tile views, and AddTileViewsCo shows them from the highest layer index down to 0. The
 * banner, the booster pair and the optional start effect follow before the clock runs. The level
 * can go during a wait, so a LevelHandle is tested before the sequence touches it again. Setup
 * steps that must not fail halfway go through RunStartStep.
 */
#include "Game/View/LevelStartSequence.h"

#include <random>
#include <string>
#include <vector>

#include "Engine/Scene/GameObject.h"
#include "Engine/Time/Time.h"
#include "Engine/Tweens/Tween.h"
#include "Game/Controller/BoosterController.h"
#include "Game/Controller/ControllerSingletons.h"
#include "Game/Controller/Tiles/MovesBombTileController.h"
#include "Game/Controller/Tiles/SingleTileController.h"
#include "Game/Controller/Tiles/TimeBombTileController.h"
#include "Game/Model/Levels/Layer.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Levels/LevelPlayer.h"
#include "Game/Model/Levels/LevelProgress.h"
#include "Game/Model/Tiles/FloorTile.h"
#include "Game/Model/Tiles/SingleTile.h"
#include "Game/View/Bombs/LevelBottomPanelView.h"
#include "Game/View/Hud/GameStartBanner.h"
#include "Game/View/InputBlock.h"
#include "Game/View/LevelHandle.h"
#include "Game/View/LevelHintTimer.h"
#include "Game/View/LevelScreenServices.h"
#include "Game/View/LevelTileViews.h"
#include "Game/View/LevelView.h"
#include "Game/View/LevelViewEvents.h"
#include "Game/View/Tiles/MovesChangerTileView.h"
#include "Game/View/Tiles/TileView.h"
#include "Main/View/MainView.h"
#include "Map/Model/MapModel.h"
#include "Shared/Model/Log.h"
#include "Shared/Model/PowerUps/PowerUp.h"
#include "Shared/Model/PowerUps/PowerUpSelector.h"
#include "Shared/Model/Trackings/Tracking.h"
#include "Shared/Model/Tutorials/EnterLevelTutorialParameters.h"
#include "Shared/Model/Tutorials/Tutorial.h"
#include "Shared/View/AudioManager.h"
#include "Tutorials/View/TutorialsView.h"

namespace Tavorin::Tessaro::Game::View {

using Model::Levels::LevelGroupType;
using Model::Tiles::Tile;
using Tiles::TileView;

// The work is a plain function, so whatever has to co_await runs outside this guard. On false the
// caller must return at once: AbortStart has already cleared the level its pointers refer to.
bool LevelStartSequence::RunStartStep(const char* step, const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const std::exception& e) {
        LevelView::log().Error(std::string("Level start failed (") + step + "): " + e.what());
        AbortStart();
        return false;
    }
}

void LevelStartSequence::AbortStart() {
    // A half-built board must not stay behind blocked: the level goes, and the player is
    // handed back to the main scene.
    levelView_.levelRunning_ = false;
    levelView_.ClearLevel();
    if (auto* mainView = Main::View::MainView::instance()) mainView->OpenMenuMap();
}

Engine::Routine LevelStartSequence::StartLevelCo(std::unique_ptr<Level> level,
                                                 std::optional<Engine::Routine> coroutineOnLevelStart) {
    LevelView& v = levelView_;
    // A refused level is still owned by the parameter, so it is freed together with this routine.
    if (v.levelRunning_) {
        LevelView::log().Warning("LevelView: level already running!");
        co_return;
    }
    v.ClearLevel();
    v.levelRunning_ = true;
    // Released at the end of the start; a start that fails or is stopped gives it back too.
    InputBlock startBlock(v);
    Level* started = nullptr;
    if (!RunStartStep("taking the level", [&] {
            v.TakeLevel(std::move(level));
            // Ownership has passed to the level view, so from here on the level is reached through
            // this raw pointer, which is good only while the view keeps the level.
            started = v.level_.get();
            v.startRunning_ = true;
            InitializeBackground();
            v.hints_->SetHintInterval(started->hintInterval());
            started->collectingOrbs = LevelScreenServices::Current().CollectsOrbs(*started);
            // Only a level of the map group touches the saved map state. It is written before the
            // first wait, so the level counts as started even if the player leaves during the
            // build-up.
            if (started->levelGroupType() == LevelGroupType::Map) {
                auto& map = Map::Model::MapModel::instance();
                map.SetLastPlayedLevelNumber(started->number);
                map.Save();
                if (auto* progress = started->levelProgress()) {
                    ++progress->startedCount;
                    progress->Save();
                }
            }
        }))
        co_return;
    // A level cleared during the start and a new one taken at the same address must stop this
    // sequence: the handle's generation tells them apart where the pointer cannot.
    const LevelHandle startedHandle = LevelHandle::Of(started);
    co_await Engine::NextFrame{};
    if (!startedHandle) co_return;

    LevelView::log().Debug("Start level " + std::to_string(started->number));
    if (!RunStartStep("initialising the level", [&] { InitializeLevel(*started); })) co_return;
    co_await AddTileViewsCo();
    if (!startedHandle) co_return;

    LevelViewEvents::instance().TriggerLevelLoadedViewInitialized(*started);
    // A script starts a frame later and reads the level only while it is still this one.
    Shared::Model::Tutorials::Tutorial::Trigger(
        Shared::Model::Tutorials::TutorialTrigger::EnterLevel,
        std::make_shared<Shared::Model::Tutorials::EnterLevelTutorialParameters>(
            *started, [handle = LevelHandle::Of(started)] { return handle.Get(); }));
    co_await Engine::WaitForSeconds{0.5f};
    // No handle test is needed between these two waits: the banner routine reads the level anew
    // from the level view, and the test below comes before `started` is used again.
    co_await PlayGameStartAnimationCo();
    if (!startedHandle) co_return;
    if (auto* boosters = Controller::ControllerSingletons::TryInstance<Controller::BoosterController>())
        co_await boosters->SpawnNextBoosterPairCo(v, v.manualInitialBoosterTargetTiles);
    else
        LevelView::log().Debug("No BoosterController - the level starts without a booster pair");
    if (!startedHandle) co_return;
    if (coroutineOnLevelStart) {
        LevelView::log().Debug("coroutineOnLevelStart=routine");
        co_await std::move(*coroutineOnLevelStart);
        if (!startedHandle) co_return;
    }
    if (auto* panel = Bombs::LevelBottomPanelView::instance())
        panel->ShowPowerUpButtons(*started);
    else
        LevelView::log().Debug("No LevelBottomPanelView - no power-up buttons to show");
    if (!RunStartStep("starting the clock", [&] {
            started->UnpauseTimer();
            started->SolveSingleTiles();
        }))
        co_return;
    // Given back by hand and not left to the end of the routine, so the single-tile solves and the
    // finish check below already run without the start's own block.
    startBlock.Release();
    v.StartSingleTileSolvesIfAny();
    v.startRunning_ = false;
    v.tileViews().stock().EndStart();
    v.levelViewInitialized_ = true;
    for (auto* single : started->remainingSingleTiles()) single->TriggerUpdated();
    // A finish check marked as held is made up for last, once startRunning_ is off and the view
    // counts as initialised.
    if (v.finishCheckHeld_) v.CheckFinishedWhenIdle();
}

void LevelStartSequence::InitializeLevel(Level& started) {
    LevelView& v = levelView_;
    Shared::Model::Trackings::Tracking::instance().TrackLevelStart(started.areaTrackingName(),
                                                                   started.levelTrackingName());
    auto& selector = Shared::Model::PowerUps::PowerUpSelector::instance();
    if (auto* powerUp = selector.currentPowerUp()) {
        powerUp->Use();
        // Deselecting after Use keeps the same power-up from being used again at the next level
        // start.
        selector.Select(nullptr);
    }
    v.bombModeActive_ = false;
    v.queuedBonusMovesCount = 0;
    started.Initialize();
    // The player is built on the initialised level, and both its callbacks are set before
    // TriggerLevelLoaded, so whatever that event sets off finds it complete.
    v.levelPlayer_ = std::make_unique<Model::Levels::LevelPlayer>(started, Model::Levels::LevelPlayer::Mode::Screen);
    // The single-tile controller clears the single tiles their views hand it; one no view
    // hands over is cleared by the settling at once.
    v.levelPlayer_->singleTileClearedElsewhere = [](const Model::Tiles::SingleTile& single) {
        auto* singles = Controller::ControllerSingletons::TryInstance<Controller::Tiles::SingleTileController>();
        return singles && singles->SolvesOrAwaits(single);
    };
    // A tile with a view pays its moves icon, clock or moves change by flying it to the HUD.
    v.levelPlayer_->bonusPaidElsewhere = [levelView = &v](const Tile& tile) {
        const TileView* view = levelView->tileViews().Find(tile);
        if (!view || view->destroyed()) return false;
        // The controllers are only tested for being there, since without them nothing would fly
        // the bonus to the HUD. A tile with an add-on needs both the moves and the time
        // controller, a moves changer just the moves one, and other tiles give false.
        const bool moves = Controller::ControllerSingletons::TryInstance<Controller::Tiles::MovesBombTileController>();
        if (view->addOnView())
            return moves && Controller::ControllerSingletons::TryInstance<Controller::Tiles::TimeBombTileController>();
        return moves && dynamic_cast<const Tiles::MovesChangerTileView*>(view);
    };
    v.CalculatePositionsOffset();
    LevelViewEvents::instance().TriggerLevelLoaded(started);
    v.hints_->Restart();
    // The stock's start spans from here, ahead of the first tile view, to EndStart near the end of
    // StartLevelCo.
    v.tileViews().stock().BeginStart();
    AddAllTileViews();
}

void LevelStartSequence::InitializeBackground() {
    auto* backgrounds = levelView_.backgroundsTransform_.Get();
    const Level* level = levelView_.level_.get();
    if (!backgrounds || !level) return;
    // The enumerator's value is the index into the names, so the names must stay in enum order and
    // match those of the background objects. A group without a child of its name leaves every
    // background off.
    const std::string group(Shared::Model::EnumNames<LevelGroupType>::names[static_cast<int>(level->levelGroupType())]);
    for (auto* child : backgrounds->Children()) child->SetActive(child->Name() == group);
}

void LevelStartSequence::AddAllTileViews() {
    // An exception while making a view travels up through InitializeLevel to RunStartStep, which
    // ends the start.
    for (auto* tile : levelView_.level_->allTiles()) levelView_.tileViews().Add(*tile).GetGameObject().SetActive(false);
}

Engine::Routine LevelStartSequence::AddTileViewsCo() {
    LevelView& v = levelView_;
    if (auto* audio = Shared::View::AudioManager::instance(); audio && !v.startSound.path.empty())
        audio->PlayEffectSound(v.startSound, 1);
    co_await Engine::NextFrame{};
    // Read after the wait, so a level cleared during that frame ends the build-up here.
    Level* level = v.level_.get();
    if (!level) co_return;
    const LevelHandle levelHandle = LevelHandle::Of(level);
    // With 4 layers the offset starts at -3 and becomes -2, -1 and 0 after layers 3, 2 and 1 have
    // been shown. Layer 0 then appears with the offset already final. A single layer starts at 0
    // and nothing is shifted.
    v.layerOffset_ = 1 - level->layerCount();
    float d = BUILD_UP_LAYER_DURATION;
    std::vector<Engine::Ref<TileView>> shown;
    for (int i = level->layerCount() - 1; i >= 0; --i) {
        Model::Levels::Layer* layer = level->GetLayer(i);
        int notCovered = 0;
        for (auto* tile : layer->allTiles) {
            tile->CheckLayerAndNextLayer();
            if (!tile->isFullyCovered()) ++notCovered;
        }
        // The layer's time is shared among the tiles that are not fully covered: 0.05 seconds over
        // 5 tiles gives 0.01 each. A layer with none of them would divide by zero, hence the 0.
        const float delay = notCovered > 0 ? d / static_cast<float>(notCovered) : 0;
        // A copy is walked because the loop waits between tiles, and a change to the layer's own
        // list in that time would invalidate the iteration.
        for (auto* tile : std::vector<Tile*>(layer->allTiles)) {
            TileView* view = v.tileViews().Find(*tile);
            if (!view) {
                LevelView::log().Error("tileView is null: " + tile->ToString());
                continue;
            }
            view->GetGameObject().SetActive(true);
            view->UpdatePosition();
            shown.emplace_back(view);
            // Fully covered tiles are shown without animation or wait, so they add nothing to the
            // layer's time.
            if (tile->isFullyCovered()) continue;
            view->CrossFadeAnimationClip("StandardTileSelect", BUILD_UP_LAYER_DURATION);
            const Engine::Ref<TileView> handle(view);
            co_await Engine::WaitForSeconds{delay};
            if (!levelHandle) co_return;
            if (dynamic_cast<Model::Tiles::FloorTile*>(tile)) {
                // Random delays from 0.5 to 2.5 seconds keep the floor tiles from updating in
                // step. The view is fetched again through its ref because it may have been
                // destroyed during the wait.
                std::uniform_real_distribution<float> stagger(0.5f, 2.5f);
                if (TileView* live = handle.Get())
                    live->Invoke(
                        "StaggerFloorIdle", [tile] { tile->TriggerUpdated(); }, stagger(v.presentationRandom_));
            }
        }
        if (i > 0) {
            v.layerOffset_ = 1 - i;
            const bool landing = v.layerOffset_ == 0;
            for (const auto& handle : shown) {
                TileView* view = handle.Get();
                if (!view) continue;
                view->CalculateTargetPosition();
                // Tiles shown with earlier layers may still be moving to their last target;
                // without the cancel the old and new tweens would both drive the position.
                Engine::Tween::CancelAll(view->GetGameObject());
                // The last shift takes three times as long and overshoots, so the board settles
                // with a bounce. With 4 layers d has grown from 0.05 to 0.07 by then, which gives
                // 0.21 seconds.
                auto tween =
                    Engine::Tween::MoveLocal(view->GetGameObject(), view->targetPosition(), landing ? 3 * d : d);
                if (landing) tween.SetEase(Engine::Ease::OutBack).SetOvershoot(2);
            }
        }
        d += 0.01f;
    }
}

Engine::Routine LevelStartSequence::PlayGameStartAnimationCo() {
    const Level* level = levelView_.level_.get();
    // Levels numbered 1 to 3 start without the banner, and so does a level with a tutorial view
    // up.
    if (!level || level->number < 4) co_return;
    if (auto* tutorials = Tutorials::View::TutorialsView::instance(); tutorials && tutorials->currentTutorialView())
        co_return;
    // Held through a ref so that the wait also ends when the banner is destroyed and not merely
    // hidden.
    const Engine::Ref<Engine::GameObject> banner(Hud::GameStartBanner::Play(*level));
    // It hides itself after its time, or earlier when a touch stops it.
    while (banner && banner->ActiveSelf()) co_await Engine::NextFrame{};
}

}  // namespace Tavorin::Tessaro::Game::View
