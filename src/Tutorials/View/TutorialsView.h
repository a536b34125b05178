#pragma once
// The tutorial overlay of the scene "Tutorial1": one child per tutorial named like its
// `TutorialName`, carrying that tutorial's script, and the full-screen click cover. It runs at
// most one tutorial view at a time, and the rest of the game asks it whether one runs before it
// acts on its own (the back key, the hint timer, the piggy bank and the offers).
//
// The cover blocks the level's input once while it shows over a level screen; the block is a
// guard, given back when the cover hides, when the level goes or when the tutorial is cancelled,
// so no sequence of cover calls can leave a level blocked or unblock it below zero.
#include <map>

#include "Engine/Scene/Ref.h"
#include "Game/View/InputBlock.h"
#include "Game/View/LevelHandle.h"
#include "Shared/Model/Tutorials/Tutorial.h"
#include "Shared/View/SingletonBaseView.h"

namespace Tavorin::Tessaro::Tutorials::View {

class TutorialView;

class TutorialsView final : public Shared::View::SingletonBaseView<TutorialsView> {
public:
    using Tutorial = Shared::Model::Tutorials::Tutorial;
    using TutorialName = Shared::Model::Tutorials::TutorialName;
    using TutorialTrigger = Shared::Model::Tutorials::TutorialTrigger;

    // Beside the cover, one child per scripted tutorial, named after its `TutorialName`.
    struct Parts {
        static constexpr const char* CLICK_COVER = "ClickCover";
    };
    // A step swallows cover taps for this long after it shows, so a tap meant for the last
    // step does not skip the next one.
    static constexpr float CLICK_COVER_DEBOUNCE = 1.2f;

    // A tutorial view is running.
    bool tutorialActive() const { return currentTutorialView() != nullptr; }
    // The running tutorial view, or null.
    TutorialView* currentTutorialView() const;
    Engine::GameObject* clickCoverChild() const { return clickCover_.Get(); }

    // Starts the tutorial's view; false (and logged) when another runs, when the tutorial has no
    // view, or when the script refuses or throws (a throwing script is cancelled).
    bool StartTutorial(Tutorial& tutorial, TutorialTrigger trigger, Tutorial::Parameters tutorialParameters);
    // The running view reports its end; throws "<view class> not active!" for any other view.
    void Finished(const TutorialView& tutorialView);
    // Shows or hides the cover, blocking the level below once while it shows over one.
    void SetClickCoverActive(bool active);
    bool clickCoverActive() const;
    // Bound to the cover's button: passed on to the running view once its step has shown
    // for longer than the debounce.
    void ClickCoverPressed();
    // A level given up: the running view is cancelled, so nothing of it is left behind.
    void Reset();

    // The view mapped to the tutorial's name as T, or null.
    template <typename T>
    T* GetTutorialView(const Tutorial& tutorial) const {
        return dynamic_cast<T*>(FindView(tutorial.name()));
    }
    TutorialView* FindView(TutorialName name) const;
    const std::map<TutorialName, Engine::Ref<TutorialView>>& tutorialViewsByName() const { return tutorialViewsByName_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    friend class TutorialView;
    // The view gave up (cancelled): it is no longer current.
    void Release(const TutorialView& tutorialView);

    Engine::Ref<Engine::GameObject> clickCover_;
    std::map<TutorialName, Engine::Ref<TutorialView>> tutorialViewsByName_;
    Engine::Ref<TutorialView> currentTutorialView_;
    Game::View::InputBlock coverBlock_;
    // The level the block was taken on: once it is gone, so is the block.
    Game::View::LevelHandle coverBlockLevel_;
    Engine::Subscription coverClick_;
};

}  // namespace Tavorin::Tessaro::Tutorials::View
