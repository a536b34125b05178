// Whole shipped levels played headless through the game's scenes, by taps on the tile views
// where they are drawn, from the level's start to each of its ends.
#include <gtest/gtest.h>

#include "Engine/Time/Time.h"
#include "Game/Model/Levels/LevelProgress.h"
#include "Main/View/OutOfMovesPopup/OutOfMovesPopupView.h"
#include "Main/View/TimeOverPopup/TimeOverPopupView.h"
#include "Main/View/WonPopup/WonPopupView.h"
#include "Map/Model/MapModel.h"
#include "Scenes/LevelScreenHarness.h"
#include "Shared/Model/Currencies/Currency.h"
#include "Shared/Model/Currencies/EnergyCurrency.h"

namespace Tavorin::Tessaro::Scenes {
namespace {

using Game::Model::Levels::FinishReason;
using Testing::LevelScreenHarness;

int Energy() { return Shared::Model::Currencies::Currency::energy().value(); }

TEST(LevelScreenScenarioTest, mapLevelFourIsWonByTapsPayingItsEnergyOnTheFirstPairAndGettingItBack) {
    // Set before the harness is built, so that the start-up scenes already run with level 4 as the
    // player's current level.
    Map::Model::MapModel::instance().SetCurrentLevelNumberUncapped(4);
    LevelScreenHarness game("Map", 4);
    ASSERT_TRUE(game.RunUntilPlayable());
    // Read once the level is playable and before the first tap, so the difference below comes from
    // the first move and not from entering the level.
    const int energyBefore = Energy();
    auto* level = game.level();
    EXPECT_EQ(level->levelProgress()->startedCount, 1);
    ASSERT_TRUE(game.TapHintPair());
    game.app.RunFrames(2);
    EXPECT_EQ(Energy(), energyBefore - 1);
    // Plays the rest by hints. The limit of 200 rounds ends the test if the level does not finish.
    for (int pairs = 0; pairs < 200 && !level->finished; ++pairs) {
        // A finished level blocks input, so the wait can fail for that reason too; only a level
        // that is neither playable nor finished is a failure.
        ASSERT_TRUE(game.RunUntilPlayable(600) || level->finished);
        // The level may have finished during the wait, and then no further pair may be tapped.
        if (level->finished || !game.TapHintPair()) break;
        game.app.RunFrames(2);
    }
    ASSERT_TRUE(level->finished);
    EXPECT_EQ(level->finishReason, FinishReason::Success);
    EXPECT_TRUE(game.levelView()->inputBlocked());
    auto* popups = game.popups();
    // The coins of the moves left fly first (0.7 s each), then the win banner plays.
    ASSERT_TRUE(game.app.RunUntil([&] { return popups->IsPopupOpen<Main::View::WonPopup::WonPopupView>(); }, 3600));
    // The unit paid on the first pair is back by the time the popup opens: with 10 before, the
    // balance goes 10, 9, 10.
    EXPECT_EQ(Energy(), energyBefore);
    EXPECT_TRUE(level->levelProgress()->solvedOnFirstGo);
    // The recording services start at 0 and add up each amount, so 1 is the sum for the whole
    // level.
    EXPECT_EQ(game.services->interstitialPenalty, 1);
    EXPECT_GT(game.log.CountContaining("Tracking TrackLevelSuccess: area0001, level0004"), 0);
    EXPECT_TRUE(game.levelView()->inputBlocked());
    EXPECT_EQ(game.ErrorLines(), std::vector<std::string>{});
}

TEST(LevelScreenScenarioTest, runningOutOfMovesOffersAContinueAfterASecondAndAHalfWhichGoesOnWithFiveMoves) {
    LevelScreenHarness game("Map", 4);
    ASSERT_TRUE(game.RunUntilPlayable());
    auto* level = game.level();
    // Shipped budgets exceed the pairs, so the budget is lowered before the first tap.
    level->levelProgress()->totalMovesCount = 2;
    // With a budget of 2 the first pair leaves one move, and the second uses up the last and
    // finishes the level.
    ASSERT_TRUE(game.TapHintPair());
    ASSERT_TRUE(game.RunUntilPlayable(120));
    ASSERT_TRUE(game.TapHintPair());
    ASSERT_TRUE(game.app.RunUntil([&] { return level->finished; }, 30));
    EXPECT_EQ(level->finishReason, FinishReason::OutOfMoves);
    EXPECT_TRUE(game.levelView()->inputBlocked());
    // Taken within a frame or so of the finish, as the start of the delay measured below.
    const double finishedAt = Engine::Time::GameTime();
    auto* popups = game.popups();
    // Open and shown: the popup manager's queue shows it in the frame after it opened.
    ASSERT_TRUE(game.app.RunUntil([&] {
        const auto& popup = popups->GetPopupView<Main::View::OutOfMovesPopup::OutOfMovesPopupView>();
        return popup.isOpen() && popup.popupObject().ActiveInHierarchy();
    }, 200));
    EXPECT_NEAR(Engine::Time::GameTime() - finishedAt, 1.5, 0.1);
    const auto& offer = popups->GetPopupView<Main::View::OutOfMovesPopup::OutOfMovesPopupView>();
    EXPECT_EQ(offer.GetGameObject().FindChild("Title")->GetComponent<Engine::TextLabel>()->text, "Out of moves");

    // Two moves of the budget of 2 are spent, so the five bonus moves make 2 + 5 - 2 = 5
    // remaining.
    level->bonusMovesCount += 5;
    game.levelView()->Continue();
    // No frame runs between Continue and these checks: the level has to be running and unblocked
    // at once, not when the popup has closed.
    EXPECT_TRUE(game.levelView()->levelRunning());
    EXPECT_EQ(game.levelView()->inputBlockedCounter(), 0);
    EXPECT_FALSE(game.levelView()->inputBlocked());
    EXPECT_EQ(level->remainingMovesCount(), 5);
    ASSERT_TRUE(game.app.RunUntil([&] { return !popups->hasOpenPopups() && !popups->hasClosingPopups(); }, 120));
    // Checked again after the close, which must not block the input a second time.
    EXPECT_FALSE(game.levelView()->inputBlocked());
    EXPECT_EQ(game.ErrorLines(), std::vector<std::string>{});
}

TEST(LevelScreenScenarioTest, mapLevelFifteenRunsOutOfTimeAndOffersItsContinueAtOnce) {
    LevelScreenHarness game("Map", 15);
    ASSERT_TRUE(game.RunUntilPlayable());
    auto* level = game.level();
    // The rest only makes sense for a level played against the clock, so a change of the shipped
    // level stops the test here.
    ASSERT_EQ(level->mode(), Game::Model::Levels::Mode::Time);
    // Faster game time: the three minutes pass in a few thousand frames.
    Engine::Time::SetTimeScale(4);
    // At four times the speed, 180 s of game time take 45 s of unscaled time; the limit of 12000
    // frames leaves ample room.
    ASSERT_TRUE(game.app.RunUntil([&] { return level->remainingSeconds() == 0; }, 200 * 60));
    const double zeroAt = Engine::Time::GameTime();
    // Input is blocked as soon as the clock shows zero, before the popup is open.
    EXPECT_TRUE(game.levelView()->inputBlocked());
    auto* popups = game.popups();
    ASSERT_TRUE(game.app.RunUntil([&] { return popups->IsPopupOpen<Main::View::TimeOverPopup::TimeOverPopupView>(); }, 60));
    // The popup may take up to half a second of game time. The extra 0.1 allows for frames, which
    // are four times as long in game time here.
    EXPECT_LE(Engine::Time::GameTime() - zeroAt, 0.5 + 0.1);
    EXPECT_EQ(level->finishReason, FinishReason::TimeOver);
    EXPECT_TRUE(game.levelView()->inputBlocked());
    // The scale belongs to Engine::Time and not to this game, so it is set back to normal before
    // the test ends.
    Engine::Time::SetTimeScale(1);
    EXPECT_EQ(game.ErrorLines(), std::vector<std::string>{});
}

}  // namespace
}  // namespace Tavorin::Tessaro::Scenes
