// The tutorial overlay in the running game with the sample tutorials: the dispatcher's start a
// frame after the trigger, the cover's level block over a shipped level, the cancel step when
// the level is given up or cleared, random taps while a tutorial runs, and the steps as drawn.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Services/Services.h"
#include "Game/Model/Levels/Level.h"
#include "Game/View/LevelHandle.h"
#include "Game/View/LevelView.h"
#include "Scenes/LevelScreenHarness.h"
#include "Shared/Model/Tutorials/EnterLevelTutorialParameters.h"
#include "Shared/Model/Tutorials/Tutorial.h"
#include "TestSupport/ExpectedErrorLog.h"
#include "Tutorials/Model/TutorialClasses.h"
#include "TestSupport/PictureGolden.h"
#include "Tutorials/View/SampleTutorial.h"
#include "Tutorials/View/TutorialView.h"
#include "Tutorials/View/TutorialsView.h"

namespace Tavorin::Tessaro::Scenes {
namespace {

using Engine::LogLevel;
using Shared::Model::Tutorials::EnterLevelTutorialParameters;
using Shared::Model::Tutorials::Tutorial;
using Shared::Model::Tutorials::TutorialName;
using Shared::Model::Tutorials::TutorialTrigger;
using Tutorials::View::TutorialsView;

// The samples go in before the harness builds the overlay scene.
struct SampleTutorials {
    SampleTutorials() { Tutorials::View::Testing::InstallSampleTutorials(); }
};

class TutorialOverlayScenarioTest : public ::testing::Test {
protected:
    explicit TutorialOverlayScenarioTest(const std::string& language = "English") : harness("Map", 1, {540, 960, 220}, language) {
        Tutorials::Model::RegisterTutorialClasses();
        Tutorial::SetTutorialsEnabled(true);
        harness.RunUntilPlayable();
    }

    TutorialsView* overlay() const { return TutorialsView::instance(); }
    Game::View::LevelView& levelView() const { return *harness.levelView(); }
    int blocks() const { return levelView().inputBlockedCounter(); }
    // Starts the sample over the level as the level screen's trigger would.
    bool StartWelcome() {
        auto* level = harness.level();
        auto parameters = std::make_shared<EnterLevelTutorialParameters>(
            *level, [handle = Game::View::LevelHandle::Of(level)] { return handle.Get(); });
        return overlay()->StartTutorial(Tutorial::FindOrInitializeByName(TutorialName::Welcome), TutorialTrigger::EnterLevel,
                                        parameters);
    }
    bool CountsLine(const std::string& message) const { return harness.log.CountContaining(message) > 0; }

    SampleTutorials samples;
    Testing::LevelScreenHarness harness;
};

TEST_F(TutorialOverlayScenarioTest, theDispatcherStartsTheTutorialOneFrameAfterTheTriggerAndRefusesASecond) {
    TestSupport::ExpectedErrorLog expectedErrors;
    ASSERT_NE(overlay(), nullptr);
    // The map introduction accepts the first map load while level 1 is the current one.
    Tutorial::Trigger(TutorialTrigger::FirstMapLoad, nullptr);
    Tutorial::Trigger(TutorialTrigger::FirstMapLoad, nullptr);
    EXPECT_FALSE(overlay()->tutorialActive());
    harness.app.RunFrames(1);
    EXPECT_TRUE(overlay()->tutorialActive());
    EXPECT_EQ(overlay()->currentTutorialView(), overlay()->FindView(TutorialName::ShowMap));
    EXPECT_EQ(harness.log.CountContaining("TutorialDispatcherView: Dispatching tutorial ShowMap"), 2);
    EXPECT_EQ(harness.log.CountContaining("TutorialDispatcherView: Started tutorial ShowMap"), 1);
    EXPECT_EQ(harness.log.CountContaining("TutorialDispatcherView: Cancelled starting tutorial ShowMap"), 1);
    EXPECT_TRUE(harness.log.Has(LogLevel::Error,
                                "TutorialsView: Cannot start ShowMap tutorial because ShowMap tutorial is still active!"));
    harness.app.RunFrames(120);
    EXPECT_EQ(harness.log.CountContaining("Started tutorial ShowMap"), 1) << "the refused start is not retried";
}

TEST_F(TutorialOverlayScenarioTest, withoutTheOverlayTheStartIsLoggedAndDropped) {
    TestSupport::ExpectedErrorLog expectedErrors;
    Engine::DestroyImmediate(&overlay()->GetGameObject());
    ASSERT_EQ(overlay(), nullptr);
    Tutorial::Trigger(TutorialTrigger::FirstMapLoad, nullptr);
    harness.app.RunFrames(2);
    EXPECT_TRUE(harness.log.Has(LogLevel::Error, "TutorialDispatcherView: Cannot start tutorial ShowMap: the scene Tutorial1 has "
                                                 "no tutorial overlay"));
    harness.app.RunFrames(30);
}

// The level's block follows the cover's state, not the cover calls.
TEST_F(TutorialOverlayScenarioTest, theCoverBlocksTheLevelOnceWhileItShowsAndGivesItBack) {
    const int before = blocks();
    ASSERT_TRUE(StartWelcome());
    EXPECT_EQ(blocks(), before + 1);
    auto* welcome = overlay()->currentTutorialView();
    welcome->SetClickCoverActive(true);
    EXPECT_EQ(blocks(), before + 1) << "a second show blocks no more";
    welcome->SetClickCoverActive(false);
    EXPECT_EQ(blocks(), before);
    welcome->SetClickCoverActive(false);
    EXPECT_EQ(blocks(), before) << "a second hide gives nothing back";
    welcome->SetClickCoverActive(true);
    EXPECT_EQ(blocks(), before + 1);
    welcome->Cancel("the test ends it");
    EXPECT_EQ(blocks(), before);
    EXPECT_FALSE(overlay()->tutorialActive());
}

TEST_F(TutorialOverlayScenarioTest, aLevelClearedUnderTheCoverLeavesNothingBlocked) {
    ASSERT_TRUE(StartWelcome());
    levelView().ClearLevel();
    EXPECT_EQ(blocks(), 0);
    overlay()->currentTutorialView()->SetClickCoverActive(false);  // must not unblock below zero
    EXPECT_EQ(blocks(), 0);
    EXPECT_TRUE(harness.ErrorLines().empty());
}

// Giving the level up resets the overlay, which cancels the running view: the map that comes
// next is not covered, and nothing of the view acts in the next level.
TEST_F(TutorialOverlayScenarioTest, givingTheLevelUpCancelsTheRunningTutorial) {
    ASSERT_TRUE(StartWelcome());
    levelView().GiveUp();
    EXPECT_FALSE(overlay()->tutorialActive());
    EXPECT_FALSE(overlay()->clickCoverActive());
    EXPECT_TRUE(CountsLine("Welcome tutorial cancelled: the level was given up"));
    harness.app.RunFrames(120);
    EXPECT_TRUE(harness.ErrorLines().empty());
}

// A script started for a level reads it only while it is still the one entered.
TEST_F(TutorialOverlayScenarioTest, aLevelEntryStartForALevelThatIsGoneIsRefused) {
    auto* level = harness.level();
    auto parameters = std::make_shared<EnterLevelTutorialParameters>(
        *level, [handle = Game::View::LevelHandle::Of(level)] { return handle.Get(); });
    levelView().ClearLevel();
    EXPECT_FALSE(overlay()->StartTutorial(Tutorial::FindOrInitializeByName(TutorialName::Welcome), TutorialTrigger::EnterLevel,
                                          parameters));
    EXPECT_FALSE(overlay()->tutorialActive());
    EXPECT_TRUE(harness.ErrorLines().empty());
}

// Seeded random taps all over the screen while the sample runs: the board never changes while
// the cover shows, the block counter never goes below 0 and nothing is logged as an error.
TEST_F(TutorialOverlayScenarioTest, randomTapsWhileTheCoverShowsNeverReachTheBoard) {
    auto& random = Engine::Services::SharedRandom();
    random.Seed(7);
    const std::size_t tiles = harness.level()->allTiles().size();
    ASSERT_TRUE(StartWelcome());
    for (int tap = 0; tap < 200 && overlay()->tutorialActive(); ++tap) {
        const bool covered = overlay()->clickCoverActive();
        harness.app.TapScreen({random.Range(0.0f, 540.0f), random.Range(0.0f, 960.0f)});
        harness.app.RunFrames(random.Range(1, 20));
        ASSERT_GE(blocks(), 0);
        if (covered && overlay()->clickCoverActive()) {
            ASSERT_EQ(harness.level()->allTiles().size(), tiles);
            ASSERT_EQ(harness.level()->selectedTile(), nullptr);
        }
    }
    EXPECT_FALSE(overlay()->tutorialActive()) << "the taps walked the sample to its end";
    EXPECT_TRUE(harness.ErrorLines().empty());
    harness.app.RunFrames(30);
    EXPECT_EQ(blocks(), 0);
}

class TutorialPicturesTest : public TutorialOverlayScenarioTest {
protected:
    TutorialPicturesTest() : TutorialOverlayScenarioTest("German") {}
};

TEST_F(TutorialPicturesTest, aStepOverTheLevelDimsItRoundTheTileWithTheBubbleAndTheHand) {
    ASSERT_TRUE(StartWelcome());
    harness.app.AdvanceGameSeconds(1);
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(harness.app, "tutorials/stepOverLevel"));
}

TEST_F(TutorialPicturesTest, aStepOverAPopupDimsThePopupToo) {
    levelView().Pause();
    harness.app.AdvanceGameSeconds(1.5f);
    ASSERT_TRUE(overlay()->StartTutorial(Tutorial::FindOrInitializeByName(TutorialName::ShowMap), TutorialTrigger::OpenPopup,
                                         nullptr));
    harness.app.AdvanceGameSeconds(1);
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(harness.app, "tutorials/stepOverPopup"));
}

}  // namespace
}  // namespace Tavorin::Tessaro::Scenes
