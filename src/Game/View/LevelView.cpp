#include "Game/View/LevelView.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "Engine/Scene/GameObject.h"
#include "Engine/Time/Time.h"
#include "Engine/Tweens/Tween.h"
#include "Game/Controller/BombController.h"
#include "Game/Controller/BoosterController.h"
#include "Game/View/Bombs/LevelBottomPanelView.h"
#include "Game/Controller/ControllerSingletons.h"
#include "Game/Controller/ReshuffleController.h"
#include "Game/Controller/Tiles/MovesBombTileController.h"
#include "Game/Controller/Tiles/SingleTileController.h"
#include "Game/Controller/Tiles/TimeBombTileController.h"
#include "Game/Model/Levels/Layer.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Levels/LevelEvents.h"
#include "Game/Model/Levels/LevelHint.h"
#include "Game/Model/Levels/LevelProgress.h"
#include "Game/Model/Tiles/FloorTile.h"
#include "Game/Model/Tiles/PairTile.h"
#include "Game/Model/Tiles/SingleTile.h"
#include "Game/View/Hud/GameStartBanner.h"
#include "Game/View/InputBlock.h"
#include "Game/View/LevelEndSequences.h"
#include "Game/View/LevelScreenServices.h"
#include "Game/View/LevelViewEvents.h"
#include "Game/View/Tiles/MovesChangerTileView.h"
#include "Game/View/Tiles/TileView.h"
#include "Main/View/MainView.h"
#include "Main/View/PopupManager.h"
#include "Map/Model/MapModel.h"
#include "Shared/Model/PowerUps/PowerUp.h"
#include "Shared/Model/PowerUps/PowerUpSelector.h"
#include "Shared/Model/Trackings/Tracking.h"
#include "Shared/Model/Tutorials/EnterLevelTutorialParameters.h"
#include "Shared/Model/Tutorials/Tutorial.h"
#include "Shared/View/AudioManager.h"
#include "Tutorials/View/TutorialsView.h"

namespace Tavorin::Tessaro::Game::View {

using Model::Levels::LevelEvents;
using Tiles::TileView;
using Model::Levels::LevelGroupType;
using Model::Levels::Mode;
using Shared::Model::Currencies::LevelEnergyPayment;

const Shared::Model::Log& LevelView::log() {
    static const Shared::Model::Log instance = Shared::Model::Log::For<LevelView>();
    return instance;
}

LevelView::LevelView()
    : tileViews_(std::make_unique<LevelTileViews>(*this)),
      touchInput_(std::make_unique<LevelTouchInput>(*this)),
      hints_(std::make_unique<LevelHintTimer>(*this)) {}
LevelView::~LevelView() = default;

// --- set-up -------------------------------------------------------------------------------

void LevelView::Awake() {
    SingletonBaseView::Awake();
    if (!Enabled()) return;
    coroutineQueueComponent_ = GetGameObject().GetComponent<Shared::View::CoroutineQueueComponent>();
    if (!coroutineQueueComponent_) coroutineQueueComponent_ = GetGameObject().AddComponent<Shared::View::CoroutineQueueComponent>();
    canvasGameAndUiTransform_ = GetGameObject().Parent();
    if (auto* canvas = canvasGameAndUiTransform_.Get()) backgroundsTransform_ = canvas->FindChild("Backgrounds");
    endSequences_ = std::make_unique<LevelEndSequences>(*this);
    SetVisible(false);
}

void LevelView::SetVisible(bool visible) {
    if (auto* canvas = canvasGameAndUiTransform_.Get()) canvas->SetActive(visible);
}

void LevelView::Start() {
    InvokeRepeating("CheckTimeOver", [this] { CheckTimeOver(); }, CHECK_TIME_OVER_INTERVAL, CHECK_TIME_OVER_INTERVAL);
    auto& events = LevelEvents::instance();
    subscriptions_.push_back(events.OnFinished.Subscribe([this](Level& level) { OnFinished(level); }));
    subscriptions_.push_back(events.OnMove.Subscribe([this](Level& level, Model::Levels::MoveReason reason) { OnMove(level, reason); }));
    subscriptions_.push_back(events.OnSelectedTileChanged.Subscribe([this](Level& level, Tile* tile) { OnSelectedTileChanged(level, tile); }));
    subscriptions_.push_back(events.OnUnsolvable.Subscribe([this](Level& level) { OnUnsolvable(level); }));
    subscriptions_.push_back(
        events.OnTileReplaced.Subscribe([this](Level& level, Tile& oldTile, Tile& newTile) { OnTileReplaced(level, oldTile, newTile); }));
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

Shared::View::CoroutineQueueComponent& LevelView::coroutineQueueComponent() const {
    if (!coroutineQueueComponent_) throw std::logic_error("LevelView has no routine queue (not woken)");
    return *coroutineQueueComponent_;
}

// --- level start --------------------------------------------------------------------------

void LevelView::StartLevel(std::unique_ptr<Level> level, std::optional<Engine::Routine> coroutineOnLevelStart) {
    StartRoutine(StartLevelCo(std::move(level), std::move(coroutineOnLevelStart)));
}

bool LevelView::RunStartStep(const char* step, const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const std::exception& e) {
        log().Error(std::string("Level start failed (") + step + "): " + e.what());
        AbortStart();
        return false;
    }
}

void LevelView::AbortStart() {
    // A half-built board must not stay behind blocked: the level goes, and the player is
    // handed back to the main scene.
    levelRunning_ = false;
    ClearLevel();
    if (auto* mainView = Main::View::MainView::instance()) mainView->OpenMenuMap();
}

Engine::Routine LevelView::StartLevelCo(std::unique_ptr<Level> level, std::optional<Engine::Routine> coroutineOnLevelStart) {
    if (levelRunning_) {
        log().Warning("LevelView: level already running!");
        co_return;
    }
    ClearLevel();
    levelRunning_ = true;
    // Released at the end of the start; a start that fails or is stopped gives it back too.
    InputBlock startBlock(*this);
    Level* started = nullptr;
    if (!RunStartStep("taking the level", [&] {
            TakeLevel(std::move(level));
            started = level_.get();
            startRunning_ = true;
            InitializeBackground();
            hints_->SetHintInterval(started->hintInterval());
            started->collectingOrbs = LevelScreenServices::Current().CollectsOrbs(*started);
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
    co_await Engine::NextFrame{};
    if (level_.get() != started) co_return;

    log().Debug("Start level " + std::to_string(started->number));
    if (!RunStartStep("initialising the level", [&] {
            Shared::Model::Trackings::Tracking::instance().TrackLevelStart(started->areaTrackingName(),
                                                                           started->levelTrackingName());
            auto& selector = Shared::Model::PowerUps::PowerUpSelector::instance();
            if (auto* powerUp = selector.currentPowerUp()) {
                powerUp->Use();
                selector.Select(nullptr);
            }
            bombModeActive_ = false;
            queuedBonusMovesCount = 0;
            started->Initialize();
            levelPlayer_ = std::make_unique<Model::Levels::LevelPlayer>(*started, Model::Levels::LevelPlayer::Mode::Screen);
            // The single-tile controller clears the single tiles their views hand it; one no
            // view hands over is cleared by the settling at once.
            levelPlayer_->singleTileClearedElsewhere = [](const Model::Tiles::SingleTile& single) {
                auto* singles = Controller::ControllerSingletons::TryInstance<Controller::Tiles::SingleTileController>();
                return singles && singles->SolvesOrAwaits(single);
            };
            // A tile with a view pays its moves icon, clock or moves change by flying it to the HUD.
            levelPlayer_->bonusPaidElsewhere = [this](const Tile& tile) {
                const TileView* view = tileViews_->Find(tile);
                if (!view || view->destroyed()) return false;
                const bool moves = Controller::ControllerSingletons::TryInstance<Controller::Tiles::MovesBombTileController>();
                if (view->addOnView())
                    return moves && Controller::ControllerSingletons::TryInstance<Controller::Tiles::TimeBombTileController>();
                return moves && dynamic_cast<const Tiles::MovesChangerTileView*>(view);
            };
            CalculatePositionsOffset();
            LevelViewEvents::instance().TriggerLevelLoaded(*started);
            hints_->Restart();
            AddAllTileViews();
        }))
        co_return;
    co_await AddTileViewsCo();
    if (level_.get() != started) co_return;

    LevelViewEvents::instance().TriggerLevelLoadedViewInitialized(*started);
    Shared::Model::Tutorials::Tutorial::Trigger(Shared::Model::Tutorials::TutorialTrigger::EnterLevel,
                                               std::make_shared<Shared::Model::Tutorials::EnterLevelTutorialParameters>(*started));
    co_await Engine::WaitForSeconds{0.5f};
    co_await PlayGameStartAnimationCo();
    if (level_.get() != started) co_return;
    if (auto* boosters = Controller::ControllerSingletons::TryInstance<Controller::BoosterController>())
        co_await boosters->SpawnNextBoosterPairCo(*this, manualInitialBoosterTargetTiles);
    else
        log().Debug("No BoosterController - the level starts without a booster pair");
    if (level_.get() != started) co_return;
    if (coroutineOnLevelStart) {
        log().Debug("coroutineOnLevelStart=routine");
        co_await std::move(*coroutineOnLevelStart);
        if (level_.get() != started) co_return;
    }
    if (auto* panel = Bombs::LevelBottomPanelView::instance())
        panel->ShowPowerUpButtons(*started);
    else
        log().Debug("No LevelBottomPanelView - no power-up buttons to show");
    if (!RunStartStep("starting the clock", [&] {
            started->UnpauseTimer();
            started->SolveSingleTiles();
        }))
        co_return;
    startBlock.Release();
    StartSingleTileSolvesIfAny();
    startRunning_ = false;
    levelViewInitialized_ = true;
    for (auto* single : started->remainingSingleTiles()) single->TriggerUpdated();
    if (finishCheckHeld_) CheckFinishedWhenIdle();
}

void LevelView::InitializeBackground() {
    auto* backgrounds = backgroundsTransform_.Get();
    if (!backgrounds || !level_) return;
    const std::string group(Shared::Model::EnumNames<LevelGroupType>::names[static_cast<int>(level_->levelGroupType())]);
    for (auto* child : backgrounds->Children()) child->SetActive(child->Name() == group);
}

void LevelView::CalculatePositionsOffset() {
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
    if (minX > maxX) return;  // no tile on the board
    offset_ = {-minX - (maxX - minX) / 2, -minY - (maxY - minY) / 2};
}

void LevelView::AddAllTileViews() {
    for (auto* tile : level_->allTiles()) tileViews_->Add(*tile).GetGameObject().SetActive(false);
}

Engine::Routine LevelView::AddTileViewsCo() {
    if (auto* audio = Shared::View::AudioManager::instance(); audio && !startSound.path.empty())
        audio->PlayEffectSound(startSound, 1);
    co_await Engine::NextFrame{};
    Level* level = level_.get();
    if (!level) co_return;
    layerOffset_ = 1 - level->layerCount();
    float d = BUILD_UP_LAYER_DURATION;
    std::vector<Engine::Ref<TileView>> shown;
    for (int i = level->layerCount() - 1; i >= 0; --i) {
        Model::Levels::Layer* layer = level->GetLayer(i);
        int notCovered = 0;
        for (auto* tile : layer->allTiles) {
            tile->CheckLayerAndNextLayer();
            if (!tile->isFullyCovered()) ++notCovered;
        }
        const float delay = notCovered > 0 ? d / static_cast<float>(notCovered) : 0;
        for (auto* tile : std::vector<Tile*>(layer->allTiles)) {
            TileView* view = tileViews_->Find(*tile);
            if (!view) {
                log().Error("tileView is null: " + tile->ToString());
                continue;
            }
            view->GetGameObject().SetActive(true);
            view->UpdatePosition();
            shown.emplace_back(view);
            if (tile->isFullyCovered()) continue;
            view->CrossFadeAnimationClip("StandardTileSelect", BUILD_UP_LAYER_DURATION);
            const Engine::Ref<TileView> handle(view);
            co_await Engine::WaitForSeconds{delay};
            if (level_.get() != level) co_return;
            if (dynamic_cast<Model::Tiles::FloorTile*>(tile)) {
                std::uniform_real_distribution<float> stagger(0.5f, 2.5f);
                if (TileView* live = handle.Get())
                    live->Invoke("StaggerFloorIdle", [tile] { tile->TriggerUpdated(); }, stagger(presentationRandom_));
            }
        }
        if (i > 0) {
            layerOffset_ = 1 - i;
            const bool landing = layerOffset_ == 0;
            for (const auto& handle : shown) {
                TileView* view = handle.Get();
                if (!view) continue;
                view->CalculateTargetPosition();
                Engine::Tween::CancelAll(view->GetGameObject());
                auto tween = Engine::Tween::MoveLocal(view->GetGameObject(), view->targetPosition(), landing ? 3 * d : d);
                if (landing) tween.SetEase(Engine::Ease::OutBack).SetOvershoot(2);
            }
        }
        d += 0.01f;
    }
}

Engine::Routine LevelView::PlayGameStartAnimationCo() {
    if (!level_ || level_->number < 4) co_return;
    if (auto* tutorials = Tutorials::View::TutorialsView::instance(); tutorials && tutorials->currentTutorialView()) co_return;
    const Engine::Ref<Engine::GameObject> banner(Hud::GameStartBanner::Play(*level_));
    // It hides itself after its time, or earlier when a touch stops it.
    while (banner && banner->ActiveSelf()) co_await Engine::NextFrame{};
}

// --- per frame ----------------------------------------------------------------------------

void LevelView::Update() {
    touchInput_->ProcessTouchInput();
    hints_->Update(Engine::Time::GameTime());
}

void LevelView::PlaySelectedSound() {
    auto* audio = Shared::View::AudioManager::instance();
    if (!audio || tileSelectedSounds.empty()) return;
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
    level_->ClearSelectedTile();
    (*pair)[0]->FlipSelected();
    (*pair)[1]->FlipSelected();
}

// --- input blocking -----------------------------------------------------------------------

bool LevelView::InputBlockedBy(const Level* level, bool bombModeActive, int inputBlockedCounter, int queuedBonusMovesCount) {
    if (level) {
        switch (level->mode()) {
            case Mode::Time:
                return (level->timeOver() && !bombModeActive) || inputBlockedCounter > 0;
            case Mode::Moves:
                if (level->remainingMovesCount() + queuedBonusMovesCount <= 0 && !bombModeActive) return true;
                return inputBlockedCounter > 0;
            case Mode::Solve:
                break;
        }
    }
    return inputBlockedCounter > 0;
}

bool LevelView::inputBlocked() const {
    return InputBlockedBy(level_.get(), bombModeActive_, inputBlockedCounter_, queuedBonusMovesCount);
}

void LevelView::BlockInput() {
    ++inputBlockedCounter_;
    log().Debug("BlockInput new value: " + std::to_string(inputBlockedCounter_));
}

void LevelView::UnblockInput() {
    if (inputBlockedCounter_ <= 0) {
        // Kept at 0: a lowered counter would let the next block leave input free.
        inputBlockedCounter_ = 0;
        throw std::logic_error("UnblockInput called without BlockInput first!");
    }
    --inputBlockedCounter_;
    log().Debug("UnblockInput new value: " + std::to_string(inputBlockedCounter_));
}

void LevelView::ReleaseInputBlock(int epoch) noexcept {
    if (epoch != inputBlockEpoch_) return;  // dropped with the others by a clear or continue
    try {
        UnblockInput();
    } catch (const std::exception& e) {
        log().Error(e.what());
    }
}

// --- finishable tasks ---------------------------------------------------------------------

void LevelView::StartFinishableCoroutine(Engine::Routine coroutine, std::string name) {
    StartFinishableCoroutine(std::move(coroutine), std::move(name), TaskKind::BoardEffect);
}

void LevelView::StartPayOutCoroutine(Engine::Routine coroutine, std::string name) {
    StartFinishableCoroutine(std::move(coroutine), std::move(name), TaskKind::PayOut);
}

void LevelView::StartFinishableCoroutine(Engine::Routine coroutine, std::string name, TaskKind kind) {
    std::erase_if(levelRoutines_, [](const Engine::RoutineHandle& handle) { return !handle.IsRunning(); });
    const Engine::RoutineHandle handle =
        StartRoutine(StartFinishableCoroutineCo(std::move(coroutine), std::move(name), levelGeneration_, kind));
    if (handle.IsRunning()) levelRoutines_.push_back(handle);
}

void LevelView::QueueFinishableCoroutine(Engine::Routine coroutine, std::string name) {
    coroutineQueueComponent().QueueCoroutine(
        StartFinishableCoroutineCo(std::move(coroutine), std::move(name), levelGeneration_, TaskKind::BoardEffect));
}

Engine::Routine LevelView::StartFinishableCoroutineCo(Engine::Routine coroutine, std::string name, int levelGeneration, TaskKind kind) {
    // A task queued for a level that has gone since does not start.
    if (levelGeneration != levelGeneration_) co_return;
    ++runningCoroutinesCount_;
    if (kind == TaskKind::PayOut) ++runningPayOutsCount_;
    log().Debug("Starting coroutine " + name);
    co_await std::move(coroutine);
    log().Debug("Finished coroutine " + name);
    // The level it counted for was cleared meanwhile: the new level's count is not its own.
    if (levelGeneration != levelGeneration_) co_return;
    --runningCoroutinesCount_;
    if (kind == TaskKind::PayOut) --runningPayOutsCount_;
    CheckFinishedWhenIdle();
}

void LevelView::CheckFinishedWhenIdle() {
    if (runningBoardTasksCount() != 0 || !coroutineQueueComponent().IsCoroutineQueueEmpty() || bombModeActive_ || !level_) return;
    // A task that ends while the board still builds up (a fence opening on a free side) must
    // not judge a level whose views are hidden: single tiles solved now would lose their views
    // before they were ever shown. The start sequence runs the check once it is done.
    if (startRunning_) {
        finishCheckHeld_ = true;
        return;
    }
    finishCheckHeld_ = false;
    SettleUnanimatedEffects();
    level_->CheckFinished(runningPayOutsCount_ > 0 ? Model::Levels::FinishCheck::StuckBoardOnly : Model::Levels::FinishCheck::Full);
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
    bombModeActive_ = true;
    if (level_) level_->ClearSelectedTile();
}

void LevelView::DeactivateBombMode() {
    if (!bombModeActive_) {
        log().Warning("DeactivateBombMode: bomb mode not active");
        return;
    }
    log().Debug("DeactivateBombMode ok");
    bombModeActive_ = false;
}

// --- the level's course -------------------------------------------------------------------

void LevelView::TakeLevel(std::unique_ptr<Level> level) {
    if (level_) throw std::logic_error("LevelView: the previous level was not cleared");
    level_ = std::move(level);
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
            energyPayment_.reset();
            break;
    }
}

void LevelView::CheckTimeOver() {
    if (level_ && !level_->finished && level_->timeOver()) StartFinishableCoroutine(CheckTimeOverCo(), "CheckTimeOverCo");
}

Engine::Routine LevelView::CheckTimeOverCo() { co_return; }

void LevelView::OnMove(Level& level, Model::Levels::MoveReason /*moveReason*/) {
    if (!IsOwnLevel(level)) return;
    if (level.movesCount == 1) PayEnergyOnFirstMove();
    hints_->OnMove();
    StartFinishableCoroutine(OnMoveCo(), "OnMoveCo");
}

Engine::Routine LevelView::OnMoveCo() { co_await Engine::NextFrame{}; }

void LevelView::PayEnergyOnFirstMove() {
    // Never throws mid-move: a shortfall is logged by the payment and the level goes on.
    if (energyPayment_) energyPayment_->PayOnFirstMove();
}

void LevelView::OnFinished(Level& level) {
    if (!IsOwnLevel(level)) return;
    BlockInput();
    levelRunning_ = false;
    // Popups that end or continue the level open now; the pause of an earlier popup would
    // otherwise outlive the level's finish.
    EndPopupPause();
    endSequences_->QueueFor(level.finishReason);
}

void LevelView::ClearLevel() {
    // The level's routines go first: none may run on into a freed level.
    for (const auto& handle : levelRoutines_) handle.Stop();
    levelRoutines_.clear();
    Controller::ControllerSingletons::StopAllRoutines();
    if (coroutineQueueComponent_) coroutineQueueComponent_->Reset();
    ++levelGeneration_;
    DeleteAllChildren();
    tileViews_->Clear();
    hints_->Clear();
    levelPlayer_.reset();
    touchInput_->Reset();
    level_.reset();
    energyPayment_.reset();
    inputBlockedCounter_ = 0;
    ++inputBlockEpoch_;
    if (auto* panel = Bombs::LevelBottomPanelView::instance()) panel->Hide();
    runningCoroutinesCount_ = 0;
    levelRunning_ = false;
    levelViewInitialized_ = false;
    startRunning_ = false;
    finishCheckHeld_ = false;
    pausedDueToPopup_ = false;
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
    inputBlockedCounter_ = 0;
    ++inputBlockEpoch_;
}

void LevelView::ContinueWithJokerBomb() {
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
    QueueFinishableCoroutine(OnUnsolvableCo(), "OnUnsolvableCo");
}

Engine::Routine LevelView::OnUnsolvableCo() {
    if (runningBoardTasksCount() > 1 || !coroutineQueueComponent().IsCoroutineQueueEmpty()) {
        log().Debug("we are not the last coroutine - skip OnUnsolvableCo");
        co_return;
    }
    Level* level = level_.get();
    if (!level) co_return;
    log().Debug("Unsolvable at moves count: " + std::to_string(level->movesCount) + " with " +
                std::to_string(level->remainingTiles().size()) + " remaining tiles");
    if (!level->solvableTiles().empty()) {
        log().Debug("STRANGE: solvableTiles.Count=" + std::to_string(level->solvableTiles().size()));
        co_return;
    }
    if (level->accessibleTiles().size() > 1) {
        co_await ReshuffleCo();
        co_return;
    }
    log().Debug("Cannot reshuffle - not enough accessible tiles");
    level->TriggerFinished(Model::Levels::FinishReason::NoMoreSolvableTiles);
}

Engine::Routine LevelView::ReshuffleCo() {
    log().Debug("Performing reshuffle");
    Level* level = level_.get();
    if (!level) co_return;
    co_await Controller::ControllerSingletons::Instance<Controller::ReshuffleController>().ReshuffleCo(*level);
    if (level != level_.get()) co_return;  // cleared meanwhile
    const auto solvable = level->solvableTiles().size();
    log().Debug("solvable tiles after reshuffle: " + std::to_string(solvable));
    if (solvable == 0) {
        log().Debug("Level not solvable after reshuffle");
        level->TriggerFinished(Model::Levels::FinishReason::NoMoreSolvableTiles);
    }
}

void LevelView::Reshuffle() { StartFinishableCoroutine(ReshuffleCo(), "ReshuffleCo"); }

void LevelView::SettleUnanimatedEffects() {
    if (!level_ || !levelPlayer_) return;
    levelPlayer_->SettleBoard();
    tileViews_->FollowSettledBoard();
}

// --- popup pause --------------------------------------------------------------------------

void LevelView::OnOpenPopup(Main::View::PopupView& /*popupView*/) {
    auto* popupManager = Main::View::PopupManager::instance();
    if (!popupManager || popupManager->openPopupNames().size() != 1 || !level_ || level_->finished) return;
    log().Debug("Pause due to Popup");
    pausedDueToPopup_ = true;
    level_->PauseTimer();
    BlockInput();
}

void LevelView::OnClosePopupFinished(Main::View::PopupView& /*popupView*/) {
    auto* popupManager = Main::View::PopupManager::instance();
    if (!popupManager || popupManager->hasOpenPopups() || !level_ || level_->finished || !pausedDueToPopup_) return;
    log().Debug("Unpause due to Popup");
    EndPopupPause();
}

void LevelView::EndPopupPause() {
    if (!pausedDueToPopup_) return;
    pausedDueToPopup_ = false;
    level_->UnpauseTimer();
    UnblockInput();
}

}  // namespace Tavorin::Tessaro::Game::View
