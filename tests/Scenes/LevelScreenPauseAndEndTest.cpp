// The level screen with the game's popups: the pause while popups are open, a level that
// finishes under the pause popup, clearing a level during its win sequence, and a first move
// the energy no longer covers.
#include <gtest/gtest.h>

#include "Main/View/LevelEventMapPopup/LevelEventMapPopupView.h"
#include "Main/View/PausePopup/PausePopupView.h"
#include "Main/View/WonPopup/WonPopupView.h"
#include "Scenes/LevelScreenHarness.h"
#include "Shared/Model/Currencies/Currency.h"
#include "Shared/Model/Currencies/EnergyCurrency.h"
#include "TestSupport/ExpectedErrorLog.h"

namespace Tavorin::Tessaro::Scenes {
namespace {

using Game::Model::Levels::FinishReason;
using Main::View::LevelEventMapPopup::LevelEventMapPopupView;
using Main::View::PausePopup::PausePopupView;
using Main::View::WonPopup::WonPopupView;

// Starts map level 4 and runs it until taps reach the board, so the tests below begin with no
// popup open and no pause held.
class LevelScreenPauseTest : public ::testing::Test {
protected:
    // ASSERT_ returns from its function and so cannot stand in a constructor; a level that does
    // not become playable is recorded here, and the test body still runs.
    LevelScreenPauseTest() : game("Map", 4) { EXPECT_TRUE(game.RunUntilPlayable()); }
    bool RunUntilNoPopup() {
        // A popup that is closing no longer counts as open, so both checks have to clear before
        // the counters are compared with zero.
        return game.app.RunUntil([&] { return !game.popups()->hasOpenPopups() && !game.popups()->hasClosingPopups(); }, 300);
    }
    Testing::LevelScreenHarness game;
};

TEST_F(LevelScreenPauseTest, aPopupOverAnotherPausesOnceAndOnlyTheLastCloseResumes) {
    auto* view = game.levelView();
    auto* level = game.level();
    view->Pause();
    game.app.RunFrames(1);  // the popup manager's queue opens it in the next frame
    EXPECT_TRUE(view->pausedDueToPopup());
    // One pause request counts once on each side: once against input in the view and once against
    // the clock in the level.
    EXPECT_EQ(view->inputBlockedCounter(), 1);
    EXPECT_EQ(level->pausedCounter, 1);
    game.app.RunFrames(40);
    // Opened over the pause popup, this one must leave both counters at 1. A second increment here
    // would need a second release that no single close gives.
    game.popups()->OpenPopup<LevelEventMapPopupView>();
    EXPECT_EQ(view->inputBlockedCounter(), 1);
    EXPECT_EQ(level->pausedCounter, 1);
    game.app.RunFrames(40);
    game.popups()->ClosePopup(game.popups()->GetPopupView<LevelEventMapPopupView>());
    game.app.RunFrames(40);
    EXPECT_TRUE(view->pausedDueToPopup());
    EXPECT_EQ(view->inputBlockedCounter(), 1);
    // The pause popup is the last one open, so its close is the one that takes both counters from
    // 1 back to 0.
    game.popups()->ClosePopup(game.popups()->GetPopupView<PausePopupView>());
    ASSERT_TRUE(RunUntilNoPopup());
    EXPECT_FALSE(view->pausedDueToPopup());
    EXPECT_EQ(view->inputBlockedCounter(), 0);
    EXPECT_EQ(level->pausedCounter, 0);
    EXPECT_EQ(game.ErrorLines(), std::vector<std::string>{});
}

TEST_F(LevelScreenPauseTest, aLevelFinishingUnderThePausePopupEndsThePauseSoContinueLeavesNothingToUnblock) {
    auto* view = game.levelView();
    auto* level = game.level();
    view->Pause();
    game.app.RunFrames(40);
    // Finishes the level directly, without playing it, while the pause popup is still open.
    level->TriggerFinished(FinishReason::OutOfMoves);
    EXPECT_FALSE(view->pausedDueToPopup());
    // The clock holds only the finish's pause now, which Continue releases.
    EXPECT_EQ(level->pausedCounter, 1);
    // The bonus moves are added before Continue, so the level that resumes has moves to go on
    // with.
    level->bonusMovesCount += 5;
    view->Continue();
    ASSERT_TRUE(RunUntilNoPopup());
    // The counter must be exactly 0. Releasing the popup's pause a second time, after the finish
    // had already ended it, would show here.
    EXPECT_EQ(view->inputBlockedCounter(), 0);
    EXPECT_FALSE(view->inputBlocked());
    EXPECT_EQ(level->pausedCounter, 0);
    EXPECT_EQ(game.ErrorLines(), std::vector<std::string>{});
}

TEST_F(LevelScreenPauseTest, givingUpOnceTheLevelHasFinishedUnderThePausePopupLeavesItToItsEndSequence) {
    auto* view = game.levelView();
    auto* level = game.level();
    view->Pause();
    game.app.RunFrames(40);
    level->TriggerFinished(FinishReason::Success);
    game.popups()->GetPopupView<PausePopupView>().GiveUp();
    // Giving up must not clear or replace a level that has already finished; the view still holds
    // the same object.
    EXPECT_EQ(view->level(), level);
    view->Pause();
    // Fails just when the pause popup is open together with another popup; either of them alone is
    // accepted.
    EXPECT_FALSE(game.popups()->IsPopupOpen<PausePopupView>() && game.popups()->openPopupNames().size() > 1);
    // The win sequence still reaches its popup, although both a give-up and a second pause came in
    // between.
    ASSERT_TRUE(game.app.RunUntil([&] { return game.popups()->IsPopupOpen<WonPopupView>(); }, 300));
    EXPECT_EQ(game.ErrorLines(), std::vector<std::string>{});
}

TEST(LevelScreenClearTest, clearingTheLevelDuringItsWinSequenceStopsItBeforeTheWonPopup) {
    Testing::LevelScreenHarness game("Map", 1);
    ASSERT_TRUE(game.RunUntilPlayable());
    auto* level = game.level();
    // The limit of 100 keeps a level that cannot be finished from looping on. A round may also
    // throw an armed bomb instead of tapping a pair, so rounds and pairs need not match.
    for (int pairs = 0; pairs < 100 && !level->finished; ++pairs) {
        // The wait also fails once the level has finished, because input is blocked then. Leaving
        // the loop is therefore no failure in itself; the assertion after it decides.
        if (!game.RunUntilPlayable(300) || !game.TapHintPair()) break;
    }
    ASSERT_TRUE(level->finished);
    game.app.RunFrames(10);  // inside the 1.5 s before the popup
    game.levelView()->ClearLevel();
    game.app.RunFrames(200);
    EXPECT_FALSE(game.popups()->IsPopupOpen<WonPopupView>());
    // The missing popup alone could mean a late sequence; a count of zero shows that no coroutine
    // is left in the view that could still open it.
    EXPECT_EQ(game.levelView()->runningCoroutinesCount(), 0);
    EXPECT_EQ(game.ErrorLines(), std::vector<std::string>{});
}

TEST(LevelScreenEnergyTest, aFirstMoveTheEnergyNoLongerCoversPaysNothingAndTheLevelGoesOn) {
    // Declared before the game, so it is destroyed after it and covers the game's whole life.
    TestSupport::ExpectedErrorLog expectedErrors;
    Testing::LevelScreenHarness game("Map", 4);
    ASSERT_TRUE(game.RunUntilPlayable());
    auto& energy = Shared::Model::Currencies::Currency::energy();
    // Paying the full balance brings it to exactly 0 after the level was entered but before its
    // first move, which is when the energy is due.
    energy.Pay(energy.value(), Shared::Model::Currencies::Currency::PayReason::EnergyOnFirstMove);
    ASSERT_EQ(energy.value(), 0);
    ASSERT_TRUE(game.TapHintPair());
    ASSERT_TRUE(game.RunUntilPlayable(120));
    // The move counts although its payment could not be made.
    EXPECT_EQ(game.level()->movesCount, 1);
    EXPECT_EQ(game.levelView()->energyPayment()->paid(), 0);
    // A second pair shows that the board still takes moves after the unpaid one.
    ASSERT_TRUE(game.TapHintPair());
    EXPECT_EQ(game.level()->movesCount, 2);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Scenes
