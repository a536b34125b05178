// The bomb, booster and power-up tutorials on the real screens, played by touches on a fresh
// store with tutorials switched on: the first booster explained on the level-start popup of
// map level 6 (and refused on an earlier level's), the walk-through of level 6's Moves bomb
// with its ends, the first bomb of a new booster, and the hammer and joker buttons of map
// levels 12 and 38 with the wait for a button that never comes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Engine/UI/Button.h"
#include "Game/Controller/BombController.h"
#include "Game/Controller/ControllerSingletons.h"
#include "Game/Model/Boosters/Booster.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Tiles/BoosterTile.h"
#include "Game/Model/Tiles/TileKind.h"
#include "Game/View/Bombs/LevelBottomPanelView.h"
#include "Main/View/BuyPowerUpPopup/BuyPowerUpPopupView.h"
#include "Main/View/MainTutorials/BoosterFirstTimeTutorialView.h"
#include "Main/View/PlayPopup/PlayPopupView.h"
#include "Scenes/PlayPopupFixture.h"
#include "Scenes/TutorialLevelHarness.h"
#include "Shared/Model/Currencies/Currency.h"
#include "Shared/Model/Currencies/EnergyCurrency.h"
#include "Shared/Model/PowerUps/PowerUp.h"
#include "Shared/Model/Tutorials/BombModeActivatedTutorialParameters.h"
#include "Shared/Model/Tutorials/EnterLevelTutorialParameters.h"
#include "Shared/Model/Tutorials/Tutorial.h"
#include "Shared/View/UIDisabler.h"
#include "TestSupport/CaseNames.h"
#include "TestSupport/PictureGolden.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Time/Time.h"
#include "Shared/Model/EnumUtil.h"
#include "Tutorials/View/BombPowerUpTutorialView.h"
#include "Tutorials/View/BombWalkThroughTutorialView.h"
#include "Tutorials/View/MovesBombTutorialView.h"
#include "Tutorials/View/TutorialStepView.h"

namespace Tavorin::Tessaro::Scenes {
namespace {

using Game::Model::Boosters::Booster;
using Game::Model::Boosters::BoosterName;
using Game::Model::Levels::Level;
using Game::Model::Tiles::Tile;
using Shared::Model::Tutorials::Tutorial;
using Shared::Model::Tutorials::TutorialName;
using Testing::TutorialLevel;
using Tutorials::View::BombWalkThroughTutorialView;
using Tutorials::View::MovesBombTutorialView;
using Tutorials::View::TutorialsView;
using Tutorials::View::TutorialView;

constexpr const char* kBottomPanel = "CanvasGameAndUi/Hud/SafeArea/LevelBottomPanel/Content/";
const std::string kActivateButton = std::string(kBottomPanel) + "BombMode/NormalContent/ActivateButton";

Game::Controller::BombController* Bombs() {
    return Game::Controller::ControllerSingletons::TryInstance<Game::Controller::BombController>();
}

std::vector<Tile*> BoosterTiles(const Level& level) {
    std::vector<Tile*> tiles;
    for (auto* tile : level.remainingTiles())
        if (Game::Model::Tiles::TileAs<Game::Model::Tiles::BoosterTile>(tile)) tiles.push_back(tile);
    return tiles;
}

// --- the first booster on the level-start popup ------------------------------------------------

struct PopupCase {
    const char* name;
    int offeredLevel;
    bool shown;
};

class FirstBombTutorialTest : public ::testing::TestWithParam<PopupCase> {};

// While map level 6 is current, its popup shows the step over the popup's disabled buttons
// until a cover tap; the popup of level 5, opened meanwhile, is refused by the script.
TEST_P(FirstBombTutorialTest, theLevelStartPopupOfLevelSixShowsTheBoosterAndAnEarlierLevelsIsRefused) {
    const PopupCase& c = GetParam();
    Testing::PlayPopupFixture fixture(6);
    Tutorial::SetTutorialsEnabled(true);
    ASSERT_TRUE(fixture.Offer("Map", c.offeredLevel));
    fixture.game.app.RunFrames(3);
    auto* overlay = TutorialsView::instance();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(fixture.game.log.CountContaining("Tutorial was triggered for map level but level played is different"),
              c.shown ? 0 : 1);
    auto* play = fixture.Child("ContentHolder/Play").GetComponent<Engine::Button>();
    ASSERT_NE(play, nullptr);
    if (!c.shown) {
        EXPECT_FALSE(overlay->tutorialActive());
        EXPECT_TRUE(play->Enabled());
        return;
    }
    TutorialView* view = overlay->currentTutorialView();
    ASSERT_EQ(view, overlay->FindView(TutorialName::FirstBomb));
    EXPECT_TRUE(view->IsStepVisible(1));
    EXPECT_TRUE(overlay->clickCoverActive());
    EXPECT_FALSE(play->Enabled()) << "Play waits behind the step";
    fixture.game.app.AdvanceGameSeconds(1);
    Testing::ExpectStepLaidOut(*view, 1, Testing::kPhone);
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(fixture.game.app, "tutorials/firstBombFirstStep"));
    fixture.game.app.AdvanceGameSeconds(0.3f);
    fixture.game.app.TapScreen({270, 30});
    fixture.game.app.AdvanceGameSeconds(0.5f);
    EXPECT_FALSE(overlay->tutorialActive());
    EXPECT_FALSE(overlay->clickCoverActive());
    EXPECT_TRUE(play->Enabled());
    EXPECT_TRUE(fixture.popup->isOpen()) << "the popup stays for the player's Play";
    EXPECT_TRUE(fixture.game.ErrorLines().empty());
}

INSTANTIATE_TEST_SUITE_P(Popups, FirstBombTutorialTest,
                         ::testing::Values(PopupCase{"levelFive", 5, false}, PopupCase{"levelSix", 6, true}),
                         TestSupport::NameFrom<&PopupCase::name>{});

// --- the walk-through of map level 6 -------------------------------------------------------------

class MovesBombTutorialTest : public ::testing::Test {
protected:
    MovesBombTutorialTest() : entered(6) {}

    BombWalkThroughTutorialView* walkThrough() const {
        return dynamic_cast<BombWalkThroughTutorialView*>(entered.overlay()->FindView(TutorialName::MovesBomb));
    }
    bool RunUntilStep(int step) {
        return entered.harness.app.RunUntil([&] { return walkThrough()->IsStepVisible(step); }, 900);
    }
    // The booster tiles, which take the replaced tiles' names with a "_" added.
    const std::vector<std::string> pair = [] {
        std::vector<std::string> names;
        for (const auto& name : MovesBombTutorialView::DefaultFirstActiveTileNames()) names.push_back(name + "_");
        return names;
    }();

    TutorialLevel entered;
};

// The first booster pair lands on the named tiles and is hinted, and only it takes taps; its
// bomb aims at the named tile and cannot be moved; the activate button throws it, and the
// explosion ends the tutorial with the board free and the Moves booster no longer new.
TEST_F(MovesBombTutorialTest, walksThePlayerThroughTheBoosterPairTheAimAndTheThrowByTouches) {
    Booster::FindByName(BoosterName::Moves)->SetIsNew(true);
    ASSERT_TRUE(entered.RunUntilStarted());
    ASSERT_EQ(entered.running(), walkThrough());
    EXPECT_TRUE(walkThrough()->restrictingTaps());
    EXPECT_FALSE(entered.overlay()->clickCoverActive()) << "the board takes taps";

    ASSERT_TRUE(RunUntilStep(1));
    for (const auto& name : pair) {
        SCOPED_TRACE(name);
        const Tile* tile = entered.TileNamed(name);
        ASSERT_NE(tile, nullptr);
        EXPECT_NE(Game::Model::Tiles::TileAs<const Game::Model::Tiles::BoosterTile>(tile), nullptr);
    }
    EXPECT_EQ(entered.HintNames(), pair);
    entered.Wait(1);
    Testing::ExpectStepLaidOut(*walkThrough(), 1, Testing::kPhone);
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(entered.harness.app, "tutorials/movesBombFirstStep"));
    Tile* other = entered.OtherAccessibleIconTile(pair);
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(entered.harness.TapTile(*other));
    entered.harness.app.RunFrames(2);
    EXPECT_EQ(entered.level().selectedTile(), nullptr) << other->name << " is not a booster tile";

    const int moves = entered.level().movesCount;
    for (const auto& name : pair) ASSERT_TRUE(entered.TapTileNamed(name)) << name;
    ASSERT_TRUE(RunUntilStep(2));
    EXPECT_EQ(entered.level().movesCount, moves + 1);
    const Tile* aimed = entered.TileNamed(MovesBombTutorialView::DefaultPlaceBombTileName());
    ASSERT_NE(aimed, nullptr);
    ASSERT_NE(Bombs()->currentBombTarget(), nullptr);
    EXPECT_EQ(Bombs()->currentBombTarget()->anchorX, aimed->x());
    EXPECT_EQ(Bombs()->currentBombTarget()->anchorY, aimed->y());
    entered.Wait(0.5f);
    Testing::ExpectStepLaidOut(*walkThrough(), 2, Testing::kPhone);

    // A tap elsewhere would re-aim the bomb: swallowed.
    Tile* elsewhere = entered.OtherAccessibleIconTile({aimed->name});
    ASSERT_NE(elsewhere, nullptr);
    ASSERT_TRUE(entered.harness.TapTile(*elsewhere));
    entered.harness.app.RunFrames(30);
    EXPECT_EQ(Bombs()->currentBombTarget()->anchorX, aimed->x());
    EXPECT_EQ(Bombs()->currentBombTarget()->anchorY, aimed->y());

    entered.harness.app.TapObject(kActivateButton);
    ASSERT_TRUE(entered.harness.app.RunUntil([&] { return !entered.overlay()->tutorialActive(); }, 900));
    EXPECT_TRUE(Tutorial::FindOrInitializeByName(TutorialName::MovesBomb).finished());
    EXPECT_FALSE(Booster::FindByName(BoosterName::Moves)->isNew());
    EXPECT_TRUE(entered.HintNames().empty());
    ASSERT_TRUE(entered.harness.RunUntilPlayable());
    Tile* free = entered.OtherFreeIconTile({});
    ASSERT_NE(free, nullptr);
    ASSERT_TRUE(entered.harness.TapTile(*free));
    entered.harness.app.RunFrames(2);
    EXPECT_EQ(entered.level().selectedTile(), free) << "every tap is the player's again";
    EXPECT_TRUE(entered.harness.ErrorLines().empty());
}

// A level lost or left half way (the pair shown, or the bomb aimed): the walk-through ends
// with it, and the next level takes every tap and shows its own hint.
TEST_F(MovesBombTutorialTest, aLevelLostOrLeftHalfWayLeavesTheNextLevelFree) {
    struct Case {
        const char* name;
        bool lost;
        int step;
    };
    for (const Case& c : {Case{"lostAtThePair", true, 1}, Case{"leftAtThePair", false, 1},
                          Case{"lostWhileAimed", true, 2}, Case{"leftWhileAimed", false, 2}}) {
        SCOPED_TRACE(c.name);
        // Two level starts a round: the player has the energy for them.
        Shared::Model::Currencies::Currency::energy().FillUp();
        ASSERT_TRUE(entered.RunUntilStarted());
        ASSERT_TRUE(RunUntilStep(1));
        if (c.step == 2) {
            for (const auto& name : pair) ASSERT_TRUE(entered.TapTileNamed(name)) << name;
            ASSERT_TRUE(RunUntilStep(2));
        }
        if (c.lost) {
            entered.level().TriggerFinished(Game::Model::Levels::FinishReason::OutOfMoves);
            EXPECT_GT(entered.harness.log.CountContaining("MovesBomb tutorial cancelled: its level ended"), 0);
        } else {
            entered.levelView().ClearLevel();
            entered.harness.app.RunFrames(2);
            EXPECT_GT(entered.harness.log.CountContaining("MovesBomb tutorial cancelled: its level is gone"), 0);
        }
        EXPECT_FALSE(entered.overlay()->tutorialActive());

        entered.levelView().ClearLevel();
        entered.levelView().StartLevel(std::make_unique<Level>("Map", 3));
        ASSERT_TRUE(entered.harness.RunUntilPlayable());
        EXPECT_FALSE(entered.overlay()->tutorialActive());
        EXPECT_FALSE(entered.levelView().manualHintTiles.has_value());
        EXPECT_FALSE(entered.levelView().manualInitialBoosterTargetTiles.has_value());
        const int moves = entered.level().movesCount;
        ASSERT_TRUE(entered.harness.TapHintPair());
        entered.harness.app.RunFrames(2);
        EXPECT_EQ(entered.level().movesCount, moves + 1) << "the hint's pair takes taps";
        entered.levelView().ClearLevel();
        entered.levelView().StartLevel(std::make_unique<Level>("Map", 6));
    }
    EXPECT_TRUE(entered.harness.ErrorLines().empty());
}

// Named tiles that do not match would be the only tappable pair, which could never be solved:
// the script says why, lets the spawner place the pair, restricts nothing and still points the
// way; the booster pair solved goes on to the aim.
TEST_F(MovesBombTutorialTest, aNamedPairThatCannotBePlayedLeavesThePairToTheSpawnerAndEveryTapFree) {
    ASSERT_TRUE(entered.RunUntilStarted());
    // The first run ends with the level; the next entry has a pair of two icons.
    entered.levelView().ClearLevel();
    entered.harness.app.RunFrames(2);
    walkThrough()->firstActiveTileNames = {MovesBombTutorialView::DefaultFirstActiveTileNames()[0], "Tile_L3_Y4_X2"};
    entered.levelView().StartLevel(std::make_unique<Level>("Map", 6));
    ASSERT_TRUE(entered.RunUntilStarted());
    EXPECT_GT(entered.harness.log.CountContaining("no tap is held back"), 0);
    EXPECT_FALSE(walkThrough()->restrictingTaps());
    ASSERT_TRUE(RunUntilStep(1));
    const std::vector<Tile*> boosters = BoosterTiles(entered.level());
    ASSERT_EQ(boosters.size(), 2u);
    std::vector<std::string> boosterNames{boosters[0]->name, boosters[1]->name};
    EXPECT_EQ(entered.HintNames(), boosterNames) << "the hint shows where the spawner put the pair";
    Tile* other = entered.OtherAccessibleIconTile(boosterNames);
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(entered.harness.TapTile(*other));
    entered.harness.app.RunFrames(2);
    EXPECT_EQ(entered.level().selectedTile(), other) << "no tap is swallowed";
    EXPECT_TRUE(entered.harness.ErrorLines().empty());
}

// --- a new booster's first bomb --------------------------------------------------------------------

// Map level 10 brings the Horizontal booster, new from its unlock: its first bomb shows what it
// does, with its character, over the blocked board; a cover tap ends it and clears the new
// mark, so no later bomb of it shows the step again.
TEST(BoosterFirstTimeTutorialTest, theHorizontalBoostersFirstBombOnLevelTenExplainsItOnceAndNeverAgain) {
    TutorialLevel entered(10);
    Booster& horizontal = *Booster::FindByName(BoosterName::Horizontal);
    horizontal.SetIsNew(true);
    ASSERT_TRUE(entered.harness.RunUntilPlayable());
    // The player plays on until the booster pair is free and solves it.
    for (int pairs = 0; pairs < 40 && !entered.overlay()->tutorialActive(); ++pairs) {
        const auto boosters = BoosterTiles(entered.level());
        const auto& solvable = entered.level().solvableTiles();
        const bool boostersFree = boosters.size() == 2 && std::find(solvable.begin(), solvable.end(), boosters[0]) != solvable.end() &&
                                  std::find(solvable.begin(), solvable.end(), boosters[1]) != solvable.end();
        if (boostersFree) {
            ASSERT_TRUE(entered.harness.TapTile(*boosters[0]));
            ASSERT_TRUE(entered.harness.TapTile(*boosters[1]));
            entered.harness.app.RunUntil([&] { return entered.overlay()->tutorialActive(); }, 600);
            break;
        }
        ASSERT_TRUE(entered.harness.TapHintPair());
        entered.harness.RunUntilPlayable();
    }
    ASSERT_TRUE(entered.overlay()->tutorialActive());
    auto* view = dynamic_cast<Main::View::MainTutorials::BoosterFirstTimeTutorialView*>(entered.running());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->booster, &horizontal);
    ASSERT_NE(view->speechBubbleText.Get(), nullptr);
    EXPECT_EQ(view->speechBubbleText->text, horizontal.localizedDescription());
    ASSERT_NE(view->characterChild.Get(), nullptr);
    EXPECT_EQ(view->characterChild->ChildCount(), 1u) << "the booster's character stands by the bubble";
    EXPECT_TRUE(entered.overlay()->clickCoverActive());
    EXPECT_TRUE(entered.levelView().inputBlocked()) << "the bomb waits to be fired";
    entered.Wait(1);
    Testing::ExpectStepLaidOut(*view, 1, Testing::kPhone);
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(entered.harness.app, "tutorials/boosterFirstTimeFirstStep"));

    entered.Wait(0.3f);
    entered.TapCover();
    entered.Wait(0.5f);
    EXPECT_FALSE(entered.overlay()->tutorialActive());
    EXPECT_FALSE(horizontal.isNew());
    ASSERT_TRUE(entered.harness.app.RunUntil([&] { return Bombs()->aiming(); }, 300)) << "bomb mode goes on";

    // The next bomb of the booster: the rule no longer accepts it, and nothing starts.
    Tutorial::Trigger(Shared::Model::Tutorials::TutorialTrigger::BombModeActivated,
                      std::make_shared<Shared::Model::Tutorials::BombModeActivatedTutorialParameters>(horizontal));
    entered.harness.app.RunFrames(3);
    EXPECT_FALSE(entered.overlay()->tutorialActive());
    EXPECT_TRUE(entered.harness.ErrorLines().empty());
}

// --- the hammer and the joker --------------------------------------------------------------------

struct PowerUpCase {
    const char* name;
    TutorialName tutorial;
    int level;
    Shared::Model::PowerUps::PowerUp::Type powerUp;
    const char* button;
    bool explainsAfterThePress;
};

class BombPowerUpTutorialTest : public ::testing::TestWithParam<PowerUpCase> {};

// The board and the buttons wait until the level shows the power-up button; then step 1 points
// at it with the clock stopped. The press is the button's own (the bomb is armed); the hammer
// then explains itself until a cover tap, the joker ends at once. Afterwards the clock runs and
// the board is the player's.
TEST_P(BombPowerUpTutorialTest, waitsForItsButtonPointsAtItAndEndsAfterTheButtonsOwnPress) {
    const PowerUpCase& c = GetParam();
    TutorialLevel entered(c.level);
    Shared::Model::PowerUps::PowerUp::FindByType(c.powerUp).SetAmount(2);
    ASSERT_TRUE(entered.RunUntilStarted());
    TutorialView* view = entered.running();
    ASSERT_EQ(view, entered.overlay()->FindView(c.tutorial));
    Engine::GameObject* button = Engine::SceneManager::FindObject(std::string(kBottomPanel) + c.button, true);
    ASSERT_NE(button, nullptr);
    // Until the button shows, nothing is shown and the board is blocked.
    while (!button->ActiveInHierarchy()) {
        EXPECT_FALSE(view->IsStepVisible(1));
        EXPECT_TRUE(entered.levelView().inputBlocked());
        ASSERT_LT(Engine::Time::FrameCount(), 100000);
        entered.harness.app.RunFrames(1);
    }
    entered.harness.app.RunFrames(1);
    EXPECT_TRUE(view->IsStepVisible(1));
    EXPECT_TRUE(entered.levelView().inputBlocked());
    EXPECT_GT(entered.level().pausedCounter, 0) << "the clock stands still from step 1";
    entered.Wait(1);
    Testing::ExpectStepLaidOut(*view, 1, Testing::kPhone);
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(entered.harness.app, std::string("tutorials/") + c.name + "FirstStep"));

    entered.Wait(0.3f);
    entered.harness.app.TapObject(std::string(kBottomPanel) + c.button);
    entered.Wait(0.5f);
    ASSERT_TRUE(entered.harness.app.RunUntil([&] { return Bombs()->bombInProcess(); }, 300)) << "the press armed it";
    if (c.explainsAfterThePress) {
        EXPECT_TRUE(view->IsStepVisible(2));
        EXPECT_TRUE(entered.overlay()->clickCoverActive());
        EXPECT_GT(entered.level().pausedCounter, 0);
        entered.Wait(1.3f);
        entered.TapCover();
        entered.Wait(0.5f);
    }
    EXPECT_FALSE(entered.overlay()->tutorialActive());
    EXPECT_EQ(entered.level().pausedCounter, 0) << "the clock runs again";
    EXPECT_TRUE(Tutorial::FindOrInitializeByName(c.tutorial).finished());
    ASSERT_TRUE(entered.harness.app.RunUntil([&] { return Bombs()->aiming(); }, 300)) << "the board takes the aim";
    EXPECT_GT(entered.harness.log.CountContaining(std::string(Shared::Model::EnumUtil::Name(c.tutorial)) + " done"), 0);
    EXPECT_TRUE(entered.harness.ErrorLines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, BombPowerUpTutorialTest,
    ::testing::Values(PowerUpCase{"hammerOnTwelve", TutorialName::HammerPowerUp, 12,
                                  Shared::Model::PowerUps::PowerUp::Type::Hammer, "HammerPowerUpButton", true},
                      PowerUpCase{"jokerOnThirtyEight", TutorialName::RocketPowerUp, 38,
                                  Shared::Model::PowerUps::PowerUp::Type::Joker, "JokerPowerUpButton", false}),
    TestSupport::NameFrom<&PowerUpCase::name>{});

// A level that never shows the button (here: the hammer's tutorial on a level before the
// hammer's): the wait gives up, and the board, the buttons and the clock are given back.
TEST(BombPowerUpTutorialWaitTest, aButtonThatNeverShowsEndsTheWaitWithTheBoardGivenBack) {
    TutorialLevel entered(5);
    ASSERT_TRUE(entered.harness.RunUntilPlayable());
    auto* overlay = entered.overlay();
    Level& level = entered.level();
    ASSERT_TRUE(overlay->StartTutorial(Tutorial::FindOrInitializeByName(TutorialName::HammerPowerUp),
                                       Shared::Model::Tutorials::TutorialTrigger::EnterLevel,
                                       std::make_shared<Shared::Model::Tutorials::EnterLevelTutorialParameters>(
                                           level, [&level] { return &level; })));
    entered.harness.app.RunFrames(2);
    EXPECT_TRUE(entered.levelView().inputBlocked());
    entered.Wait(Tutorials::View::BombPowerUpTutorialView::BUTTON_WAIT_SECONDS + 1);
    EXPECT_FALSE(overlay->tutorialActive());
    EXPECT_GT(entered.harness.log.CountContaining("HammerPowerUp tutorial cancelled: waited"), 0);
    EXPECT_FALSE(entered.levelView().inputBlocked());
    EXPECT_EQ(entered.levelView().inputBlockedCounter(), 0);
    EXPECT_FALSE(Tutorial::FindOrInitializeByName(TutorialName::HammerPowerUp).finished());
    Tile* free = entered.OtherFreeIconTile({});
    ASSERT_NE(free, nullptr);
    ASSERT_TRUE(entered.harness.TapTile(*free));
    entered.harness.app.RunFrames(2);
    EXPECT_EQ(entered.level().selectedTile(), free);
    EXPECT_TRUE(entered.harness.ErrorLines().empty());
}

// A new player usually reaches map level 12 without a hammer: the press then offers it for
// sale instead of arming it. The tutorial ends there, with no aim explained over the buy popup
// and no cover in its way; the popup's buttons are the player's.
TEST(BombPowerUpTutorialWaitTest, aHammerPressWithNoneOwnedLeavesTheBuyPopupToThePlayer) {
    TutorialLevel entered(12);
    Shared::Model::PowerUps::PowerUp::FindByType(Shared::Model::PowerUps::PowerUp::Type::Hammer).SetAmount(0);
    ASSERT_TRUE(entered.RunUntilStarted());
    TutorialView* view = entered.running();
    ASSERT_TRUE(entered.harness.app.RunUntil([&] { return view->IsStepVisible(1); }, 900));
    entered.Wait(1.3f);
    entered.harness.app.TapObject(std::string(kBottomPanel) + "HammerPowerUpButton");
    entered.Wait(1);
    auto& buy = entered.harness.popups()->GetPopupView<Main::View::BuyPowerUpPopup::BuyPowerUpPopupView>();
    EXPECT_TRUE(buy.isOpen()) << "the press offered the hammer for sale";
    EXPECT_FALSE(view->IsStepVisible(2)) << "no aim to explain";
    EXPECT_FALSE(entered.overlay()->tutorialActive());
    EXPECT_FALSE(entered.overlay()->clickCoverActive());
    // The popup holds the clock while it is open; the tutorial's own hold is gone.
    EXPECT_EQ(entered.level().pausedCounter, 1);
    ASSERT_NE(buy.buttonButton(), nullptr);
    EXPECT_EQ(Shared::View::UIDisabler::BlockCount(*buy.buttonButton()), 0) << "the buy button takes taps";
    EXPECT_TRUE(entered.harness.ErrorLines().empty());
}

// The Horizontal booster's walk-through, which no rule starts, started by the test on map level
// 10, the first with that booster: the plan fixes no icons there, so the pair goes where the
// spawner puts it, and step 1 frames it there and hints it, without holding other taps back.
TEST(HorizontalBombTutorialTest, startedOnLevelTenItsFirstStepFramesThePairWhereverItLanded) {
    TutorialLevel entered(10);
    ASSERT_TRUE(entered.harness.RunUntilPlayable());
    Level& level = entered.level();
    auto* overlay = entered.overlay();
    ASSERT_TRUE(overlay->StartTutorial(Tutorial::FindOrInitializeByName(TutorialName::HorizontalBomb),
                                       Shared::Model::Tutorials::TutorialTrigger::EnterLevel,
                                       std::make_shared<Shared::Model::Tutorials::EnterLevelTutorialParameters>(
                                           level, [&level] { return &level; })));
    TutorialView* view = overlay->currentTutorialView();
    ASSERT_EQ(view, overlay->FindView(TutorialName::HorizontalBomb));
    ASSERT_TRUE(entered.harness.app.RunUntil([&] { return view->IsStepVisible(1); }, 300));
    const auto boosters = BoosterTiles(level);
    ASSERT_EQ(boosters.size(), 2u);
    std::vector<std::string> hinted = entered.HintNames();
    std::sort(hinted.begin(), hinted.end());
    std::vector<std::string> pair{boosters[0]->name, boosters[1]->name};
    std::sort(pair.begin(), pair.end());
    EXPECT_EQ(hinted, pair) << "the hint points at the pair";
    entered.Wait(1);
    Testing::ExpectStepLaidOut(*view, 1, Testing::kPhone);
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(entered.harness.app, "tutorials/horizontalBombFirstStep"));
    EXPECT_FALSE(overlay->clickCoverActive()) << "the board takes taps";
    EXPECT_TRUE(entered.harness.ErrorLines().empty());
}

}  // namespace
}  // namespace Tavorin::Tessaro::Scenes
