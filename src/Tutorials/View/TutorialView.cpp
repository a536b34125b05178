/*
 * Drives a tutorial's steps one at a time and holds what its script takes from the game meanwhile:
 * disabled UI, click interceptors, subscriptions, tap limits, a paused timer. The step calls share
 * currentStepNumber, where 0 stands for no step. A run ends in one of two ways: Finished saves the
 * tutorial and fades the step out before telling the overlay, while Cancel stops the routines,
 * gives everything back and hides the steps at once. A null tutorial means that no run is under
 * way, though the last fade may still be playing.
 */
#include "Tutorials/View/TutorialView.h"

#include <algorithm>

#include "Engine/Animation/Animator.h"
#include "Engine/Time/Time.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Levels/LevelEvents.h"
#include "Game/Model/Tiles/Tile.h"
#include "Game/View/LevelView.h"
#include "Shared/Model/Log.h"
#include "Shared/Model/Trackings/Tracking.h"
#include "Shared/Model/Tutorials/EnterLevelTutorialParameters.h"
#include "Shared/View/Utils/AnimatorUtil.h"
#include "Shared/View/Utils/GameObjectUtil.h"
#include "Tutorials/View/TutorialStepView.h"
#include "Tutorials/View/TutorialsView.h"

namespace Tavorin::Tessaro::Tutorials::View {
namespace {
const Shared::Model::Log& log() { return Shared::Model::Log::Of<TutorialView>(); }
}  // namespace

using Shared::View::Utils::AnimatorUtil;

void TutorialView::Awake() {
    std::vector<TutorialStepView*> steps = GetGameObject().GetComponentsInChildren<TutorialStepView>(true);
    // Step numbers follow the object names compared as text: "Step10" sorts before "Step2", so
    // numbered names need leading zeros once there are ten or more.
    std::stable_sort(steps.begin(), steps.end(), [](const TutorialStepView* a, const TutorialStepView* b) {
        return a->GetGameObject().Name() < b->GetGameObject().Name();
    });
    for (auto* step : steps) tutorialStepViews_.emplace_back(step);
}

void TutorialView::OnDestroy() {
    // Comes before the base class's teardown, so a view destroyed in mid-run still gives back the
    // UI and the level.
    Cancel("its view is destroyed");
    BaseView::OnDestroy();
}

// Looked up on use: a view built into a running scene wakes before its parent has the overlay.
TutorialsView* TutorialView::tutorialsView() const {
    auto* parent = GetGameObject().Parent();
    return parent ? parent->GetComponent<TutorialsView>() : nullptr;
}

// Steps count from 1, so step 3 is element 2. Step 0 and numbers past the last give null, which
// the callers take as nothing to show or hide.
TutorialStepView* TutorialView::stepView(int stepNumber) const {
    if (stepNumber < 1 || stepNumber > stepCount()) return nullptr;
    return tutorialStepViews_[static_cast<std::size_t>(stepNumber - 1)].Get();
}

// --- steps ------------------------------------------------------------------------------------

void TutorialView::ShowSteps() {
    for (int n = 1; n <= stepCount(); ++n)
        if (auto* step = stepView(n)) step->GetGameObject().SetActive(n == currentStepNumber);
}

void TutorialView::ActivateCurrentStep() {
    ShowSteps();
    if (auto* step = stepView(currentStepNumber)) {
        if (auto* animator = step->GetGameObject().GetComponent<Engine::Animator>();
            animator && animator->HasState(0, APPEAR_STATE))
            animator->Play(APPEAR_STATE);
        step->CrossFadeAlpha(0, 1, STEP_FADE_DURATION);
    }
    // A replay of a finished tutorial is not tracked again.
    if (currentStepNumber > 0 && tutorial && !tutorial->finished())
        Shared::Model::Trackings::Tracking::instance().TrackTutorialStep(tutorial->nameText(), currentStepNumber);
    lastStepActivationAt_ = Engine::Time::GameTime();
}

void TutorialView::ActivateNextStep() {
    // Nothing stops the count at the last step: with 3 steps, a call at step 3 moves on to 4, and
    // ShowSteps then hides them all.
    ++currentStepNumber;
    ActivateCurrentStep();
}

Engine::Routine TutorialView::ActivateNextStepCo() {
    // The count goes up only after the fade, because HideCurrentStepCo picks the step to hide from
    // currentStepNumber.
    co_await HideCurrentStepCo();
    ++currentStepNumber;
    ActivateCurrentStep();
}

bool TutorialView::IsStepVisible(int stepNumber) const {
    const auto* step = stepView(stepNumber);
    return step && step->GetGameObject().ActiveSelf();
}

void TutorialView::HideCurrentStep() {
    if (auto* step = stepView(currentStepNumber)) step->GetGameObject().SetActive(false);
}

Engine::Routine TutorialView::HideCurrentStepCo() {
    if (!IsStepVisible(currentStepNumber)) co_return;
    // Held by a reference across the wait: the step hidden at the end is the one that faded, even
    // if currentStepNumber has changed since, and one destroyed during the fade is left out.
    const Engine::Ref<TutorialStepView> step(stepView(currentStepNumber));
    if (auto* animator = step->GetGameObject().GetComponent<Engine::Animator>())
        AnimatorUtil::Play(*animator, AnimatorUtil::BASE_LAYER, DISAPPEAR_STATE, 0);
    step->CrossFadeAlpha(1, 0, STEP_FADE_DURATION);
    co_await Engine::WaitForSeconds{STEP_FADE_DURATION};
    if (step) step->GetGameObject().SetActive(false);
}

// --- the cover and the rest of the UI ---------------------------------------------------------

void TutorialView::SetClickCoverActive(bool active) {
    if (auto* overlay = tutorialsView()) overlay->SetClickCoverActive(active);
}

// The cast picks the GameObject overload; a bare nullptr would fit the Transform one just as well
// and not compile.
void TutorialView::DisableUI() { DisableUIExcept(static_cast<const Engine::GameObject*>(nullptr)); }

void TutorialView::DisableUIExcept(const Engine::GameObject* gameObjectToKeepActive) {
    const auto* overlay = tutorialsView();
    uIDisabler_.DisableUIExcept(
        std::vector<const Engine::GameObject*>{overlay ? overlay->clickCoverChild() : nullptr, gameObjectToKeepActive});
}

void TutorialView::DisableUIExcept(const Engine::Transform* transformToKeepActive) {
    DisableUIExcept(transformToKeepActive ? &transformToKeepActive->GetGameObject() : nullptr);
}

// Unlike the single-object forms, this does not add the click cover: a script that still needs it
// has to name it in the list.
void TutorialView::DisableUIExcept(const std::vector<const Engine::GameObject*>& gameObjects) {
    uIDisabler_.DisableUIExcept(gameObjects);
}

void TutorialView::ReenabledUI() { uIDisabler_.ReenabledUI(); }

// --- what the scripts take ---------------------------------------------------------------------

Game::View::LevelHandle TutorialView::EnteredLevel() const {
    // Missing parameters, or parameters of another kind, fail the cast and leave the handle
    // without a level.
    const auto* entered =
        dynamic_cast<const Shared::Model::Tutorials::EnterLevelTutorialParameters*>(tutorialParameters.get());
    return Game::View::LevelHandle::Of(entered ? entered->levelIfCurrent() : nullptr);
}

namespace {
// The level view playing a level, with a handle to that level.
Game::View::LevelView* PlayingLevelView(Game::View::LevelHandle& handle) {
    auto* levelView = Game::View::LevelView::instance();
    // The handle is left as it was when no level is playing, so a failed call does not forget a
    // level noted earlier.
    if (!levelView || !levelView->level()) return nullptr;
    handle = Game::View::LevelHandle::Of(levelView->level());
    return levelView;
}
}  // namespace

void TutorialView::RestrictTaps(const std::vector<std::string>& tileNames) {
    if (auto* levelView = PlayingLevelView(restrictedLevel_)) levelView->SetActiveTileNames(tileNames);
}

void TutorialView::SetManualHintTiles(std::vector<Game::Model::Tiles::Tile*> tiles) {
    if (auto* levelView = PlayingLevelView(manualHintLevel_)) levelView->manualHintTiles = std::move(tiles);
}

void TutorialView::PauseLevelTimer() {
    if (pausedLevel_) return;  // one pause per view
    // PlayingLevelView has just filled pausedLevel_, which from then on also marks the pause as
    // taken; with no level playing it stays empty and a later call can try again.
    if (PlayingLevelView(pausedLevel_)) pausedLevel_.Get()->PauseTimer();
}

void TutorialView::BlockLevelInput() {
    // A second call while the block is held changes nothing, so one UnblockLevelInput is enough.
    if (levelInputBlock_.held()) return;
    if (auto* levelView = Game::View::LevelView::instance()) levelInputBlock_ = Game::View::InputBlock(*levelView);
}

void TutorialView::UnblockLevelInput() { levelInputBlock_.Release(); }

void TutorialView::ReleaseLevel() {
    // Only the level they were set on: a level cleared meanwhile dropped them with itself.
    auto* levelView = Game::View::LevelView::instance();
    if (restrictedLevel_ && levelView) levelView->ResetActiveTileNames();
    if (manualHintLevel_ && levelView) levelView->manualHintTiles.reset();
    // Reached through the handle and not the level view, so the timer runs on even when the view
    // is gone. The handles are emptied afterwards, so a second call does not unpause twice.
    if (auto* level = pausedLevel_.Get()) level->UnpauseTimer();
    restrictedLevel_.Reset();
    manualHintLevel_.Reset();
    pausedLevel_.Reset();
    levelInputBlock_.Release();
}

// The interceptor lives until Finished or Cancel clears the list, and the returned reference must
// not be used after that. Adding more interceptors does not move it.
ButtonClickInterceptor& TutorialView::InterceptClick(Engine::Button& button, ButtonClickInterceptor::ClickHandler clickHandler) {
    interceptors_.push_back(std::make_unique<ButtonClickInterceptor>(button, std::move(clickHandler)));
    return *interceptors_.back();
}

Game::Model::Tiles::Tile* TutorialView::FindEnteredTile(const std::string& tileName) const {
    auto* level = EnteredLevel().Get();
    if (!level) return nullptr;
    for (auto* tile : level->remainingTiles())
        if (tile->name == tileName) return tile;
    return nullptr;
}

void TutorialView::EndWithEnteredLevel() {
    const Game::View::LevelHandle level = EnteredLevel();
    if (!level) return;
    // The level events are process-wide: only this level's finish counts.
    Keep(Game::Model::Levels::LevelEvents::instance().OnFinished.Subscribe(
        [this, entered = level.Get()](Game::Model::Levels::Level& finished) {
            // The entered level's address is only compared here, never followed, so it does not
            // matter whether that level still exists.
            if (&finished == entered && tutorial) Cancel("its level ended");
        }));
    // The subscription catches a level that finishes; this routine catches one that goes away
    // without finishing.
    StartRoutine(CancelWhenLevelGoneCo(level, ++levelWatchRun_));
}

Engine::Routine TutorialView::CancelWhenLevelGoneCo(Game::View::LevelHandle level, int run) {
    // A newer call to EndWithEnteredLevel raises levelWatchRun_, so a routine started as run 1
    // reads 2 on its next frame and leaves. It leaves on a null tutorial too, so a finished
    // tutorial is not cancelled during its fade.
    while (tutorial && run == levelWatchRun_) {
        if (!level) {
            Cancel("its level is gone");
            co_return;
        }
        co_await Engine::NextFrame{};
    }
}

void TutorialView::Keep(Engine::Subscription subscription) { subscriptions_.push_back(std::move(subscription)); }

Engine::Routine TutorialView::WaitUntilOrCancelCo(std::function<bool()> condition, float timeout, std::string waitingFor) {
    const double until = Engine::Time::GameTime() + timeout;
    // The condition is tested before the time: one that is already true waits no frame, and one
    // that comes true on the very frame of the timeout still counts. A timeout cancels the whole
    // tutorial, not just this wait.
    while (!condition()) {
        if (Engine::Time::GameTime() >= until) {
            Cancel("waited " + Shared::View::Utils::GameObjectUtil::FormatSeconds(timeout) + " s for " + waitingFor);
            co_return;
        }
        co_await Engine::NextFrame{};
    }
}

// --- the end -----------------------------------------------------------------------------------

void TutorialView::Finished() {
    if (!tutorial) {
        log().Warning(GetGameObject().Name() + ": tutorial == null. Already finished?");
        return;
    }
    StartRoutine(FinishedHideCo());
    // Saved at once and not after the fade. With tutorial null from here on, a second call only
    // warns.
    tutorial->Finished();
    tutorial->Save();
    tutorial = nullptr;
    // What the script took is given back with its finish; the overlay stays busy until the fade ends.
    interceptors_.clear();
    subscriptions_.clear();
}

Engine::Routine TutorialView::FinishedHideCo() {
    co_await HideCurrentStepCo();
    // Step 0 hides every step; the overlay is told only after that.
    currentStepNumber = 0;
    ActivateCurrentStep();
    if (auto* overlay = tutorialsView()) overlay->Finished(*this);
}

void TutorialView::DropTaken() {
    interceptors_.clear();
    subscriptions_.clear();
    uIDisabler_.ReenabledUI();
    ReleaseLevel();
}

void TutorialView::Cancel(std::string_view reason) {
    auto* overlay = tutorialsView();
    // A finished tutorial that is still fading has no tutorial left but can still be the overlay's
    // current view, so either sign is enough to go on. With neither, a repeated call ends here
    // without a warning.
    const bool current = overlay && overlay->currentTutorialView() == this;
    if (!current && !tutorial) return;
    log().Warning(GetGameObject().Name() + " tutorial cancelled: " + std::string(reason));
    // Routines stop first, so that none of them shows another step or takes something again after
    // DropTaken.
    StopAllRoutines();
    DropTaken();
    // Runs while tutorial and its parameters are still in place; they are cleared only at the end.
    Cancelled();
    if (current) {
        overlay->SetClickCoverActive(false);
        overlay->Release(*this);
    }
    currentStepNumber = 0;
    ShowSteps();  // with no current step: every step hidden
    tutorial = nullptr;
    tutorialParameters.reset();
}

}  // namespace Tavorin::Tessaro::Tutorials::View
