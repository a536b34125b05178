#pragma once
// Base of every tutorial script, on the overlay's child named after its tutorial. It gives the
// scripts numbered steps that fade in and out, the click cover, disabling the rest of the UI,
// finishing, and taking over real buttons' clicks.
//
// Everything a script takes through this base (the cover with its level block, disabled UI, a
// paused level timer, a block of the board's taps, a tap restriction and manual hint tiles on the level, intercepted buttons,
// subscriptions, its routines) is given back by `Cancel`, which also frees the overlay, so a
// script that fails, times out or is reset half way leaves nothing of itself behind.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Event.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Game/View/InputBlock.h"
#include "Game/View/LevelHandle.h"
#include "Shared/Model/Tutorials/Tutorial.h"
#include "Shared/View/BaseView.h"
#include "Shared/View/UIDisabler.h"
#include "Tutorials/View/ButtonClickInterceptor.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {
class Tile;
}

namespace Tavorin::Tessaro::Tutorials::View {

class TutorialsView;
class TutorialStepView;

class TutorialView : public Shared::View::BaseView {
public:
    using Tutorial = Shared::Model::Tutorials::Tutorial;
    using TutorialTrigger = Shared::Model::Tutorials::TutorialTrigger;

    static constexpr float STEP_FADE_DURATION = 0.4f;
    static constexpr const char* DISAPPEAR_STATE = "TutorialSpeechBubbleDisappear";
    // Played, when the step has it, as the step shows: the bubble comes back from its disappearing.
    static constexpr const char* APPEAR_STATE = "TutorialSpeechBubbleAppear";

    // The step shown or about to be shown, from 1; 0 for none.
    int currentStepNumber = 0;
    // The running tutorial; null while idle and from the moment it is finished.
    Tutorial* tutorial = nullptr;
    TutorialTrigger trigger = TutorialTrigger::FirstMapLoad;
    Tutorial::Parameters tutorialParameters;

    // True: the script has started; false: refused, and nothing is shown.
    virtual bool StartTutorial() = 0;
    // A cover tap the overlay passed on (after its debounce).
    virtual void ClickCoverPressed() {}

    // --- steps ------------------------------------------------------------------------------
    // Shows exactly the current step, fading it in (again, when it showed already), and tracks
    // it while the tutorial is not finished.
    void ActivateCurrentStep();
    void ActivateNextStep();
    Engine::Routine ActivateNextStepCo();
    bool IsStepVisible(int stepNumber) const;
    // At once, without the fade.
    void HideCurrentStep();
    Engine::Routine HideCurrentStepCo();
    int stepCount() const { return static_cast<int>(tutorialStepViews_.size()); }
    TutorialStepView* stepView(int stepNumber) const;
    double lastStepActivationAt() const { return lastStepActivationAt_; }

    // --- the cover and the rest of the UI -----------------------------------------------------
    void SetClickCoverActive(bool active);
    void DisableUI();
    // Keeps the cover's button and those on or below the object (null: the cover's only).
    void DisableUIExcept(const Engine::GameObject* gameObjectToKeepActive);
    void DisableUIExcept(const Engine::Transform* transformToKeepActive);
    // Keeps exactly these objects' buttons, without the cover.
    void DisableUIExcept(const std::vector<const Engine::GameObject*>& gameObjects);
    void ReenabledUI();

    // --- what the scripts take from the level and the popups ------------------------------------
    // The level the EnterLevel trigger was fired for, while it is still the one on the screen;
    // empty for any other trigger, or once that level is gone or replaced.
    Game::View::LevelHandle EnteredLevel() const;
    // Only these tiles take taps (by object name) until Cancel or ReleaseLevel.
    void RestrictTaps(const std::vector<std::string>& tileNames);
    void SetManualHintTiles(std::vector<Game::Model::Tiles::Tile*> tiles);
    void PauseLevelTimer();
    // Blocks the board's taps without the cover, once per view.
    void BlockLevelInput();
    void UnblockLevelInput();
    // Gives the level back what RestrictTaps, SetManualHintTiles, PauseLevelTimer and
    // BlockLevelInput took.
    void ReleaseLevel();
    // The button's clicks reach `clickHandler` until the interceptor is reset or the view
    // cancels; the view owns the interceptor.
    ButtonClickInterceptor& InterceptClick(Engine::Button& button, ButtonClickInterceptor::ClickHandler clickHandler);
    // Kept until Cancel or the tutorial's finish.
    void Keep(Engine::Subscription subscription);
    // The tile of that name among the entered level's remaining tiles; null when there is none.
    Game::Model::Tiles::Tile* FindEnteredTile(const std::string& tileName) const;
    // From now until the tutorial ends, the end of the entered level (won, lost, given up,
    // cleared or replaced) cancels it, so nothing of it waits on a level that will not come back.
    void EndWithEnteredLevel();
    // Waits until `condition` holds; after `timeout` game seconds it cancels the tutorial
    // (logging what it waited for) and ends. The caller checks `tutorial` afterwards.
    Engine::Routine WaitUntilOrCancelCo(std::function<bool()> condition, float timeout, std::string waitingFor);

    // --- the end ----------------------------------------------------------------------------
    // The player has gone through the tutorial: the last step fades, then the overlay is free;
    // the finished flag is stored at once. Each script hides the cover and gives back the UI.
    void Finished();
    // Undoes everything the view holds and frees the overlay; nothing when idle.
    void Cancel(std::string_view reason);

    TutorialsView* tutorialsView() const;

protected:
    void Awake() override;
    void OnDestroy() override;
    // What a script took beyond this base's reach (a popup paused, say) goes back here; Cancel
    // calls it before it frees the overlay.
    virtual void Cancelled() {}

private:
    Engine::Routine FinishedHideCo();
    Engine::Routine CancelWhenLevelGoneCo(Game::View::LevelHandle level, int run);
    void ShowSteps();
    void DropTaken();

    std::vector<Engine::Ref<TutorialStepView>> tutorialStepViews_;
    Shared::View::UIDisabler uIDisabler_;
    double lastStepActivationAt_ = 0;
    // Counts the runs that watch their level, so a watch left from an earlier run stops.
    int levelWatchRun_ = 0;
    std::vector<std::unique_ptr<ButtonClickInterceptor>> interceptors_;
    std::vector<Engine::Subscription> subscriptions_;
    Game::View::LevelHandle restrictedLevel_;
    Game::View::LevelHandle manualHintLevel_;
    Game::View::LevelHandle pausedLevel_;
    Game::View::InputBlock levelInputBlock_;
};

}  // namespace Tavorin::Tessaro::Tutorials::View
