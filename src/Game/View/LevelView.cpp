#include "Game/View/LevelView.h"

#include <algorithm>
#include <stdexcept>

#include "Engine/Scene/GameObject.h"
#include "Game/Controller/ControllerSingletons.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Levels/LevelEvents.h"
#include "Main/View/PopupManager.h"

namespace Tavorin::Tessaro::Game::View {

using Model::Levels::LevelEvents;
using Model::Levels::LevelGroupType;
using Model::Levels::Mode;
using Shared::Model::Currencies::LevelEnergyPayment;

const Shared::Model::Log& LevelView::log() {
    static const Shared::Model::Log instance = Shared::Model::Log::For<LevelView>();
    return instance;
}

// --- set-up -------------------------------------------------------------------------------

void LevelView::Awake() {
    SingletonBaseView::Awake();
    if (!Enabled()) return;
    coroutineQueueComponent_ = GetGameObject().GetComponent<Shared::View::CoroutineQueueComponent>();
    if (!coroutineQueueComponent_) coroutineQueueComponent_ = GetGameObject().AddComponent<Shared::View::CoroutineQueueComponent>();
    canvasGameAndUiTransform_ = GetGameObject().Parent();
    if (auto* canvas = canvasGameAndUiTransform_.Get()) backgroundsTransform_ = canvas->FindChild("Backgrounds");
}

void LevelView::Start() {
    InvokeRepeating("CheckTimeOver", [this] { CheckTimeOver(); }, CHECK_TIME_OVER_INTERVAL, CHECK_TIME_OVER_INTERVAL);
    auto& events = LevelEvents::instance();
    subscriptions_.push_back(events.OnFinished.Subscribe([this](Level& level) { OnFinished(level); }));
    subscriptions_.push_back(events.OnMove.Subscribe([this](Level& level, Model::Levels::MoveReason reason) { OnMove(level, reason); }));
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
    std::erase_if(levelRoutines_, [](const Engine::RoutineHandle& handle) { return !handle.IsRunning(); });
    const Engine::RoutineHandle handle =
        StartRoutine(StartFinishableCoroutineCo(std::move(coroutine), std::move(name), levelGeneration_));
    if (handle.IsRunning()) levelRoutines_.push_back(handle);
}

void LevelView::QueueFinishableCoroutine(Engine::Routine coroutine, std::string name) {
    coroutineQueueComponent().QueueCoroutine(StartFinishableCoroutineCo(std::move(coroutine), std::move(name), levelGeneration_));
}

Engine::Routine LevelView::StartFinishableCoroutineCo(Engine::Routine coroutine, std::string name, int levelGeneration) {
    // A task queued for a level that has gone since does not start.
    if (levelGeneration != levelGeneration_) co_return;
    ++runningCoroutinesCount_;
    log().Debug("Starting coroutine " + name);
    co_await std::move(coroutine);
    log().Debug("Finished coroutine " + name);
    // The level it counted for was cleared meanwhile: the new level's count is not its own.
    if (levelGeneration != levelGeneration_) co_return;
    --runningCoroutinesCount_;
    if (runningCoroutinesCount_ == 0 && coroutineQueueComponent().IsCoroutineQueueEmpty() && !bombModeActive_ && level_)
        level_->CheckFinished();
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
}

void LevelView::ClearLevel() {
    // The level's routines go first: none may run on into a freed level.
    for (const auto& handle : levelRoutines_) handle.Stop();
    levelRoutines_.clear();
    Controller::ControllerSingletons::StopAllRoutines();
    if (coroutineQueueComponent_) coroutineQueueComponent_->Reset();
    ++levelGeneration_;
    DeleteAllChildren();
    if (level_) level_.reset();
    energyPayment_.reset();
    inputBlockedCounter_ = 0;
    ++inputBlockEpoch_;
    runningCoroutinesCount_ = 0;
    pausedDueToPopup_ = false;
    bombModeActive_ = false;
    queuedBonusMovesCount = 0;
    manualHintTiles.reset();
    manualInitialBoosterTargetTiles.reset();
}

void LevelView::Continue() {
    if (!level_) return;
    level_->Continue();
    levelRunning_ = true;
    inputBlockedCounter_ = 0;
    ++inputBlockEpoch_;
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
