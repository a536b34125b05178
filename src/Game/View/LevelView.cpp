/*
 * Owns the level being played and steers its course from start to clearing. The handlers of level
 * events first check that the event concerns this view's own level. Moves and effects run as
 * finishable tasks; once no board task is left, CheckFinishedWhenIdle settles the board and has
 * the model judge it, and a finish comes back as OnFinished, which queues the end sequence.
 * TakeLevel and ClearLevel must alternate, because a new level is refused while the old one is
 * held. Touch, tile views, hints, popup pause and the start and end sequences are left to helper
 * objects built with a reference to this view.
 */
#include "Game/View/LevelView.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "Engine/Scene/GameObject.h"
#include "Engine/Time/Time.h"
#include "Game/Controller/BombController.h"
#include "Game/Controller/ControllerSingletons.h"
#include "Game/Controller/ReshuffleController.h"
#include "Game/Model/Levels/Layer.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Levels/LevelEvents.h"
#include "Game/Model/Levels/LevelHint.h"
#include "Game/Model/Tiles/PairTile.h"
#include "Game/View/Bombs/LevelBottomPanelView.h"
#include "Game/View/LevelEndSequences.h"
#include "Game/View/LevelHandle.h"
#include "Game/View/LevelScreenServices.h"
#include "Game/View/Tiles/TileView.h"
#include "Main/View/MainView.h"
#include "Main/View/PopupManager.h"
#include "Shared/View/AudioManager.h"
#include "Shared/View/ViewParts.h"
#include "Tutorials/View/TutorialsView.h"

namespace Tavorin::Tessaro::Game::View {

using Model::Levels::LevelEvents;
using Tiles::TileView;
using Model::Levels::LevelGroupType;
using Model::Levels::Mode;
using Shared::Model::Currencies::LevelEnergyPayment;

// Built on the first call, so it does not depend on the order in which static objects are
// initialised.
const Shared::Model::Log& LevelView::log() {
    static const Shared::Model::Log instance = Shared::Model::Log::For<LevelView>();
    return instance;
}

// The helpers receive a view that is still being constructed: their constructors may keep the
// reference but must not use the view through it yet.
LevelView::LevelView()
    : startSequence_(std::make_unique<LevelStartSequence>(*this)),
      endSequences_(std::make_unique<LevelEndSequences>(*this)),
      tileViews_(std::make_unique<LevelTileViews>(*this)),
      touchInput_(std::make_unique<LevelTouchInput>(*this)),
      hints_(std::make_unique<LevelHintTimer>(*this)),
      popupPause_(std::make_unique<LevelPopupPause>(*this)) {}
// Defaulted here rather than in the class, because unique_ptr needs the helpers' complete types to
// delete them.
LevelView::~LevelView() = default;

// --- set-up -------------------------------------------------------------------------------

void LevelView::Awake() {
    SingletonBaseView::Awake();
    // A view that is disabled after the base Awake goes no further; tasks_ stays empty and tasks()
    // throws.
    if (!Enabled()) return;
    auto* queue = GetGameObject().GetComponent<Shared::View::CoroutineQueueComponent>();
    if (!queue) queue = &GetGameObject().AddComponent<Shared::View::CoroutineQueueComponent>();
    auto* tasks = GetGameObject().GetComponent<LevelTasks>();
    if (!tasks) tasks = &GetGameObject().AddComponent<LevelTasks>();
    tasks->Bind(*this, *queue);
    tasks_ = *tasks;
    canvasGameAndUiTransform_ = GetGameObject().Parent();
    if (auto* canvas = canvasGameAndUiTransform_.Get())
        backgroundsTransform_ = Shared::View::RequirePart(*this, *canvas, Parts::BACKGROUNDS);
    SetVisible(false);
}

void LevelView::SetVisible(bool visible) {
    // Switches the parent canvas rather than this object, so the backgrounds beneath the canvas go
    // and come with the level.
    if (auto* canvas = canvasGameAndUiTransform_.Get()) canvas->SetActive(visible);
}

void LevelView::Start() {
    InvokeRepeating("CheckTimeOver", [this] { CheckTimeOver(); }, CHECK_TIME_OVER_INTERVAL, CHECK_TIME_OVER_INTERVAL);
    auto& events = LevelEvents::instance();
    // The handlers capture this, so the subscriptions are kept in a member and dropped in
    // OnDestroy.
    subscriptions_.push_back(events.OnFinished.Subscribe([this](Level& level) { OnFinished(level); }));
    subscriptions_.push_back(events.OnMove.Subscribe([this](Level& level, Model::Levels::MoveReason reason) { OnMove(level, reason); }));
    subscriptions_.push_back(events.OnSelectedTileChanged.Subscribe([this](Level& level, Tile* tile) { OnSelectedTileChanged(level, tile); }));
    subscriptions_.push_back(events.OnUnsolvable.Subscribe([this](Level& level) { OnUnsolvable(level); }));
    subscriptions_.push_back(
        events.OnTileReplaced.Subscribe([this](Level& level, Tile& oldTile, Tile& newTile) { OnTileReplaced(level, oldTile, newTile); }));
    // Looked up once: without a popup manager at this moment, popups do not pause the level.
    if (auto* popupManager = Main::View::PopupManager::instance()) {
        subscriptions_.push_back(popupManager->OnOpenPopup().Subscribe([this](Main::View::PopupView& popup) { OnOpenPopup(popup); }));
        subscriptions_.push_back(
            popupManager->OnClosePopupFinished().Subscribe([this](Main::View::PopupView& popup) { OnClosePopupFinished(popup); }));
    }
}

void LevelView::OnDestroy() {
    CancelInvoke("CheckTimeOver");
    subscriptions_.clear();
    SingletonBaseView::OnDestroy();
}

LevelTasks& LevelView::tasks() const {
    // An early call fails loudly here, while ClearLevel reads tasks_ directly and so also works
    // before Awake.
    if (!tasks_) throw std::logic_error("LevelView has no routine queue (not woken)");
    return *tasks_;
}

// --- level start --------------------------------------------------------------------------

void LevelView::StartLevel(std::unique_ptr<Level> level, std::optional<Engine::Routine> coroutineOnLevelStart) {
    // Runs outside LevelTasks, so the start is not among the running tasks; startRunning_ is what
    // holds the finish check back meanwhile.
    StartRoutine(startSequence_->StartLevelCo(std::move(level), std::move(coroutineOnLevelStart)));
}

void LevelView::CalculatePositionsOffset() {
    // CalculatePosition is given this view, so the previous level's offsets are zeroed first lest
    // they shift the bounds measured below.
    offset_ = {};
    layerOffset_ = 0;
    if (!level_) return;
    float minX = std::numeric_limits<float>::max(), minY = std::numeric_limits<float>::max();
    float maxX = -std::numeric_limits<float>::max(), maxY = -std::numeric_limits<float>::max();
    for (const auto* tile : level_->allTiles()) {
        if (!tile->layer()) continue;
        const Engine::Vector3 p = TileView::CalculatePosition(*this, tile->x(), tile->y(), tile->layer()->index);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // The bounds start inverted and the first tile on a layer sets them right, so they are still
    // inverted only when no tile was measured.
    if (minX > maxX) return;  // no tile on the board
    // Moves the middle of the bounds to 0: with x from 2 to 10 the offset is -2 - 4 = -6, which
    // takes the middle, 6, to 0.
    offset_ = {-minX - (maxX - minX) / 2, -minY - (maxY - minY) / 2};
}

// --- per frame ----------------------------------------------------------------------------

void LevelView::Update() {
    // Touches first, so the hint timer already knows of this frame's tap when it is advanced.
    touchInput_->ProcessTouchInput();
    hints_->Update(Engine::Time::GameTime());
}

// After the frame's routines, which deal boards and make views: a frame that made none has room.
void LevelView::LateUpdate() { tileViews_->RefillStock(); }

void LevelView::PlaySelectedSound() {
    auto* audio = Shared::View::AudioManager::instance();
    if (!audio || tileSelectedSounds.empty()) return;
    // Both bounds are inclusive, hence size() - 1; on an empty list that would wrap to a huge
    // index, which the return above prevents.
    std::uniform_int_distribution<std::size_t> pick(0, tileSelectedSounds.size() - 1);
    audio->PlayEffectSound(tileSelectedSounds[pick(presentationRandom_)], 1);
}

void LevelView::OnSelectedTileChanged(Level& level, Tile* /*tile*/) {
    if (IsOwnLevel(level)) hints_->Restart();
}

// --- tile views ---------------------------------------------------------------------------

Engine::GameObject* LevelView::FindTileGameObject(const std::string& name) const { return GetGameObject().FindChild(name); }

void LevelView::OnTileReplaced(Level& level, Tile& oldTile, Tile& newTile) {
    if (!IsOwnLevel(level)) return;
    UpdateTileView(oldTile);
    UpdateTileView(newTile);
}

void LevelView::FakeSolve() {
    if (inputBlocked() || !levelRunning_ || !level_) return;
    // In bomb mode the shortcut fires the bomb instead of solving a pair.
    if (bombModeActive_) {
        if (auto* bombs = Controller::ControllerSingletons::TryInstance<Controller::BombController>()) bombs->Fire();
        return;
    }
    level_->ClearSelectedTile();
    const auto pair = level_->levelHint().GetBestSolvablePair();
    if (!pair) {
        log().Debug("No solvable pair when trying to fake solve");
        return;
    }
    // The two flips must start with nothing selected, or the first would meet a tile that is
    // already selected.
    level_->ClearSelectedTile();
    (*pair)[0]->FlipSelected();
    (*pair)[1]->FlipSelected();
}

// --- input blocking -----------------------------------------------------------------------

bool LevelView::inputBlocked() const {
    // Worked out anew on each call from the level, bomb mode, the block counter and the queued
    // bonus moves, so there is no separate flag to keep in step.
    return InputBlockedBy(level_.get(), bombModeActive_, inputBlocks_.inputBlockedCounter(), queuedBonusMovesCount);
}

// --- finishable tasks ---------------------------------------------------------------------

void LevelView::StartFinishableCoroutine(Engine::Routine coroutine, std::string name) {
    // As a board effect it holds the whole finish check back until it ends.
    tasks().Start(std::move(coroutine), std::move(name), LevelTasks::Kind::BoardEffect);
}

void LevelView::StartPayOutCoroutine(Engine::Routine coroutine, std::string name) {
    // As a pay-out it leaves the check free to run, but narrows it to the stuck board.
    tasks().Start(std::move(coroutine), std::move(name), LevelTasks::Kind::PayOut);
}

void LevelView::QueueFinishableCoroutine(Engine::Routine coroutine, std::string name) {
    tasks().Queue(std::move(coroutine), std::move(name));
}

void LevelView::CheckFinishedWhenIdle() {
    // Three running tasks with one pay-out among them leave two board tasks, so the check waits; a
    // lone pay-out leaves none and the check goes on. Queued tasks that have not begun hold it
    // back as well.
    if (tasks().runningBoardTasksCount() != 0 || !tasks().queueEmpty() || bombModeActive_ || !level_) return;
    // A task that ends while the board still builds up (a fence opening on a free side) must
    // not judge a level whose views are hidden: single tiles solved now would lose their views
    // before they were ever shown. The start sequence runs the check once it is done.
    if (startRunning_) {
        finishCheckHeld_ = true;
        return;
    }
    finishCheckHeld_ = false;
    // Settled before the judgement, so the model judges the board as it will stand and the views
    // already match it.
    SettleUnanimatedEffects();
    // A win or loss declared while moves or seconds still fly to the HUD would come before they
    // are paid out. The end of the pay-out asks for the check again, then in full.
    level_->CheckFinished(tasks().runningPayOutsCount() > 0 ? Model::Levels::FinishCheck::StuckBoardOnly
                                                            : Model::Levels::FinishCheck::Full);
    // The judgement may have finished the level or led to its clearing, so the callee tests level_
    // afresh.
    StartSingleTileSolvesIfAny();
}

void LevelView::StartSingleTileSolvesIfAny() {
    // The single tiles the check set solving leave the board one frame later, as the
    // single-tile controller would once its flight ends; that task's end checks again.
    if (level_ && !level_->finished && level_->runningSingleTileSolves > 0)
        StartFinishableCoroutine(OnMoveCo(), "SingleTileSolvesCo");
}

// --- bomb mode ----------------------------------------------------------------------------

void LevelView::ActivateBombMode() {
    if (bombModeActive_) {
        log().Warning("ActivateBombMode: bomb mode already active");
        return;
    }
    log().Debug("ActivateBombMode ok");
    // Set before the selection is cleared, so handlers of that change already see bomb mode.
    bombModeActive_ = true;
    if (level_) level_->ClearSelectedTile();
}

void LevelView::DeactivateBombMode() {
    if (!bombModeActive_) {
        log().Warning("DeactivateBombMode: bomb mode not active");
        return;
    }
    log().Debug("DeactivateBombMode ok");
    // Only the flag changes here; a finish check it held back comes with the next call of
    // CheckFinishedWhenIdle.
    bombModeActive_ = false;
}

// --- the level's course -------------------------------------------------------------------

void LevelView::TakeLevel(std::unique_ptr<Level> level) {
    // Thrown before anything is changed, so the level already held stays intact.
    if (level_) throw std::logic_error("LevelView: the previous level was not cleared");
    level_ = std::move(level);
    // Raised here and again in ClearLevel, so each level has a number of its own and so has the
    // gap after it: taken at 1, cleared at 2, the next taken at 3. A task begun under 1 matches
    // neither later number.
    ++levelGeneration_;
    isCurrentMapLevelNumberUncapped_ = level_->isCurrentMapLevelNumberUncapped();
    dimBlockedTiles = level_->mode() != Mode::Time;
    // The cost is fixed now: infinite energy that begins or ends during the level changes
    // neither what the first move pays nor what a win gives back.
    switch (level_->levelGroupType()) {
        case LevelGroupType::Map:
            energyPayment_ = LevelEnergyPayment::ForMapLevel(level_->number);
            break;
        case LevelGroupType::LevelEvent:
            energyPayment_ = LevelEnergyPayment::ForLevelEventLevel();
            break;
        case LevelGroupType::Unknown:
            // Without a payment the first move costs nothing, as PayEnergyOnFirstMove then does
            // nothing.
            energyPayment_.reset();
            break;
    }
}

void LevelView::CheckTimeOver() {
    // The level is not finished here. An empty task is started, and its end asks for the finish
    // check, so the loss still waits for board effects in progress. The test of finished stops the
    // repeating timer from starting more of these tasks after the end.
    if (level_ && !level_->finished && level_->timeOver()) StartFinishableCoroutine(CheckTimeOverCo(), "CheckTimeOverCo");
}

Engine::Routine LevelView::CheckTimeOverCo() { co_return; }

void LevelView::OnMove(Level& level, Model::Levels::MoveReason /*moveReason*/) {
    if (!IsOwnLevel(level)) return;
    // The event arrives with the move already counted, so 1 marks the first move and the energy is
    // paid on that one alone.
    if (level.movesCount == 1) PayEnergyOnFirstMove();
    hints_->OnMove();
    StartFinishableCoroutine(OnMoveCo(), "OnMoveCo");
}

// One frame's wait puts the finish check after the move's own handlers instead of in the middle of
// them.
Engine::Routine LevelView::OnMoveCo() { co_await Engine::NextFrame{}; }

void LevelView::PayEnergyOnFirstMove() {
    // Never throws mid-move: a shortfall is logged by the payment and the level goes on.
    if (energyPayment_) energyPayment_->PayOnFirstMove();
}

void LevelView::OnFinished(Level& level) {
    if (!IsOwnLevel(level)) return;
    // This block is not lifted in the handler; Continue or ClearLevel drops it together with all
    // others.
    BlockInput();
    levelRunning_ = false;
    // Popups that end or continue the level open now; the pause of an earlier popup would
    // otherwise outlive the level's finish.
    popupPause_->End();
    endSequences_->QueueFor(level.finishReason);
}

void LevelView::ClearLevel() {
    // The level's routines go first: none may run on into a freed level. The tasks go with
    // everything their bodies await.
    if (auto* tasks = tasks_.Get()) tasks->StopAll();
    Controller::ControllerSingletons::StopAllRoutines();
    ++levelGeneration_;
    // The old board's views are hidden now and freed a few a frame after: the frame that deals
    // the next board does not also pay for the last one.
    for (auto* child : GetGameObject().Children()) Engine::DestroyOverFrames(child);
    // Emptied while the tiles still live, since its keys are their addresses.
    tileViews_->Clear();
    tileViews_->stock().EndStart();
    hints_->Clear();
    levelPlayer_.reset();
    touchInput_->Reset();
    // Freed only after the tasks, the view map, the hints, the player and the touch report have
    // let go, as these can refer to the level or its tiles.
    level_.reset();
    energyPayment_.reset();
    inputBlocks_.DropAll();
    if (auto* panel = Bombs::LevelBottomPanelView::instance()) panel->Hide();
    levelRunning_ = false;
    levelViewInitialized_ = false;
    startRunning_ = false;
    finishCheckHeld_ = false;
    popupPause_->Reset();
    bombModeActive_ = false;
    queuedBonusMovesCount = 0;
    manualHintTiles.reset();
    manualInitialBoosterTargetTiles.reset();
}

void LevelView::Continue() {
    if (!level_) return;
    level_->Continue();
    if (auto* mainView = Main::View::MainView::instance()) mainView->OpenLevelView();
    levelRunning_ = true;
    // Together with the line above this reverses OnFinished; blocks taken by others are dropped as
    // well, not just the one from the finish.
    inputBlocks_.DropAll();
}

void LevelView::ContinueWithJokerBomb() {
    // Comes first, so the bomb is spawned into a level that runs again and has its input blocks
    // dropped.
    Continue();
    Controller::ControllerSingletons::Instance<Controller::BombController>().SpawnBombDedicated(
        Model::Boosters::BoosterName::Joker, nullptr);
}

void LevelView::GiveUp() {
    if (!level_ || level_->finished) {
        log().Warning("GiveUp: the level has finished - its end sequence leaves it");
        return;
    }
    LevelScreenServices::Current().IncreaseInterstitialPenalty(2);
    levelRunning_ = false;
    // Read now, because ClearLevel frees the level and the choice of the next screen still needs
    // its group.
    const LevelGroupType group = level_->levelGroupType();
    if (auto* tutorials = Tutorials::View::TutorialsView::instance()) tutorials->Reset();
    ClearLevel();
    if (group == LevelGroupType::Map) {
        if (auto* mainView = Main::View::MainView::instance()) mainView->OpenMenuMap();
    } else {
        LevelEndSequences::OpenLevelEventMapPopup();
    }
}

void LevelView::Pause() {
    if (inputBlocked()) {
        log().Debug("Input blocked - cannot pause");
        return;
    }
    if (!level_ || level_->finished) return;
    if (auto* mainView = Main::View::MainView::instance()) mainView->OpenPausePopup(*level_);
}

Engine::Routine LevelView::PlayOrbEventAddAnimationCo(int collectedOrbs, std::string orbEventMemberGroupId) {
    return LevelEndSequences::PlayOrbEventAddAnimationCo(collectedOrbs, std::move(orbEventMemberGroupId));
}

// --- the unsolvable board -----------------------------------------------------------------

void LevelView::OnUnsolvable(Level& level) {
    if (!IsOwnLevel(level)) return;
    // Queued rather than started, so effects already waiting in the queue get their turn before
    // the board is declared stuck.
    QueueFinishableCoroutine(OnUnsolvableCo(), "OnUnsolvableCo");
}

Engine::Routine LevelView::OnUnsolvableCo() {
    // This routine is itself one running board task, so 1 means it is alone and 2 means another
    // may still change the board. Giving up is harmless then, as the end of the last task has the
    // board checked again.
    if (tasks().runningBoardTasksCount() > 1 || !tasks().queueEmpty()) {
        log().Debug("we are not the last coroutine - skip OnUnsolvableCo");
        co_return;
    }
    Level* level = level_.get();
    if (!level) co_return;
    log().Debug("Unsolvable at moves count: " + std::to_string(level->movesCount) + " with " +
                std::to_string(level->remainingTiles().size()) + " remaining tiles");
    // The board may have changed while this waited in the queue, so the verdict is tested once
    // more.
    if (!level->solvableTiles().empty()) {
        log().Debug("STRANGE: solvableTiles.Count=" + std::to_string(level->solvableTiles().size()));
        co_return;
    }
    // A pair needs two tiles: with one accessible tile or none, no new arrangement could help, and
    // the level ends below.
    if (level->accessibleTiles().size() > 1) {
        co_await ReshuffleCo();
        co_return;
    }
    log().Debug("Cannot reshuffle - not enough accessible tiles");
    level->TriggerFinished(Model::Levels::FinishReason::NoMoreSolvableTiles);
}

Engine::Routine LevelView::ReshuffleCo() {
    log().Debug("Performing reshuffle");
    // Held through a handle because the level can be freed during the wait below, where a plain
    // pointer would be left dangling.
    const LevelHandle handle = LevelHandle::Of(level_.get());
    if (!handle) co_return;
    co_await Controller::ControllerSingletons::Instance<Controller::ReshuffleController>().ReshuffleCo(*handle.Get());
    Level* level = handle.Get();
    if (!level) co_return;  // cleared meanwhile
    const auto solvable = level->solvableTiles().size();
    log().Debug("solvable tiles after reshuffle: " + std::to_string(solvable));
    // A reshuffle need not produce a pair; if none can be solved now, the level ends for the same
    // reason as when no reshuffle was possible.
    if (solvable == 0) {
        log().Debug("Level not solvable after reshuffle");
        level->TriggerFinished(Model::Levels::FinishReason::NoMoreSolvableTiles);
    }
}

// Asked for from outside, the reshuffle is a board task of its own; OnUnsolvableCo awaits it
// within its own task, so there the count stays at one.
void LevelView::Reshuffle() { StartFinishableCoroutine(ReshuffleCo(), "ReshuffleCo"); }

void LevelView::SettleUnanimatedEffects() {
    if (!level_ || !levelPlayer_) return;
    // The model settles first, because the views are then fitted to the tiles as it left them.
    levelPlayer_->SettleBoard();
    tileViews_->FollowSettledBoard();
}

// --- popup pause --------------------------------------------------------------------------

void LevelView::OnOpenPopup(Main::View::PopupView& /*popupView*/) { popupPause_->OnOpenPopup(); }

// The popup itself is not passed on, here or on opening, so the pause cannot tell one popup from
// another.
void LevelView::OnClosePopupFinished(Main::View::PopupView& /*popupView*/) { popupPause_->OnClosePopupFinished(); }

}  // namespace Tavorin::Tessaro::Game::View
