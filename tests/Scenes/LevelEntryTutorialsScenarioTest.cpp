// The game's own tutorials on the real level screens, played by touches on a fresh store with
// tutorials switched on: each level-entry tutorial step by step over the frozen board, the
// "Continue" of the viral spawn tiles, the first level's two guided pairs, their ends with
// the level, the steps' layout on two screens, and the first steps as drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/RectTransform.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Levels/LevelEvents.h"
#include "Game/Model/Tiles/StandardTile.h"
#include "Game/View/LevelView.h"
#include "Main/View/TutorialDispatcherView.h"
#include "Map/Model/MapModel.h"
#include "Scenes/GameFlowHarness.h"
#include "Scenes/LevelScreenHarness.h"
#include "Scenes/TutorialLevelHarness.h"
#include "Shared/Model/Tutorials/Tutorial.h"
#include "TestSupport/CaseNames.h"
#include "TestSupport/ExpectedErrorLog.h"
#include "TestSupport/PictureGolden.h"
#include "Tutorials/View/TutorialHoleView.h"
#include "Tutorials/View/TutorialStepView.h"
#include "Tutorials/View/TutorialView.h"
#include "Tutorials/View/TutorialsView.h"
#include "Tutorials/View/WelcomeTutorialView.h"

namespace Tavorin::Tessaro::Scenes {
namespace {

using Engine::Vector2;
using Game::Model::Levels::Level;
using Game::Model::Tiles::Tile;
using Shared::Model::Tutorials::Tutorial;
using Shared::Model::Tutorials::TutorialName;
using Tutorials::View::TutorialsView;
using Tutorials::View::TutorialView;
using Tutorials::View::WelcomeTutorialView;
using Testing::kPhone;
using Testing::kTallPhone;
using Testing::TutorialLevel;

// --- the level-entry tutorials --------------------------------------------------------------

struct EntryCase {
    const char* name;
    TutorialName tutorial;
    int level;
    int steps;
};

class LevelEntryTutorialTest : public ::testing::TestWithParam<EntryCase> {};

// Each step waits for one tap on the cover after its 1.2 s; a tap before does nothing. After
// the last the cover, the buttons and the board are the player's again, the tutorial is
// stored as finished, and a timed level's clock runs on from where it stood.
TEST_P(LevelEntryTutorialTest, eachStepTakesOneTapAfterItsDebounceAndThenTheBoardIsThePlayers) {
    const EntryCase& c = GetParam();
    TutorialLevel entered(c.level);
    ASSERT_TRUE(entered.RunUntilStarted());
    TutorialView* view = entered.running();
    ASSERT_EQ(view, entered.overlay()->FindView(c.tutorial));
    ASSERT_EQ(view->stepCount(), c.steps);
    EXPECT_TRUE(entered.overlay()->clickCoverActive());
    EXPECT_TRUE(entered.levelView().inputBlocked());
    const bool timed = entered.level().totalSeconds > 0;
    const int secondsAtStart = entered.level().remainingSeconds();

    for (int step = 1; step <= c.steps; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        ASSERT_EQ(view->currentStepNumber, step);
        EXPECT_TRUE(view->IsStepVisible(step));
        entered.Wait(0.6f);
        entered.TapCover();  // inside the debounce
        entered.Wait(0.3f);
        EXPECT_EQ(view->currentStepNumber, step);
        entered.Wait(0.5f);
        entered.TapCover();
        entered.Wait(TutorialView::STEP_FADE_DURATION + 0.1f);
    }
    EXPECT_FALSE(entered.overlay()->tutorialActive());
    EXPECT_FALSE(entered.overlay()->clickCoverActive());
    EXPECT_TRUE(Tutorial::FindOrInitializeByName(c.tutorial).finished());
    if (timed) {
        EXPECT_NEAR(entered.level().remainingSeconds(), secondsAtStart, 1) << "no second went by behind the steps";
    }

    ASSERT_TRUE(entered.harness.RunUntilPlayable());
    Tile* free = entered.OtherFreeIconTile({});
    ASSERT_NE(free, nullptr);
    ASSERT_TRUE(entered.harness.TapTile(*free));
    entered.harness.app.RunFrames(2);
    EXPECT_EQ(entered.level().selectedTile(), free) << "the board takes taps again";
    if (timed) {
        entered.Wait(2);
        EXPECT_LT(entered.level().remainingSeconds(), secondsAtStart - 1) << "the clock runs again";
    }
    EXPECT_TRUE(entered.harness.ErrorLines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, LevelEntryTutorialTest,
    ::testing::Values(EntryCase{"FreeTiles", TutorialName::FreeTiles, 2, 3},
                      EntryCase{"GoalMoves", TutorialName::GoalMoves, 4, 2},
                      EntryCase{"GoalTime", TutorialName::GoalTime, 15, 2},
                      EntryCase{"LockTiles", TutorialName::LockTiles, 21, 2},
                      EntryCase{"IceTile", TutorialName::IceTile, 41, 2},
                      EntryCase{"SingleTileSwitchBack", TutorialName::SingleTileSwitchBack, 47, 2},
                      EntryCase{"ViralSpawnTile", TutorialName::ViralSpawnTile, 61, 3},
                      EntryCase{"FogTile", TutorialName::FogTile, 81, 2},
                      EntryCase{"EnclosedTiles", TutorialName::EnclosedTiles, 101, 2},
                      EntryCase{"MovesChangerTile", TutorialName::MovesChangerTile, 121, 2}),
    TestSupport::NameFrom<&EntryCase::name>{});

// "Continue" on the second step shows the third at once, without the fade; the cover's tap
// on the third ends the tutorial.
TEST(ViralSpawnTileTutorialTest, continueShowsTheNextStepAtOnceAndTheCoverEndsIt) {
    TutorialLevel entered(61);
    ASSERT_TRUE(entered.RunUntilStarted());
    TutorialView* view = entered.running();
    entered.Wait(1.5f);
    entered.TapCover();
    entered.Wait(0.5f);
    ASSERT_EQ(view->currentStepNumber, 2);
    using Parts = Tutorials::View::TutorialStepView::Parts;
    entered.harness.app.TapObject(std::string("TutorialsView/ViralSpawnTile/Step2/") + Parts::SPEECH_BUBBLE + "/" +
                                  Parts::CONTINUE);
    entered.harness.app.RunFrames(1);
    EXPECT_EQ(view->currentStepNumber, 3);
    EXPECT_TRUE(view->IsStepVisible(3));
    EXPECT_FALSE(view->IsStepVisible(2));
    EXPECT_TRUE(entered.overlay()->tutorialActive()) << "Continue does not end it";
    entered.Wait(1.3f);
    entered.TapCover();
    entered.Wait(0.5f);
    EXPECT_FALSE(entered.overlay()->tutorialActive());
    EXPECT_FALSE(entered.levelView().inputBlocked());
    EXPECT_TRUE(entered.harness.ErrorLines().empty());
}

// --- the first level ------------------------------------------------------------------------

std::vector<std::string> Names(const WelcomeTutorialView::TileNames& names) { return {names.begin(), names.end()}; }

class WelcomeTutorialTest : public ::testing::Test {
protected:
    WelcomeTutorialTest() : entered(1) {}

    WelcomeTutorialView* welcome() const { return dynamic_cast<WelcomeTutorialView*>(entered.running()); }
    const std::vector<std::string> first = Names(WelcomeTutorialView::DefaultFirstActiveTileNames());
    const std::vector<std::string> second = Names(WelcomeTutorialView::DefaultSecondActiveTileNames());

    // From the start to step 3, the cover tapped as soon as step 2 takes it.
    void ToTheFirstPair() {
        entered.Wait(WelcomeTutorialView::FIRST_STEP_SECONDS + TutorialView::STEP_FADE_DURATION + 1.3f);
        entered.TapCover();
        entered.Wait(0.5f);
    }
    void TapPair(const std::vector<std::string>& names) {
        for (const auto& name : names) ASSERT_TRUE(entered.TapTileNamed(name)) << name;
        entered.harness.app.RunFrames(2);
    }

    TutorialLevel entered;
};

TEST_F(WelcomeTutorialTest, guidesThePlayerThroughTwoPairsByTouches) {
    ASSERT_TRUE(entered.RunUntilStarted());
    ASSERT_NE(welcome(), nullptr);
    EXPECT_FALSE(welcome()->clickActive);
    // Step 1 shows for 2 s and takes no cover tap, even after the debounce.
    entered.Wait(1.5f);
    entered.TapCover();
    entered.Wait(0.3f);
    EXPECT_EQ(welcome()->currentStepNumber, 1);
    entered.Wait(0.7f);
    EXPECT_EQ(welcome()->currentStepNumber, 2);
    EXPECT_TRUE(welcome()->clickActive);
    EXPECT_TRUE(entered.overlay()->clickCoverActive());
    entered.Wait(1.3f);
    entered.TapCover();
    entered.Wait(0.5f);

    // Step 3: only the first pair takes taps, and it is hinted.
    ASSERT_EQ(welcome()->currentStepNumber, 3);
    EXPECT_FALSE(entered.overlay()->clickCoverActive());
    EXPECT_EQ(entered.HintNames(), first);
    Tile* other = entered.OtherFreeIconTile(first);
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(entered.harness.TapTile(*other));
    entered.harness.app.RunFrames(2);
    EXPECT_EQ(entered.level().selectedTile(), nullptr) << other->name << " is not one of the first pair";
    // The move event is the whole game's: a move of any other level is not the player's here.
    Level elsewhere("Map", 2);
    Game::Model::Levels::LevelEvents::instance().TriggerMove(elsewhere, Game::Model::Levels::MoveReason::SolvePair);
    entered.Wait(0.5f);
    EXPECT_EQ(welcome()->currentStepNumber, 3);
    EXPECT_EQ(entered.HintNames(), first);
    const int movesBefore = entered.level().movesCount;
    TapPair(first);
    EXPECT_EQ(entered.level().movesCount, movesBefore + 1);
    EXPECT_EQ(entered.TileNamed(first[0]), nullptr);

    // Step 4: every free tile takes taps, the second pair is hinted, and the next move ends it.
    entered.Wait(0.5f);
    EXPECT_EQ(welcome()->currentStepNumber, 4);
    EXPECT_EQ(entered.HintNames(), second);
    ASSERT_TRUE(entered.harness.TapTile(*other));
    entered.harness.app.RunFrames(2);
    EXPECT_EQ(entered.level().selectedTile(), other);
    ASSERT_TRUE(entered.harness.TapTile(*other));  // deselects it
    entered.harness.app.RunFrames(2);
    TapPair(second);
    entered.Wait(0.5f);
    EXPECT_FALSE(entered.overlay()->tutorialActive());
    EXPECT_TRUE(entered.HintNames().empty());
    EXPECT_TRUE(Tutorial::FindOrInitializeByName(TutorialName::Welcome).finished());
    EXPECT_FALSE(entered.levelView().inputBlocked());
    EXPECT_TRUE(entered.harness.ErrorLines().empty());
}

// A replay starts afresh: the cover tapped at 1.3 s, past the debounce but before step 2,
// does nothing although the earlier run ended with cover taps taken.
TEST_F(WelcomeTutorialTest, theNextEntryPlaysItAgainAndATapAtOnePointThreeSecondsWaitsForStepTwo) {
    ASSERT_TRUE(entered.RunUntilStarted());
    ToTheFirstPair();
    TapPair(first);
    entered.Wait(0.5f);
    TapPair(second);
    entered.Wait(0.5f);
    ASSERT_FALSE(entered.overlay()->tutorialActive());

    entered.levelView().ClearLevel();
    entered.levelView().StartLevel(std::make_unique<Level>("Map", 1));
    ASSERT_TRUE(entered.RunUntilStarted());
    ASSERT_NE(welcome(), nullptr);
    EXPECT_FALSE(welcome()->clickActive);
    entered.Wait(1.3f);
    entered.TapCover();
    entered.Wait(0.5f);
    EXPECT_EQ(welcome()->currentStepNumber, 1);
    entered.Wait(0.7f);
    EXPECT_EQ(welcome()->currentStepNumber, 2);
    ToTheFirstPair();
    EXPECT_EQ(welcome()->currentStepNumber, 3) << "the steps come in order";
    EXPECT_TRUE(entered.harness.ErrorLines().empty());
}

// A level lost or left while the taps are restricted to the first pair: the tutorial is
// cancelled with it, and the next level takes every tap and shows its own hint.
TEST_F(WelcomeTutorialTest, aLevelLostOrLeftHalfWayLeavesTheNextLevelFree) {
    for (const bool lost : {true, false}) {
        SCOPED_TRACE(lost ? "lost" : "left");
        // Level 1 is entered (by the fixture, then at the end of each round); its tutorial starts
        // a frame or so later. Starting the level again meanwhile would ask for a second Welcome.
        ASSERT_TRUE(entered.RunUntilStarted());
        ToTheFirstPair();
        ASSERT_EQ(welcome()->currentStepNumber, 3);
        if (lost) {
            entered.level().TriggerFinished(Game::Model::Levels::FinishReason::OutOfMoves);
            EXPECT_TRUE(entered.harness.log.CountContaining("Welcome tutorial cancelled: its level ended") > 0);
        } else {
            entered.levelView().ClearLevel();
            entered.harness.app.RunFrames(2);
            EXPECT_TRUE(entered.harness.log.CountContaining("Welcome tutorial cancelled: its level is gone") > 0);
        }
        EXPECT_FALSE(entered.overlay()->tutorialActive());
        EXPECT_FALSE(entered.overlay()->clickCoverActive());

        entered.levelView().ClearLevel();
        entered.levelView().StartLevel(std::make_unique<Level>("Map", 3));
        ASSERT_TRUE(entered.harness.RunUntilPlayable());
        EXPECT_FALSE(entered.overlay()->tutorialActive());
        EXPECT_FALSE(entered.levelView().manualHintTiles.has_value());
        const int moves = entered.level().movesCount;
        ASSERT_TRUE(entered.harness.TapHintPair());
        entered.harness.app.RunFrames(2);
        EXPECT_EQ(entered.level().movesCount, moves + 1) << "the hint's pair takes taps";
        entered.levelView().ClearLevel();
        entered.levelView().StartLevel(std::make_unique<Level>("Map", 1));
    }
    EXPECT_TRUE(entered.harness.ErrorLines().empty());
}

// A board whose pairs cannot be played as the steps say (here: a first pair that does not
// match) would leave the taps restricted for ever: the script says why, lifts everything and
// finishes, and the level is played without it.
TEST_F(WelcomeTutorialTest, pairsThatCannotBePlayedEndItAtOnceWithTheBoardFree) {
    TestSupport::ExpectedErrorLog expectedErrors;
    ASSERT_TRUE(entered.RunUntilStarted());
    ToTheFirstPair();
    TapPair(first);
    entered.Wait(0.5f);
    TapPair(second);
    entered.Wait(0.5f);
    ASSERT_FALSE(entered.overlay()->tutorialActive());

    auto* view = dynamic_cast<WelcomeTutorialView*>(entered.overlay()->FindView(TutorialName::Welcome));
    ASSERT_NE(view, nullptr);
    view->firstActiveTileNames = {first[0], second[0]};
    entered.levelView().ClearLevel();
    entered.levelView().StartLevel(std::make_unique<Level>("Map", 1));
    entered.harness.app.RunUntil([&] { return entered.harness.log.CountContaining("Welcome cannot guide") > 0; }, 600);
    EXPECT_TRUE(entered.harness.log.Has(Engine::LogLevel::Error,
                                        "WelcomeTutorialView: Welcome cannot guide the first level's pairs (" + first[0] +
                                            " and " + second[0] + " do not match): the level is played without it"));
    entered.Wait(0.5f);
    EXPECT_FALSE(entered.overlay()->tutorialActive());
    ASSERT_TRUE(entered.harness.RunUntilPlayable());
    EXPECT_FALSE(entered.levelView().manualHintTiles.has_value());
    Tile* other = entered.OtherFreeIconTile(first);
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(entered.harness.TapTile(*other));
    entered.harness.app.RunFrames(2);
    EXPECT_EQ(entered.level().selectedTile(), other) << "no tap is swallowed";
}

// --- layout and pictures ---------------------------------------------------------------------

struct LayoutCase {
    const char* name;
    int level;
    Engine::ScreenInfo screen;
};

class TutorialStepLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

// Every step's bubble lies inside the safe area and off the hole of what it frames.
TEST_P(TutorialStepLayoutTest, everyBubbleIsInsideTheSafeAreaAndClearOfItsHole) {
    const LayoutCase& c = GetParam();
    TutorialLevel entered(c.level, c.screen);
    ASSERT_TRUE(entered.RunUntilStarted());
    TutorialView* view = entered.running();
    for (int step = 1; step <= view->stepCount(); ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        view->currentStepNumber = step;
        view->ActivateCurrentStep();
        entered.Wait(0.5f);
        Testing::ExpectStepLaidOut(*view, step, c.screen);
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, TutorialStepLayoutTest,
                         ::testing::Values(LayoutCase{"Welcome", 1, kPhone}, LayoutCase{"WelcomeTall", 1, kTallPhone},
                                           LayoutCase{"FreeTiles", 2, kPhone}, LayoutCase{"FreeTilesTall", 2, kTallPhone},
                                           LayoutCase{"GoalMoves", 4, kPhone}, LayoutCase{"GoalMovesTall", 4, kTallPhone},
                                           LayoutCase{"GoalTime", 15, kPhone}, LayoutCase{"GoalTimeTall", 15, kTallPhone},
                                           LayoutCase{"LockTiles", 21, kPhone}, LayoutCase{"LockTilesTall", 21, kTallPhone},
                                           LayoutCase{"IceTile", 41, kPhone}, LayoutCase{"IceTileTall", 41, kTallPhone},
                                           LayoutCase{"Single", 47, kPhone}, LayoutCase{"SingleTall", 47, kTallPhone},
                                           LayoutCase{"Viral", 61, kPhone}, LayoutCase{"ViralTall", 61, kTallPhone},
                                           LayoutCase{"FogTile", 81, kPhone}, LayoutCase{"FogTileTall", 81, kTallPhone},
                                           LayoutCase{"Enclosed", 101, kPhone}, LayoutCase{"EnclosedTall", 101, kTallPhone},
                                           LayoutCase{"Changer", 121, kPhone}, LayoutCase{"ChangerTall", 121, kTallPhone}),
                         TestSupport::NameFrom<&LayoutCase::name>{});

TEST(LevelEntryTutorialPicturesTest, theFirstStepOfWelcomeAsDrawn) {
    TutorialLevel entered(1, kPhone, "German");
    ASSERT_TRUE(entered.RunUntilStarted());
    entered.Wait(1);
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(entered.harness.app, "tutorials/welcomeFirstStep"));
}

TEST(LevelEntryTutorialPicturesTest, theFirstStepOfTheMovesCounterAsDrawn) {
    TutorialLevel entered(4, kPhone, "German");
    ASSERT_TRUE(entered.RunUntilStarted());
    entered.Wait(1);
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(entered.harness.app, "tutorials/goalMovesFirstStep"));
}

// --- the map's introduction -------------------------------------------------------------------

struct MapIntroCase {
    const char* name;
    int currentMapLevel;
    bool shown;
};

class ShowMapTutorialTest : public ::testing::TestWithParam<MapIntroCase> {};

// A start of the game onto the map, with tutorials on: until level 1 is won the map scrolls
// down its path to the first level and the tutorial is over at once, leaving the map's taps.
TEST_P(ShowMapTutorialTest, theFirstMapEntryScrollsTheIntroUntilLevelOneIsWon) {
    const MapIntroCase& c = GetParam();
    GameScenes::Options options;
    options.afterBuild = [&c](Engine::Scene& scene) {
        if (scene.Name() != Main::View::TutorialDispatcherView::TUTORIAL_SCENE) return;
        Shared::Model::Tutorials::Tutorial::SetTutorialsEnabled(true);
        Map::Model::MapModel::instance().SetCurrentLevelNumberUncapped(c.currentMapLevel);
    };
    Testing::GameFlowHarness game(Testing::GameFlowHarness::ReleaseAppInfo(), options);
    ASSERT_TRUE(Testing::TapStartPlay(game.app));
    ASSERT_TRUE(game.RunUntilMapTakesTaps());
    EXPECT_EQ(game.log.CountContaining("ShowMapTutorialView: show intro"), c.shown ? 1 : 0);
    EXPECT_EQ(Tutorial::FindOrInitializeByName(TutorialName::ShowMap).finished(), c.shown);
    ASSERT_NE(TutorialsView::instance(), nullptr);
    EXPECT_FALSE(TutorialsView::instance()->tutorialActive());
    EXPECT_FALSE(TutorialsView::instance()->clickCoverActive());
    EXPECT_TRUE(game.ErrorLines().empty());
}

INSTANTIATE_TEST_SUITE_P(Starts, ShowMapTutorialTest,
                         ::testing::Values(MapIntroCase{"levelOneToPlay", 1, true}, MapIntroCase{"levelOneWon", 2, false}),
                         TestSupport::NameFrom<&MapIntroCase::name>{});

}  // namespace
}  // namespace Tavorin::Tessaro::Scenes
