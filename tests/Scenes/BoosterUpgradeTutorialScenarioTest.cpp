// The Moves booster's first upgrade walked through on the map by touches, as a player who has
// collected its cards comes back to the map: refused while a popup is open and tried again on
// the next entry; the cover swallowing taps while a step is prepared; the upgrade applied and
// the tutorial over when the details close, and not started again; another popup opening while
// the script waits for the overview or the details left alone.
#include <gtest/gtest.h>

#include <string>

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/SceneManager.h"
#include "Game/Model/Boosters/Booster.h"
#include "Main/View/BoostersDetailsPopup/BoosterDetailsPopupView.h"
#include "Main/View/BoostersOverviewPopup/BoostersOverviewBoosterView.h"
#include "Main/View/BoostersOverviewPopup/BoostersOverviewPopupView.h"
#include "Main/View/SettingsPopup/SettingsPopupView.h"
#include "Map/Model/MapModel.h"
#include "Map/View/MapBottomPanelView.h"
#include "Scenes/GameFlowHarness.h"
#include "Scenes/MapEntrySteps.h"
#include "Scenes/StartPopupSteps.h"
#include "Scenes/TutorialLevelHarness.h"
#include "Shared/Model/Tutorials/Tutorial.h"
#include "TestSupport/PictureGolden.h"
#include "Tutorials/View/TutorialView.h"
#include "Tutorials/View/TutorialsView.h"

namespace Tavorin::Tessaro::Scenes {
namespace {

using Game::Model::Boosters::Booster;
using Game::Model::Boosters::BoosterName;
using Main::View::BoostersDetailsPopup::BoosterDetailsPopupView;
using Main::View::BoostersOverviewPopup::BoostersOverviewPopupView;
using Main::View::SettingsPopup::SettingsPopupView;
using Shared::Model::Tutorials::Tutorial;
using Shared::Model::Tutorials::TutorialName;
using Tutorials::View::TutorialsView;
using Tutorials::View::TutorialView;

// Past the map levels whose own tutorials would start first.
constexpr int kMapLevel = 30;

class BoosterUpgradeTutorialTest : public ::testing::Test {
protected:
    explicit BoosterUpgradeTutorialTest(Engine::ScreenInfo screen = Testing::kPhone)
        : screen_(screen), game(Testing::GameFlowHarness::ReleaseAppInfo(), {}, screen) {}

    void SetUp() override {
        Tutorial::SetTutorialsEnabled(true);
        // The cards of level 2: the first upgrade is waiting.
        Booster& moves = Moves();
        moves.SetLevelNumber(1);
        moves.SetCards(6);
        moves.SetIsNew(false);
        moves.Save();
        ASSERT_TRUE(moves.upgradeAvailable());
        // Back from the level just won: the map shows it.
        Map::Model::MapModel::instance().SetLastPlayedLevelNumber(kMapLevel);
    }

    static Booster& Moves() { return *Booster::FindByName(BoosterName::Moves); }
    TutorialsView& overlay() const { return *TutorialsView::instance(); }
    TutorialView* script() const { return overlay().FindView(TutorialName::BoosterUpgrade); }
    bool Running() const { return TutorialsView::instance() && overlay().currentTutorialView() == script(); }
    template <typename T>
    T& Popup() const {
        return game.popups()->GetPopupView<T>();
    }
    template <typename T>
    bool IsOpen() const {
        return game.popups()->IsPopupOpen(Popup<T>());
    }
    Engine::GameObject* OverviewButton() const { return Map::View::MapBottomPanelView::instance()->boosterOverviewButtonChild(); }
    Engine::GameObject* MovesCard() const {
        return &Popup<BoostersOverviewPopupView>().GetBoosterOverviewBoosterView(2, 0)->GetGameObject();
    }
    void Tap(const Engine::GameObject* object) {
        ASSERT_NE(object, nullptr);
        game.app.TapWorld(object->GetTransform().Position());
        game.app.RunFrames(2);
    }
    void TapCover() {
        game.app.TapScreen({static_cast<float>(screen_.width) / 2, static_cast<float>(screen_.height) / 2});
        game.app.RunFrames(2);
    }
    bool RunUntilStep(int step) {
        return game.app.RunUntil([&] { return script() && script()->IsStepVisible(step); }, 900);
    }
    // The map entered at kMapLevel with the upgrade waiting; ends once the script runs.
    void EnterMapUntilRunning() {
        ASSERT_NO_FATAL_FAILURE(Testing::EnterMapAt(game, kMapLevel));
        ASSERT_TRUE(game.app.RunUntil([&] { return Running(); }, 120));
    }
    // From the start to step 1 shown, its fade done.
    void UntilFirstStep() {
        ASSERT_NO_FATAL_FAILURE(EnterMapUntilRunning());
        ASSERT_TRUE(RunUntilStep(1));
        game.app.AdvanceGameSeconds(0.5f);
    }
    // From step 1 to step 2 shown on the overview.
    void UntilCardStep() {
        ASSERT_NO_FATAL_FAILURE(UntilFirstStep());
        Tap(OverviewButton());
        ASSERT_TRUE(RunUntilStep(2));
        game.app.AdvanceGameSeconds(0.5f);
    }
    int Ignored() const { return game.log.CountContaining("ignore click cover in step "); }

    Engine::ScreenInfo screen_;
    Testing::GameFlowHarness game;
};

TEST_F(BoosterUpgradeTutorialTest, walksThroughTheRealPopupsToTheUpgradeAndEndsForGoodWhenTheDetailsClose) {
    ASSERT_NO_FATAL_FAILURE(EnterMapUntilRunning());
    TutorialView& view = *script();
    ASSERT_EQ(view.stepCount(), 5);
    EXPECT_TRUE(overlay().clickCoverActive());
    EXPECT_FALSE(view.IsStepVisible(1));
    // The first 1.2 s: the cover takes the tap meant for the boosters button.
    game.app.AdvanceGameSeconds(0.5f);
    Tap(OverviewButton());
    EXPECT_FALSE(game.popups()->hasOpenPopups());

    ASSERT_TRUE(RunUntilStep(1));
    EXPECT_FALSE(overlay().clickCoverActive());
    game.app.AdvanceGameSeconds(0.5f);
    Testing::ExpectStepLaidOut(view, 1, Testing::kPhone);
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(game.app, "tutorials/boosterUpgradeFirstStep"));
    // Only the boosters button takes taps.
    Tap(Engine::SceneManager::FindObject(Testing::GameFlowHarness::MAP_PLAY_PATH));
    EXPECT_FALSE(game.popups()->hasOpenPopups());
    game.app.AdvanceGameSeconds(0.8f);

    Tap(OverviewButton());
    ASSERT_TRUE(game.app.RunUntil([&] { return IsOpen<BoostersOverviewPopupView>(); }, 120));
    // While the overview opens, the cover takes the taps on the card and elsewhere.
    game.app.AdvanceGameSeconds(0.3f);
    const int ignoredBefore = Ignored();
    Tap(MovesCard());
    TapCover();
    EXPECT_FALSE(IsOpen<BoosterDetailsPopupView>());
    EXPECT_EQ(Ignored(), ignoredBefore + 2);
    EXPECT_EQ(game.log.CountContaining("ignore click cover in step 1"), Ignored()) << "the step still counts as 1";

    ASSERT_TRUE(RunUntilStep(2));
    EXPECT_FALSE(overlay().clickCoverActive());
    game.app.AdvanceGameSeconds(1.0f);
    Testing::ExpectStepLaidOut(view, 2, Testing::kPhone);
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(game.app, "tutorials/boosterUpgradeCardStep"));
    Tap(MovesCard());
    ASSERT_TRUE(game.app.RunUntil([&] { return IsOpen<BoosterDetailsPopupView>(); }, 120));
    auto& details = Popup<BoosterDetailsPopupView>();
    EXPECT_EQ(details.booster, &Moves());
    game.app.AdvanceGameSeconds(0.3f);
    TapCover();
    EXPECT_EQ(game.log.CountContaining("ignore click cover in step 2"), 1);
    EXPECT_FALSE(view.IsStepVisible(3)) << "the upgrade step waits 1.2 s after the details began to open";

    ASSERT_TRUE(RunUntilStep(3));
    game.app.AdvanceGameSeconds(0.5f);
    Testing::ExpectStepLaidOut(view, 3, Testing::kPhone);
    EXPECT_EQ(Moves().levelNumber(), 1);
    Tap(details.upgradeButtonChild());
    ASSERT_TRUE(RunUntilStep(4));
    EXPECT_EQ(Moves().levelNumber(), 2) << "upgraded 1.9 s into the animation, before the explanation";
    EXPECT_TRUE(overlay().clickCoverActive());
    // A tap right after the step shows is dropped by the cover's debounce.
    TapCover();
    EXPECT_TRUE(view.IsStepVisible(4));
    game.app.AdvanceGameSeconds(1.3f);
    Testing::ExpectStepLaidOut(view, 4, Testing::kPhone);
    TapCover();
    ASSERT_TRUE(RunUntilStep(5));
    EXPECT_FALSE(overlay().clickCoverActive());
    game.app.AdvanceGameSeconds(0.5f);
    Testing::ExpectStepLaidOut(view, 5, Testing::kPhone);
    EXPECT_EQ(game.log.CountContaining("disabled all except "), 1);
    EXPECT_EQ(Ignored(), ignoredBefore + 3) << "the taps at step 4 moved on or were dropped, none logged";

    Tap(details.closeButtonChild());
    ASSERT_TRUE(game.app.RunUntil([&] { return !overlay().tutorialActive(); }, 120));
    EXPECT_TRUE(Tutorial::FindOrInitializeByName(TutorialName::BoosterUpgrade).finished());
    ASSERT_TRUE(game.app.RunUntil([&] { return !IsOpen<BoosterDetailsPopupView>() && !details.isClosing(); }, 300));
    EXPECT_EQ(Moves().levelNumber(), 2);
    EXPECT_TRUE(game.ErrorLines().empty());

    // Upgraded once: the next map entry does not start it again.
    game.popups()->CloseAllPopups();
    ASSERT_TRUE(game.RunUntilMapTakesTaps());
    ASSERT_NO_FATAL_FAILURE(Testing::ReturnToMap(game));
    game.app.RunFrames(10);
    EXPECT_FALSE(overlay().tutorialActive());
    EXPECT_EQ(game.log.CountContaining("Dispatching tutorial BoosterUpgrade"), 1);
    EXPECT_TRUE(game.ErrorLines().empty());
}

TEST_F(BoosterUpgradeTutorialTest, aPopupOpenWhenItWouldStartMakesItWaitForTheNextMapEntry) {
    bool opened = false;
    const Engine::Subscription triggered = Tutorial::OnTriggered().Subscribe(
        [&](Tutorial& tutorial, Shared::Model::Tutorials::TutorialTrigger, const Tutorial::Parameters&) {
            if (tutorial.name() != TutorialName::BoosterUpgrade || opened) return;
            opened = true;
            game.mainView()->OpenSettingsPopup();
        });
    auto& map = Map::Model::MapModel::instance();
    map.SetCurrentLevelNumberUncapped(kMapLevel);
    map.SetPreviousLevelNumberUncapped(kMapLevel);
    map.Save();
    ASSERT_TRUE(Testing::TapStartPlay(game.app));
    ASSERT_TRUE(game.app.RunUntil([&] { return game.log.CountContaining("Cancelled starting tutorial BoosterUpgrade") > 0; }, 1200));
    EXPECT_TRUE(opened);
    EXPECT_TRUE(IsOpen<SettingsPopupView>());
    EXPECT_FALSE(overlay().tutorialActive());
    EXPECT_FALSE(overlay().clickCoverActive()) << "nothing of it is left over the popup";

    game.popups()->CloseAllPopups();
    ASSERT_TRUE(game.RunUntilMapTakesTaps());
    ASSERT_NO_FATAL_FAILURE(Testing::ReenterMap(game));
    ASSERT_TRUE(game.app.RunUntil([&] { return Running(); }, 1200)) << "tried again on the next entry";
    EXPECT_TRUE(RunUntilStep(1));
    EXPECT_TRUE(game.ErrorLines().empty());
}

// Another popup opening while the script waits for the overview (step 1) or the details
// (step 2), here the settings, is not taken for the one it waits for: the next step comes with
// the right popup.
struct StrayPopupCase {
    const char* name;
    int step;
};

class BoosterUpgradeStrayPopupTest : public BoosterUpgradeTutorialTest,
                                     public ::testing::WithParamInterface<StrayPopupCase> {};

TEST_P(BoosterUpgradeStrayPopupTest, anotherPopupOpeningBeforeTheAwaitedOneIsLeftAlone) {
    const StrayPopupCase& c = GetParam();
    if (c.step == 1) {
        ASSERT_NO_FATAL_FAILURE(UntilFirstStep());
        Tap(OverviewButton());
    } else {
        ASSERT_NO_FATAL_FAILURE(UntilCardStep());
        Tap(MovesCard());
    }
    // Opened while the step fades, so it opens before the popup the press asked for.
    game.mainView()->OpenSettingsPopup();
    ASSERT_TRUE(RunUntilStep(c.step + 1));
    EXPECT_EQ(script()->currentStepNumber, c.step + 1);
    EXPECT_EQ(game.log.CountContaining("SettingsPopup opened at step " + std::to_string(c.step)), 1);
    if (c.step == 1) {
        EXPECT_TRUE(IsOpen<BoostersOverviewPopupView>());
    } else {
        EXPECT_TRUE(IsOpen<BoosterDetailsPopupView>());
        EXPECT_EQ(script()->currentStepNumber, 3);
    }
    EXPECT_TRUE(Running());
    EXPECT_TRUE(game.ErrorLines().empty());
}

INSTANTIATE_TEST_SUITE_P(Steps, BoosterUpgradeStrayPopupTest,
                         ::testing::Values(StrayPopupCase{"beforeTheOverview", 1}, StrayPopupCase{"beforeTheDetails", 2}),
                         [](const ::testing::TestParamInfo<StrayPopupCase>& info) { return std::string(info.param.name); });

// Every step's bubble inside the safe area and clear of the control it frames, on the test
// phone and on a tall phone with a notch and a gesture bar.
struct LayoutCase {
    const char* name;
    Engine::ScreenInfo screen;
};

class BoosterUpgradeLayoutTest : public BoosterUpgradeTutorialTest, public ::testing::WithParamInterface<LayoutCase> {
protected:
    BoosterUpgradeLayoutTest() : BoosterUpgradeTutorialTest(GetParam().screen) {}
};

TEST_P(BoosterUpgradeLayoutTest, everyStepsBubbleStaysInsideTheSafeAreaAndOffWhatItFrames) {
    ASSERT_NO_FATAL_FAILURE(UntilFirstStep());
    TutorialView& view = *script();
    Testing::ExpectStepLaidOut(view, 1, screen_);
    Tap(OverviewButton());
    ASSERT_TRUE(RunUntilStep(2));
    game.app.AdvanceGameSeconds(0.5f);
    Testing::ExpectStepLaidOut(view, 2, screen_);
    Tap(MovesCard());
    ASSERT_TRUE(RunUntilStep(3));
    game.app.AdvanceGameSeconds(0.5f);
    Testing::ExpectStepLaidOut(view, 3, screen_);
    Tap(Popup<BoosterDetailsPopupView>().upgradeButtonChild());
    ASSERT_TRUE(RunUntilStep(4));
    game.app.AdvanceGameSeconds(1.3f);
    Testing::ExpectStepLaidOut(view, 4, screen_);
    TapCover();
    ASSERT_TRUE(RunUntilStep(5));
    game.app.AdvanceGameSeconds(0.5f);
    Testing::ExpectStepLaidOut(view, 5, screen_);
    EXPECT_TRUE(game.ErrorLines().empty());
}

INSTANTIATE_TEST_SUITE_P(Screens, BoosterUpgradeLayoutTest,
                         ::testing::Values(LayoutCase{"phone", Testing::kPhone}, LayoutCase{"tallPhone", Testing::kTallPhone9x20}),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Tavorin::Tessaro::Scenes
