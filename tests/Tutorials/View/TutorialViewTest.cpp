// The tutorial framework on the overlay built from the sample steps, without the rest of the
// game: which step shows and how it fades, hiding and the next step, the cover's debounce,
// disabling the UI, the overlay's refusals, the stored flag and tracking, and the cancel step.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "Engine/Headless/TestApp.h"
#include "Engine/Rendering/Image.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Time/Time.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/EventSystem.h"
#include "Scenes/Tutorials/TutorialScene.h"
#include "Shared/Model/CapturedLog.h"
#include "Shared/Model/Trackings/MockTracking.h"
#include "Shared/Model/Trackings/Tracking.h"
#include "Shared/Model/Tutorials/Tutorial.h"
#include "TestSupport/ExpectedErrorLog.h"
#include "Tutorials/Model/TutorialClasses.h"
#include "Shared/Model/TypeFactory.h"
#include "Shared/View/UIDisabler.h"
#include "Tutorials/View/SampleTutorial.h"
#include "Tutorials/View/TutorialStepView.h"
#include "Tutorials/View/TutorialView.h"
#include "Tutorials/View/TutorialsView.h"

namespace Tavorin::Tessaro::Tutorials::View {
namespace {

using Engine::GameObject;
using Engine::LogLevel;
using Shared::Model::Tutorials::Tutorial;
using Shared::Model::Tutorials::TutorialName;
using Shared::Model::Tutorials::TutorialTrigger;

// A script whose start throws half way, after it has shown the cover and taken the UI.
class ThrowingTutorialView final : public TutorialView {
public:
    // Takes the cover, the UI and a visible step before it throws, so the overlay has all three to
    // undo. Throwing any earlier would leave the cancel test with less to check.
    bool StartTutorial() override {
        SetClickCoverActive(true);
        DisableUI();
        ActivateCurrentStep();
        throw std::runtime_error("a part is missing");
    }
};

class TutorialViewTest : public ::testing::Test {
protected:
    // The scripts are registered before the scene is built, and the overlay is looked up only
    // after one frame has run. FreeTiles, which gets the throwing script here, is one of the three
    // views that the first test counts.
    TutorialViewTest() {
        Tutorials::Model::RegisterTutorialClasses();
        Testing::InstallSampleTutorials();
        TutorialScripts::Register<ThrowingTutorialView>(TutorialName::FreeTiles);
        GameObject& events = GameObject::Create("EventSystem");
        events.AddComponent<Engine::EventSystem>();
        events.AddComponent<Engine::StandaloneInputModule>();
        Scenes::TutorialScene::Build(app.TestScene());
        app.RunFrames(1);
        overlay = TutorialsView::instance();
        // Without an overlay both pointers stay null, so the first test reports that through its
        // ASSERTs instead of the constructor dereferencing null.
        welcome = overlay ? overlay->FindView(TutorialName::Welcome) : nullptr;
    }

    // Starts through the overlay, as a popup-triggered tutorial with a null last argument, and
    // returns whether the overlay accepted it. Tests that later ask for finished() look the
    // tutorial up by the same name.
    bool Start(TutorialName name) {
        return overlay->StartTutorial(Tutorial::FindOrInitializeByName(name), TutorialTrigger::OpenPopup, nullptr);
    }
    // Steps are numbered from 1 but the result is indexed from 0: {false, true, false} means that
    // step 2 alone shows.
    std::vector<bool> StepsShown() const {
        std::vector<bool> shown;
        for (int n = 1; n <= welcome->stepCount(); ++n) shown.push_back(welcome->IsStepVisible(n));
        return shown;
    }
    // The pointing hand fades with its step; the bubble and the hole do not.
    float PointerAlpha(int step) const {
        return welcome->stepView(step)
            ->GetGameObject()
            .Find(TutorialStepView::Parts::POINTER)
            ->GetComponent<Engine::Image>()
            ->color.a;
    }
    // Clicks the button component itself and sends no pointer event. A UI block still counts,
    // because Click() on a blocked button does not reach its subscribers, as the DisableUIExcept
    // test shows.
    void PressCover() { overlay->clickCoverChild()->GetComponent<Engine::Button>()->Click(); }

    // Declared before the log, so the app exists first and is destroyed last. Both are ready when
    // the constructor body builds the scene, which lets the first test look for errors logged
    // during the build.
    Engine::Headless::TestApp app;
    Shared::Model::CapturedLog log;
    TutorialsView* overlay = nullptr;
    TutorialView* welcome = nullptr;
};

TEST_F(TutorialViewTest, theOverlayMapsTheScriptedTutorialsAndShowsNothingAtFirst) {
    ASSERT_NE(overlay, nullptr);
    ASSERT_NE(welcome, nullptr);
    // This 3 counts the scripted tutorials and the next one the steps of Welcome; they are equal
    // by chance and change separately.
    EXPECT_EQ(overlay->tutorialViewsByName().size(), 3u);
    EXPECT_EQ(welcome->stepCount(), 3);
    EXPECT_EQ(StepsShown(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(overlay->clickCoverActive());
    EXPECT_FALSE(overlay->tutorialActive());
    // The builder placed every part the overlay, the steps and their layout look for.
    EXPECT_EQ(log.CountContaining("missing part"), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(TutorialViewTest, stepTwoOfThreeShowsAloneFadingInAndFadesInAgainWhenShownAgain) {
    // The step is set and shown directly on the view, with no tutorial started, so neither the
    // cover nor its debounce plays a part.
    welcome->currentStepNumber = 2;
    welcome->ActivateCurrentStep();
    EXPECT_EQ(StepsShown(), (std::vector<bool>{false, true, false}));
    // Half the alpha after 0.2 s means a fade of about 0.4 s. One frame of 1/60 s moves it by
    // about 0.042, which the tolerance of 0.06 allows for. After 0.5 s in all the fade is over and
    // the alpha stays at 1.
    app.AdvanceGameSeconds(0.2f);
    EXPECT_NEAR(PointerAlpha(2), 0.5f, 0.06f);
    app.AdvanceGameSeconds(0.3f);
    EXPECT_FLOAT_EQ(PointerAlpha(2), 1);

    // Showing a step that already shows starts its fade from the beginning: one frame later the
    // alpha is near 0.04, not 1.
    welcome->ActivateCurrentStep();
    app.RunFrames(1);
    EXPECT_LT(PointerAlpha(2), 0.1f);
    EXPECT_EQ(StepsShown(), (std::vector<bool>{false, true, false}));
}

TEST_F(TutorialViewTest, aHideWithNothingVisibleEndsAtOnceAndTheNextStepShowsWithoutTheFadeOut) {
    welcome->currentStepNumber = 1;
    welcome->HideCurrentStep();
    // With no fade to wait for, the routine runs to its end inside StartRoutine, so step 2 is
    // checked without running a frame.
    welcome->StartRoutine(welcome->ActivateNextStepCo());
    EXPECT_EQ(welcome->currentStepNumber, 2);
    EXPECT_EQ(StepsShown(), (std::vector<bool>{false, true, false}));

    // With step 2 visible the next one waits for its fade.
    welcome->StartRoutine(welcome->ActivateNextStepCo());
    // At 0.3 s the fade-out is still under way, and both the number and the visible step stay at
    // 2. They change only once it is over, which the further 0.15 s makes sure of.
    app.AdvanceGameSeconds(0.3f);
    EXPECT_EQ(welcome->currentStepNumber, 2);
    EXPECT_TRUE(welcome->IsStepVisible(2));
    app.AdvanceGameSeconds(0.15f);
    EXPECT_EQ(StepsShown(), (std::vector<bool>{false, false, true}));
}

TEST_F(TutorialViewTest, aCoverTapAtTheDebounceIsIgnoredAndTheNextFramesIsPassedOn) {
    ASSERT_TRUE(Start(TutorialName::Welcome));
    EXPECT_TRUE(overlay->clickCoverActive());
    // The debounce counts from the moment the step showed, not from the start of the test, so that
    // moment is kept for the check below.
    const double shownAt = welcome->lastStepActivationAt();
    // 72 frames of 1/60 s: the tap lands on 1.2 s after the step showed.
    app.RunFrames(72);
    // Checks the premise of the test: 72 / 60 = 1.2 s, with a little room for the rounding of
    // summed frame times. A tap exactly on the limit still counts as too early.
    EXPECT_NEAR(Engine::Time::GameTime() - shownAt, TutorialsView::CLICK_COVER_DEBOUNCE, 1e-5);
    PressCover();
    // Longer than a fade-out, so a tap that had been accepted would have changed the step number
    // by now.
    app.AdvanceGameSeconds(0.5f);
    EXPECT_EQ(welcome->currentStepNumber, 1) << "a tap at 1.2 s is ignored";

    PressCover();  // now well past the debounce
    // The number moves on after the old step's fade of about 0.4 s, so step 2 has been showing for
    // only about 0.05 s when the next tap comes.
    app.AdvanceGameSeconds(0.45f);
    EXPECT_EQ(welcome->currentStepNumber, 2);
    EXPECT_EQ(StepsShown(), (std::vector<bool>{false, true, false}));
    PressCover();  // within the new step's debounce
    app.AdvanceGameSeconds(0.5f);
    EXPECT_EQ(welcome->currentStepNumber, 2);
}

// Kept controls stay usable; a second call gives back what the first took and it no longer keeps.
TEST_F(TutorialViewTest, aSecondDisableUIExceptGivesBackWhatTheFirstTookAndKeepsOnlyItsOwn) {
    GameObject& a = GameObject::Create("A");
    GameObject& b = GameObject::Create("B");
    auto& buttonA = a.AddComponent<Engine::Button>();
    auto& buttonB = b.AddComponent<Engine::Button>();
    int clicksA = 0, clicksB = 0;
    auto subA = buttonA.OnClick().Subscribe([&] { ++clicksA; });
    auto subB = buttonB.OnClick().Subscribe([&] { ++clicksB; });
    auto& cover = *overlay->clickCoverChild()->GetComponent<Engine::Button>();
    overlay->SetClickCoverActive(true);  // only controls that show are taken

    // Given a single object, the call keeps the cover usable as well; the vector form further down
    // keeps only what it lists.
    welcome->DisableUIExcept(&a);
    buttonA.Click();
    buttonB.Click();
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(clicksB, 0);
    EXPECT_EQ(Shared::View::UIDisabler::BlockCount(cover), 0) << "the cover stays usable";

    // The roles swap: b, blocked by the first call, responds again, while a is now blocked and its
    // count stays at 1.
    welcome->DisableUIExcept(&b);
    buttonA.Click();
    buttonB.Click();
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(clicksB, 1);

    welcome->DisableUIExcept(std::vector<const GameObject*>{&a});  // without the cover
    EXPECT_EQ(Shared::View::UIDisabler::BlockCount(cover), 1);
    // One call is enough after three DisableUIExcept calls. b was blocked by the first, given back
    // by the second and blocked again by the third, yet both buttons and the cover are free after
    // this.
    welcome->ReenabledUI();
    buttonA.Click();
    buttonB.Click();
    EXPECT_EQ(clicksA, 2);
    EXPECT_EQ(clicksB, 2);
    EXPECT_EQ(Shared::View::UIDisabler::BlockCount(cover), 0);
}

// With no level screen the cover only shows and hides.
TEST_F(TutorialViewTest, theWholeSampleByTapsEndsIdleWithTheCoverGoneAndTheFlagStored) {
    TestSupport::ExpectedErrorLog expectedErrors;  // a second start while one runs is refused with an error
    ASSERT_TRUE(Start(TutorialName::Welcome));
    EXPECT_FALSE(Start(TutorialName::ShowMap));
    EXPECT_TRUE(log.Has(LogLevel::Error, "TutorialsView: Cannot start ShowMap tutorial because Welcome tutorial is still active!"));
    for (int step = 1; step <= 3; ++step) {
        // About 0.4 s of fade plus 1.2 s of debounce makes 1.6 s, which leaves 0.1 s to spare. A
        // shorter wait would have the tap ignored and the loop would end on an earlier step.
        app.AdvanceGameSeconds(1.7f);  // the fade of the last step and the debounce of this one
        PressCover();
    }
    EXPECT_FALSE(overlay->clickCoverActive()) << "the last tap gives everything back at once";
    EXPECT_TRUE(overlay->tutorialActive()) << "until the last step has faded";
    // The overlay counts as busy until the last fade ends, so another start is refused even though
    // the cover is already gone.
    EXPECT_FALSE(Start(TutorialName::ShowMap));
    app.AdvanceGameSeconds(0.45f);
    EXPECT_FALSE(overlay->tutorialActive());
    EXPECT_EQ(StepsShown(), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(Tutorial::FindOrInitializeByName(TutorialName::Welcome).finished());
    // The view lets go of its tutorial when it finishes, and this null is what makes the second
    // Finished() below only warn.
    EXPECT_EQ(welcome->tutorial, nullptr);
    // Finishing again without a tutorial only warns.
    welcome->Finished();
    EXPECT_TRUE(log.Has(LogLevel::Warning, "TutorialView: Welcome: tutorial == null. Already finished?"));
}

TEST_F(TutorialViewTest, theContinueButtonInTheLastStepsBubbleFinishesTheTutorial) {
    ASSERT_TRUE(Start(TutorialName::Welcome));
    for (int step = 1; step <= 2; ++step) {
        app.AdvanceGameSeconds(1.7f);
        PressCover();
    }
    // Lets step 2 fade out so that step 3 is current; the number would still be 2 right after the
    // tap.
    app.AdvanceGameSeconds(0.5f);
    ASSERT_EQ(welcome->currentStepNumber, 3);
    using Parts = TutorialStepView::Parts;
    // The button sits inside the speech bubble, so it is found by a path of two names joined with
    // a slash.
    auto* continueButton =
        welcome->stepView(3)->GetGameObject().Find(std::string(Parts::SPEECH_BUBBLE) + "/" + Parts::CONTINUE);
    ASSERT_NE(continueButton, nullptr);
    auto* button = continueButton->GetComponent<Engine::Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(Shared::View::UIDisabler::BlockCount(*button), 0) << "the step keeps its own button usable";
    // Step 3 has been showing for only about 0.1 s, far less than the 1.2 s debounce. The debounce
    // holds back taps on the cover, not this button.
    button->Click();
    EXPECT_FALSE(overlay->clickCoverActive());
    app.AdvanceGameSeconds(0.45f);
    EXPECT_FALSE(overlay->tutorialActive());
    EXPECT_TRUE(Tutorial::FindOrInitializeByName(TutorialName::Welcome).finished());
}

TEST_F(TutorialViewTest, theOverlayRefusesWhatItCannotRunAndStaysIdle) {
    TestSupport::ExpectedErrorLog expectedErrors;
    // A tutorial without a view.
    EXPECT_FALSE(Start(TutorialName::GoalMoves));
    EXPECT_TRUE(log.Has(LogLevel::Error, "TutorialsView: Cannot start tutorial GoalMoves: View doesn't exist"));
    // A level-entry start whose level is not there: the script refuses and shows nothing.
    EXPECT_FALSE(overlay->StartTutorial(Tutorial::FindOrInitializeByName(TutorialName::Welcome), TutorialTrigger::EnterLevel,
                                        nullptr));
    EXPECT_FALSE(overlay->tutorialActive());
    EXPECT_FALSE(overlay->clickCoverActive());
    EXPECT_EQ(StepsShown(), (std::vector<bool>{false, false, false}));
    // Finishing a view that is not current, and resetting while idle.
    try {
        // Must throw std::logic_error. ADD_FAILURE records a missing throw, and the checks after
        // the try block still run.
        overlay->Finished(*welcome);
        ADD_FAILURE() << "finished while idle";
    } catch (const std::logic_error& e) {
        // The text holds the view's class name with its namespaces, so renaming either one changes
        // the message expected here.
        EXPECT_STREQ(e.what(), "Tavorin::Tessaro::Tutorials::View::StepThroughTutorialView not active!");
    }
    // Resetting with no tutorial running must neither throw nor make the overlay active.
    overlay->Reset();
    EXPECT_FALSE(overlay->tutorialActive());
}

TEST_F(TutorialViewTest, aScriptWhoseStartThrowsIsCancelledAndTheNextTutorialStarts) {
    TestSupport::ExpectedErrorLog expectedErrors;
    // A control outside the overlay that shows when the script calls DisableUI(). Its block count
    // of 0 below proves that the cancel gave the UI back.
    GameObject& play = GameObject::Create("Play");
    auto& button = play.AddComponent<Engine::Button>();
    EXPECT_FALSE(Start(TutorialName::FreeTiles));
    EXPECT_TRUE(log.Has(LogLevel::Error, "TutorialsView: FreeTiles tutorial failed to start: a part is missing"));
    EXPECT_FALSE(overlay->tutorialActive());
    EXPECT_FALSE(overlay->clickCoverActive());
    EXPECT_EQ(Shared::View::UIDisabler::BlockCount(button), 0);
    // No frame has run since the throw, so the step was hidden at once and not by a fade.
    EXPECT_FALSE(overlay->FindView(TutorialName::FreeTiles)->IsStepVisible(1));
    EXPECT_TRUE(Start(TutorialName::Welcome));
}

TEST_F(TutorialViewTest, theCancelStepGivesBackEverythingTheViewHolds) {
    GameObject& play = GameObject::Create("Play");
    auto& button = play.AddComponent<Engine::Button>();
    int own = 0, intercepted = 0, heard = 0;
    auto clicks = button.OnClick().Subscribe([&] { ++own; });
    ASSERT_TRUE(Start(TutorialName::Welcome));
    // While the interceptor is in place a click goes to it and not to the button's own subscriber,
    // so own is still 0 after the first click.
    welcome->InterceptClick(button, [&](ButtonClickInterceptor&) { ++intercepted; });
    Engine::Event<> somethingHappened;
    welcome->Keep(somethingHappened.Subscribe([&] { ++heard; }));
    // Keeps the play button usable; if it were blocked, the click below would not reach the
    // interceptor.
    welcome->DisableUIExcept(&play);
    // A wait that never ends in time cancels the tutorial.
    welcome->StartRoutine(welcome->WaitUntilOrCancelCo([] { return false; }, 2, "the play button"));
    button.Click();
    EXPECT_EQ(intercepted, 1);
    // Passes the 2 s limit by only 0.1 s, less than a fade-out takes. The hidden steps below
    // therefore show that a cancel does not wait for the fade.
    app.AdvanceGameSeconds(2.1f);

    EXPECT_TRUE(log.Has(LogLevel::Warning, "TutorialView: Welcome tutorial cancelled: waited 2 s for the play button"));
    EXPECT_FALSE(overlay->tutorialActive());
    EXPECT_FALSE(overlay->clickCoverActive());
    EXPECT_EQ(welcome->tutorial, nullptr);
    EXPECT_EQ(StepsShown(), (std::vector<bool>{false, false, false}));
    // After the cancel the same click reaches the button's own subscriber, so own becomes 1 and
    // intercepted stays at 1. The event invoked next finds the kept subscription gone.
    button.Click();
    somethingHappened.Invoke();
    EXPECT_EQ(own, 1);
    EXPECT_EQ(intercepted, 1);
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(Shared::View::UIDisabler::BlockCount(*overlay->clickCoverChild()->GetComponent<Engine::Button>()), 0);
    EXPECT_TRUE(Start(TutorialName::Welcome)) << "the overlay is free again";
}

class TutorialTrackingTest : public TutorialViewTest {
protected:
    // Members are initialised before this body runs, so the mock's factory is already registered
    // when Initialize() creates the trackings. With the order reversed, tracker would stay null.
    TutorialTrackingTest() { Shared::Model::Trackings::Tracking::instance().Initialize(); }

    ::testing::StrictMock<Shared::Model::Trackings::MockTracking>* tracker = nullptr;
    Shared::Model::ScopedTypeRegistration<Shared::Model::Trackings::ITracking> registration{
        Shared::Model::Trackings::Tracking::trackingTypeNames[0], [this] {
            auto t = std::make_unique<::testing::StrictMock<Shared::Model::Trackings::MockTracking>>();
            // Ownership leaves with the returned pointer, so the fixture keeps only a raw one for
            // setting expectations.
            tracker = t.get();
            return t;
        }};
};

TEST_F(TutorialTrackingTest, eachStepIsTrackedOnTheFirstRunOnlyAndTheFinishOnce) {
    ASSERT_NE(tracker, nullptr);
    {
        ::testing::InSequence order;
        // Inside the sequence the reports must come as steps 1, 2 and 3 and then the finish, each
        // exactly once.
        for (int step = 1; step <= 3; ++step) EXPECT_CALL(*tracker, TrackTutorialStep("Welcome", step));
        EXPECT_CALL(*tracker, TrackTutorialFinished("Welcome"));
    }
    const auto playThrough = [this] {
        // An ASSERT in a lambda leaves only the lambda, so the test body goes on after a failed
        // run.
        ASSERT_TRUE(Start(TutorialName::Welcome));
        for (int step = 1; step <= 3; ++step) {
            app.AdvanceGameSeconds(1.7f);  // the fade of the last step and the debounce of this one
            PressCover();
        }
        app.AdvanceGameSeconds(0.5f);
        ASSERT_FALSE(overlay->tutorialActive());
    };
    // The expectations are verified and cleared after this run, so the reports of the first run
    // cannot be confused with any from the second.
    playThrough();
    ::testing::Mock::VerifyAndClearExpectations(tracker);
    // The finished flag stored by the first run does not stop a new start; it only goes
    // unreported.
    playThrough();  // a replay: the strict mock fails on any report
}

}  // namespace
}  // namespace Tavorin::Tessaro::Tutorials::View
