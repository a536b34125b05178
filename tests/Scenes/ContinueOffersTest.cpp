// The continue offers and the pause popup on shipped levels, by touches: paying (with too few
// diamonds, with enough, on a clock that does not stand still), giving up with and without the
// warning and what each warning shows, and the back key doing what the close button does.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Time/Time.h"
#include "Game/Controller/BombController.h"
#include "Game/Controller/ControllerSingletons.h"
#include "Game/Controller/Tiles/MovesBombTileController.h"
#include "Game/Model/Boosters/Booster.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Levels/LevelProgress.h"
#include "Game/View/Hud/LevelPauseButtonView.h"
#include "Main/View/BuyMissingDiamondsPopup/BuyMissingDiamondsPopupView.h"
#include "Main/View/Common/GiveUpInfoView.h"
#include "Main/View/Common/MissingGoalsEndPopupView.h"
#include "Main/View/LevelEventPlayPopup/LevelEventPlayPopupView.h"
#include "Main/View/LevelEventMapPopup/LevelEventMapPopupView.h"
#include "Main/View/LostPopup/LostPopupView.h"
#include "Main/View/NoMoreSolvableTilesPopup/NoMoreSolvableTilesPopupView.h"
#include "Main/View/OutOfFreeTilesPopup/OutOfFreeTilesPopupView.h"
#include "Main/View/OutOfMovesPopup/OutOfMovesPopupView.h"
#include "Main/View/PausePopup/PausePopupView.h"
#include "Main/View/TimeOverPopup/TimeOverPopupView.h"
#include "Map/View/MapView.h"
#include "Scenes/LevelScreenHarness.h"
#include "Scenes/StartPopupSteps.h"
#include "Shared/Model/Currencies/DiamondsCurrency.h"
#include "Shared/Model/Currencies/EnergyCurrency.h"
#include "Shared/Model/Currencies/LevelEventEnergyCurrency.h"
#include "TestSupport/CaseNames.h"
#include "TestSupport/ExpectedErrorLog.h"

namespace Tavorin::Tessaro::Scenes {
namespace {

using Game::Model::Levels::FinishReason;
using Main::View::Common::GiveUpInfoView;
using Main::View::Common::MissingGoalsEndPopupView;
using Main::View::LevelEventPlayPopup::LevelEventPlayPopupView;
using Main::View::LostPopup::LostPopupView;
using Main::View::OutOfMovesPopup::OutOfMovesPopupView;
using Main::View::PausePopup::PausePopupView;
using Main::View::TimeOverPopup::TimeOverPopupView;
using Shared::Model::Currencies::Currency;

// Reaches the amount through the wallet's own Pay and Increase: a wallet of 20 set to 9 first pays
// 20 and then gains 9. Both steps are skipped when there is nothing to move, so neither is called
// with zero.
void SetDiamonds(int diamonds) {
    auto& wallet = Currency::diamonds();
    if (wallet.value() > 0) wallet.Pay(wallet.value(), Currency::PayReason::BuyMissingCurrency);
    if (diamonds > 0) wallet.Increase(diamonds, Currency::IncreaseReason::Won);
}

// Not a GoogleTest fixture but a plain object that a test builds with its level number. It owns
// the running game and offers the steps the tests share, which report failure by a null pointer or
// false so that the test itself can stop.
class ContinueOfferFixture {
public:
    // A constructor cannot use the ASSERT macros, since they return from the function, so a level
    // that never becomes playable is recorded as a failure and the test goes on.
    explicit ContinueOfferFixture(int levelNumber, const std::string& group = "Map") : game(group, levelNumber) {
        EXPECT_TRUE(game.RunUntilPlayable());
    }

    // Two pairs on a budget of two moves: the level runs out of moves and its offer opens.
    OutOfMovesPopupView* RunOutOfMoves() {
        // A map level keeps its budget in its progress; a level-event level has none.
        if (auto* progress = game.level()->levelProgress())
            progress->totalMovesCount = 2;
        else
            game.level()->totalMovesCount = 2;
        // Each pair spends one of the two moves. The wait before each tap matters because a pair
        // tapped while the board is still busy might not count; if the wait or the tap fails, the
        // caller gets null.
        for (int pair = 0; pair < 2; ++pair) {
            if (!game.RunUntilPlayable(120) || !game.TapHintPair()) return nullptr;
        }
        auto* offer = &game.popups()->GetPopupView<OutOfMovesPopupView>();
        // Null also when the offer does not take taps within 300 frames, so callers check the
        // pointer before using it.
        return game.app.RunUntil([&] { return Testing::PopupTakesTaps(offer); }, 300) ? offer : nullptr;
    }
    // Opens a popup directly through the main view, whatever the level's state, and waits until it
    // takes taps. The level is not finished by this, which the test of the running clock relies
    // on.
    template <typename T>
    T* Open() {
        auto* popup = Main::View::MainView::instance()->OpenPopup<T>();
        return popup && game.app.RunUntil([&] { return Testing::PopupTakesTaps(popup); }, 300) ? popup : nullptr;
    }
    // The target is dereferenced without a check, so it must not be null. As the touch goes to its
    // position, a popup lying over it would take the press.
    void Tap(const Engine::Component* target) { game.app.TapWorld(target->GetGameObject().GetTransform().Position()); }
    void TapClose(Main::View::PopupView& popup) { Tap(popup.closeButtonButton()); }
    bool RunUntilLostPopup() { return game.app.RunUntil(Testing::PopupTakesTaps<LostPopupView>, 300); }
    // The reason rows the warning shows.
    static std::vector<std::string> ShownReasons(const GiveUpInfoView& warning) {
        // Gathers the names of the active rows in the order they stand under the holder. Comparing
        // the result with a one-element list therefore proves both that this row is shown and that
        // the others are hidden.
        std::vector<std::string> shown;
        for (auto* child : warning.GetGameObject().Find("GiveUpInfoContent/Holder")->Children())
            if (child->ActiveSelf()) shown.push_back(child->Name());
        return shown;
    }
    // Counts log lines, so a test can tell one tracked answer from none or from a repeated one.
    // The state is "cancel" for giving up after a warning and "purchase" for paying after one.
    int Tracked(const std::string& state) const { return game.log.CountContaining("Tracking TrackGiveUpInfo: " + state); }

    Testing::LevelScreenHarness game;
};

// Nine is one short of the price of ten, so this is the closest case in which payment must be
// refused.
TEST(ContinueOffersTest, withNineDiamondsThePayButtonChangesNothingAndTheOfferStays) {
    ContinueOfferFixture f(4);
    SetDiamonds(9);
    auto* offer = f.RunOutOfMoves();
    ASSERT_NE(offer, nullptr);
    // Noted after the offer has opened and before the press, so that moves granted without payment
    // would show up as a difference.
    const int moves = f.game.level()->remainingMovesCount();
    f.Tap(offer->payButton());
    f.game.app.RunFrames(30);
    EXPECT_EQ(Currency::diamonds().value(), 9);
    EXPECT_TRUE(offer->isOpen());
    EXPECT_FALSE(offer->isClosing());
    EXPECT_EQ(f.game.level()->remainingMovesCount(), moves);
    // The level must stay ended: had the refused press cleared this flag, play would go on behind
    // the popups.
    EXPECT_TRUE(f.game.level()->finished);
    EXPECT_TRUE(f.game.popups()->IsPopupOpen<Main::View::BuyMissingDiamondsPopup::BuyMissingDiamondsPopupView>())
        << "the way to more diamonds, over the offer";
    EXPECT_TRUE(offer->canAct()) << "the next press may pay once diamonds are there";
}

// Starts with 25 diamonds so that a second payment would be affordable: one payment leaves 15, two
// would leave 5, and the balance tells them apart.
TEST(ContinueOffersTest, withTenDiamondsTwoTapsPayOnceAndFiveMoveIconsBringFiveMoves) {
    ContinueOfferFixture f(4);
    SetDiamonds(25);
    auto* offer = f.RunOutOfMoves();
    ASSERT_NE(offer, nullptr);
    auto* level = f.game.level();
    f.Tap(offer->payButton());
    f.Tap(offer->payButton());
    EXPECT_EQ(Currency::diamonds().value(), 15);
    // The payment lifts the end of the level at once, while the move count is still 0 and grows
    // later as each icon lands.
    EXPECT_FALSE(level->finished);
    EXPECT_EQ(level->remainingMovesCount(), 0) << "the moves come with their icons";
    // They fly as moves icons from the board do: the first in the moves controller's flight
    // time, each next one 0.2 s later.
    const double paidAt = Engine::Time::GameTime();
    std::vector<double> landings;
    int landed = 0;
    // The predicate runs once per check and notes the game time whenever the move count has grown
    // since the last one. The counter lives outside the lambda, so it carries over between frames,
    // and two icons landing in one frame would both be noted.
    ASSERT_TRUE(f.game.app.RunUntil([&] {
        for (; landed < level->remainingMovesCount(); ++landed) landings.push_back(Engine::Time::GameTime() - paidAt);
        return landed == 5;
    }, 300));
    const auto* moves = Game::Controller::ControllerSingletons::TryInstance<Game::Controller::Tiles::MovesBombTileController>();
    ASSERT_NE(moves, nullptr);
    // The icons set off once the popup has closed, a few frames after the payment.
    EXPECT_GE(landings[0], moves->FlightDuration(0));
    // The half second is room for the popup to close before the first icon sets off.
    EXPECT_LT(landings[0], moves->FlightDuration(0) + 0.5);
    // Comparing distances from the first landing takes the unknown closing time of the popup out
    // of the sum. The allowed 1.5/60 is 0.025 s, far less than the 0.2 s between icons, so a wrong
    // spacing cannot pass.
    for (int i = 1; i < 5; ++i)
        EXPECT_NEAR(landings[i] - landings[0], moves->FlightDuration(i) - moves->FlightDuration(0), 1.5 / 60) << "icon " << i;
    EXPECT_TRUE(f.game.RunUntilPlayable(120));
    // The balance is checked again once the board is playable, to catch a charge that came late.
    EXPECT_EQ(Currency::diamonds().value(), 15);
    EXPECT_EQ(f.Tracked("purchase"), 0) << "no warning was shown";
    EXPECT_EQ(f.game.ErrorLines(), std::vector<std::string>{});
}

// The started count is left as the level start set it, unlike in the tests that raise it to 3 to
// get past the warning. That is why the first close warns here instead of giving up.
TEST(ContinueOffersTest, atAFirstStartTheFirstCloseWarnsOfTheGoldenPinAndTheSecondGivesUpIntoTheLostPopup) {
    ContinueOfferFixture f(4);
    auto* offer = f.RunOutOfMoves();
    ASSERT_NE(offer, nullptr);
    f.TapClose(*offer);
    f.game.app.RunFrames(2);
    ASSERT_TRUE(offer->giveUpInfoView()->visible());
    EXPECT_EQ(ContinueOfferFixture::ShownReasons(*offer->giveUpInfoView()), std::vector<std::string>{"GoldenPin"});
    EXPECT_TRUE(offer->isOpen());
    f.game.app.RunFrames(40);  // past the close button's double-click guard
    f.TapClose(*offer);
    // Checked without running further frames, so the answer to the warning and the failed level
    // must both be tracked by the close itself.
    EXPECT_EQ(f.Tracked("cancel"), 1);
    EXPECT_EQ(f.game.log.CountContaining("Tracking TrackLevelFail: area0001, level0004"), 1);
    ASSERT_TRUE(f.RunUntilLostPopup());
    EXPECT_EQ(f.game.ErrorLines(), std::vector<std::string>{});
}

// The counterpart of the payment without a warning, which must track no purchase: here the warning
// was seen first, so the payment counts as its answer. The ten diamonds cover the price exactly
// and leave 0.
TEST(ContinueOffersTest, buyingAfterTheWarningTracksThePurchase) {
    ContinueOfferFixture f(4);
    SetDiamonds(10);
    auto* offer = f.RunOutOfMoves();
    ASSERT_NE(offer, nullptr);
    f.TapClose(*offer);
    f.game.app.RunFrames(2);
    ASSERT_TRUE(offer->giveUpInfoView()->visible());
    f.Tap(offer->payButton());
    EXPECT_EQ(f.Tracked("purchase"), 1);
    EXPECT_EQ(f.Tracked("cancel"), 0);
    EXPECT_EQ(Currency::diamonds().value(), 0);
}

// A level-event level given up from its offer: a first close warns of the balloon (or of the
// start over when none is left), the second offers the level again ("Retry") while balloons
// last and opens the event's map otherwise.
struct LevelEventGiveUpCase {
    std::string name;
    int balloons;  // before the level's first move, which pays one
    // The exact text expected in the warning, compared in full.
    std::string warning;
    bool replayed;  // else the event's map opens
};
void PrintTo(const LevelEventGiveUpCase& c, std::ostream* os) { *os << c.name; }

class LevelEventGiveUpTest : public ::testing::TestWithParam<LevelEventGiveUpCase> {};

// Runs the level out of moves, closes the offer twice, and follows the level to the popup the
// remaining balloons allow. The ordinary lost popup must not appear on either way.
TEST_P(LevelEventGiveUpTest, theFirstCloseWarnsOfTheBalloonAndTheSecondReplaysOrOpensTheEventMap) {
    const auto& c = GetParam();
    ContinueOfferFixture f(1, "LevelEvent_Spring");
    // Set before the first move because that move pays a balloon: 3 leaves 2 by the time the offer
    // opens, and 1 leaves 0.
    Currency::levelEventEnergy().SetValue(c.balloons);
    auto* offer = f.RunOutOfMoves();
    ASSERT_NE(offer, nullptr);
    f.TapClose(*offer);
    f.game.app.RunFrames(2);
    ASSERT_TRUE(offer->giveUpInfoView()->visible());
    EXPECT_EQ(ContinueOfferFixture::ShownReasons(*offer->giveUpInfoView()), std::vector<std::string>{"LevelEventEnergy"});
    EXPECT_EQ(offer->giveUpInfoView()->GetGameObject().Find("GiveUpInfoContent/Holder/LevelEventEnergy/Text")
                  ->GetComponent<Engine::TextLabel>()
                  ->text,
              c.warning);
    // Tells whether the popup this case leads to has arrived. The same predicate is used before
    // the second close, where it must be false, and after it, where the test waits for it to
    // become true.
    const auto next = [&] {
        if (c.replayed) return Testing::PopupTakesTaps<LevelEventPlayPopupView>();
        return f.game.popups()->IsPopupOpen<Main::View::LevelEventMapPopup::LevelEventMapPopupView>();
    };
    EXPECT_FALSE(next());
    f.game.app.RunFrames(40);  // past the close button's double-click guard
    f.TapClose(*offer);
    EXPECT_EQ(f.Tracked("cancel"), 1);
    EXPECT_EQ(f.game.log.CountContaining("Tracking TrackLevelFail: LevelEvent_Spring, LevelEvent_Spring0001"), 1);
    EXPECT_TRUE(f.game.app.RunUntil(next, 120));
    // The view can be fetched whether or not its popup is open, which lets the other branch check
    // that it stayed closed.
    auto& play = f.game.popups()->GetPopupView<LevelEventPlayPopupView>();
    if (c.replayed) {
        ASSERT_NE(play.level(), nullptr);
        EXPECT_EQ(play.level()->levelGroup, "LevelEvent_Spring");
        EXPECT_EQ(play.level()->number, 1);
        // The popup must know that this is a repeat and not a first start; the label checked next
        // is how the player sees it.
        EXPECT_TRUE(play.retry);
        EXPECT_EQ(play.playText()->text, "Retry");
        // The back key closes it onto the event's map.
        f.game.app.PressBack();
        EXPECT_TRUE(f.game.app.RunUntil(
            [&] { return f.game.popups()->IsPopupOpen<Main::View::LevelEventMapPopup::LevelEventMapPopupView>(); }, 120));
    } else {
        EXPECT_FALSE(f.game.popups()->IsPopupOpen(play));
    }
    EXPECT_FALSE(f.game.popups()->IsPopupOpen<LostPopupView>());
    EXPECT_EQ(f.game.levelView()->GetGameObject().Children().size(), 0u) << "the board's views are gone";
    EXPECT_EQ(f.game.ErrorLines(), std::vector<std::string>{});
}

// With 3 balloons, 2 are left after the first move, so one more may be lost and the level is
// offered again. With 1, none is left, so the warning speaks of starting over and the event's map
// opens.
INSTANTIATE_TEST_SUITE_P(
    Balloons, LevelEventGiveUpTest,
    ::testing::Values(LevelEventGiveUpCase{"balloonsLeft", 3, "If you quit now, you'll lose one balloon!", true},
                      LevelEventGiveUpCase{"lastBalloonSpent", 1, "If you quit now, you'll start over from the first level!",
                                           false}),
    TestSupport::NameFrom<&LevelEventGiveUpCase::name>{});

// A replayed level gives up at once from every offer, by the back key as by the close button.
class ReplayedOfferTest : public ::testing::TestWithParam<std::string> {};

// Puts each offer over a level that has been started before, presses back once, and expects the
// lost popup without any warning on the way.
TEST_P(ReplayedOfferTest, theBackKeyGivesUpAtOnceIntoTheLostPopup) {
    ContinueOfferFixture f(4);
    // A count above the first start is what makes giving up immediate; without it the back key
    // would bring up the warning and the wait for the lost popup would fail.
    f.game.level()->levelProgress()->startedCount = 3;
    f.game.level()->TriggerFinished(FinishReason::OutOfMoves);
    f.game.app.RunFrames(120);
    // The level has ended and opened its own offer by now. Closing everything gives the four
    // offers the same starting point, and the one named by the parameter is then opened by hand.
    Main::View::MainView::instance()->CloseAllPopups();
    f.game.app.RunFrames(30);
    // Stays null if the parameter matches none of the names below, so a misspelt value fails the
    // assertion instead of testing nothing.
    Main::View::PopupView* offer = nullptr;
    const std::string& name = GetParam();
    if (name == "OutOfMoves") offer = f.Open<OutOfMovesPopupView>();
    if (name == "OutOfFreeTiles") offer = f.Open<Main::View::OutOfFreeTilesPopup::OutOfFreeTilesPopupView>();
    if (name == "NoMoreSolvableTiles") offer = f.Open<Main::View::NoMoreSolvableTilesPopup::NoMoreSolvableTilesPopupView>();
    if (name == "TimeOver") offer = f.Open<TimeOverPopupView>();
    ASSERT_NE(offer, nullptr);
    f.game.app.PressBack();
    ASSERT_TRUE(f.RunUntilLostPopup());
    // The pointer is of the general popup type, which is used here without the warning view, so
    // the cast goes to the type that has it. It relies on each of the four offers deriving from
    // that type.
    EXPECT_FALSE(dynamic_cast<MissingGoalsEndPopupView*>(offer)->giveUpInfoView()->visible());
    EXPECT_EQ(f.game.levelView()->GetGameObject().Children().size(), 0u) << "the board's views are gone";
    // No warning was shown, so there is no answer to track.
    EXPECT_EQ(f.Tracked("cancel"), 0);
    EXPECT_EQ(f.game.ErrorLines(), std::vector<std::string>{});
}

// The parameter both picks the popup and names the test, so a new value must also be a valid test
// name, without spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Offers, ReplayedOfferTest,
                         ::testing::Values("OutOfMoves", "OutOfFreeTiles", "NoMoreSolvableTiles", "TimeOver"),
                         [](const auto& info) { return info.param; });

// The two stuck-board offers by touches: paying continues the level as the offer says, with
// a joker bomb to aim, or with the board reshuffled.
struct StuckBoardOfferCase {
    std::string name;
    FinishReason reason;
};

class StuckBoardOfferTest : public ::testing::TestWithParam<StuckBoardOfferCase> {};

// Ends the level for the given reason, pays in the offer the level opens by itself, and checks the
// matching continuation: a joker bomb waiting to be aimed, or one reshuffle and a playable board.
TEST_P(StuckBoardOfferTest, payingContinuesTheLevelAsTheOfferSays) {
    using Game::Controller::BombController;
    ContinueOfferFixture f(4);
    SetDiamonds(25);
    auto* level = f.game.level();
    level->TriggerFinished(GetParam().reason);
    // The branches fetch different popup types and read the price from each; afterwards the common
    // base pointer is enough for waiting, paying and checking that the offer has closed.
    MissingGoalsEndPopupView* offer = nullptr;
    int price = 0;
    if (GetParam().reason == FinishReason::NoMoreSolvableTiles) {
        auto& popup = f.game.popups()->GetPopupView<Main::View::NoMoreSolvableTilesPopup::NoMoreSolvableTilesPopupView>();
        offer = &popup;
        price = popup.diamondsPrice;
    } else {
        auto& popup = f.game.popups()->GetPopupView<Main::View::OutOfFreeTilesPopup::OutOfFreeTilesPopupView>();
        offer = &popup;
        price = popup.diamondsPrice;
    }
    // With a price of 0 the balance check below would hold even if nothing had been paid.
    ASSERT_GT(price, 0);
    ASSERT_TRUE(f.game.app.RunUntil([&] { return Testing::PopupTakesTaps(offer); }, 600)) << "the level's own offer opens";
    // Counted before paying because the log may already hold reshuffles from earlier in the level;
    // the check then asks for exactly one more.
    const int reshufflesBefore = f.game.log.CountContaining("Performing reshuffle");
    f.Tap(offer->payButton());
    EXPECT_EQ(Currency::diamonds().value(), 25 - price);
    EXPECT_FALSE(level->finished);
    auto& bombs = Game::Controller::ControllerSingletons::Instance<BombController>();
    if (GetParam().reason == FinishReason::NoMoreSolvableTiles) {
        // This branch waits for aiming rather than for a playable board, since the bomb waits for
        // the player's touch.
        ASSERT_TRUE(f.game.app.RunUntil([&] { return bombs.aiming(); }, 600)) << "the joker bomb waits to be aimed";
        ASSERT_NE(bombs.booster(), nullptr);
        EXPECT_EQ(bombs.booster()->name(), Game::Model::Boosters::BoosterName::Joker);
    } else {
        ASSERT_TRUE(f.game.RunUntilPlayable(600));
        EXPECT_EQ(f.game.log.CountContaining("Performing reshuffle"), reshufflesBefore + 1);
    }
    EXPECT_FALSE(offer->isOpen());
    EXPECT_EQ(f.game.ErrorLines(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Offers, StuckBoardOfferTest,
                         ::testing::Values(StuckBoardOfferCase{"noMoreSolvableTiles", FinishReason::NoMoreSolvableTiles},
                                           StuckBoardOfferCase{"outOfFreeTiles", FinishReason::OutOfFreeTiles}),
                         TestSupport::NameFrom<&StuckBoardOfferCase::name>{});

// A continue that fails after the payment gives the diamonds back: here the joker bomb cannot
// start while another bomb is on the board, so the level goes on with that bomb alone.
TEST(ContinueOffersTest, aPaidContinueThatFailsGivesTheDiamondsBack) {
    // Declared before the fixture and so destroyed after it, which keeps the expected errors
    // covered from the start of the game to its end.
    TestSupport::ExpectedErrorLog expectedErrors;
    using Game::Controller::BombController;
    ContinueOfferFixture f(4);
    SetDiamonds(25);
    auto* level = f.game.level();
    level->TriggerFinished(FinishReason::NoMoreSolvableTiles);
    auto* offer = &f.game.popups()->GetPopupView<Main::View::NoMoreSolvableTilesPopup::NoMoreSolvableTilesPopupView>();
    ASSERT_TRUE(f.game.app.RunUntil([&] { return Testing::PopupTakesTaps(offer); }, 600));
    auto& bombs = Game::Controller::ControllerSingletons::Instance<BombController>();
    // Spawned while the offer is already open, so the offer still accepts the press and the clash
    // comes after the payment.
    bombs.SpawnBombDedicated(Game::Model::Boosters::BoosterName::Hammer, nullptr);
    ASSERT_TRUE(bombs.bombInProcess());
    f.Tap(offer->payButton());
    // An unchanged balance alone would also fit a payment that never happened. The log line
    // checked next tells the two apart, since it reports the price as given back.
    EXPECT_EQ(Currency::diamonds().value(), 25) << "the price came back";
    EXPECT_EQ(f.game.log.CountContaining("the continue failed after the payment - " + std::to_string(offer->diamondsPrice) +
                                         " diamonds given back"), 1);
    EXPECT_EQ(f.game.log.CountContaining("Booster already in process"), 1);
    ASSERT_NE(bombs.booster(), nullptr);
    EXPECT_EQ(bombs.booster()->name(), Game::Model::Boosters::BoosterName::Hammer) << "the bomb on the board is left as it was";
}

TEST(ContinueOffersTest, givingUpALevelOfAnUnknownGroupLogsAndEntersTheMap) {
    TestSupport::ExpectedErrorLog expectedErrors;
    ContinueOfferFixture f(4);
    // Lets the first close give up at once, so a single tap below reaches the choice by level
    // group.
    f.game.level()->levelProgress()->startedCount = 3;
    auto* offer = f.RunOutOfMoves();
    ASSERT_NE(offer, nullptr);
    // Changed only after the offer is open, so the level loads, plays and runs out of moves as an
    // ordinary map level and meets the unknown group when it is given up.
    f.game.level()->levelGroup = "Sandbox";
    f.TapClose(*offer);
    ASSERT_TRUE(f.game.app.RunUntil([] { return Map::View::MapView::instance() != nullptr; }, 900));
    // The whole list is compared, so any further error on the way back to the map would fail the
    // test as well.
    EXPECT_EQ(f.game.ErrorLines(), std::vector<std::string>{"MissingGoalsEndPopupView: Unknown levelGroup: Sandbox - back to the map"});
}

TEST(ContinueOffersTest, timeOverPaidResumesTheClockWithThirtyPointNineNineSeconds) {
    ContinueOfferFixture f(15);
    SetDiamonds(10);
    auto* level = f.game.level();
    // The test rests on this level being played against the clock; if the shipped level changed
    // its mode, it would stop here with a clear reason.
    ASSERT_EQ(level->mode(), Game::Model::Levels::Mode::Time);
    level->TriggerFinished(FinishReason::TimeOver);
    auto* offer = &f.game.popups()->GetPopupView<TimeOverPopupView>();
    ASSERT_TRUE(f.game.app.RunUntil([&] { return Testing::PopupTakesTaps(offer); }, 300));
    f.Tap(offer->payButton());
    EXPECT_EQ(Currency::diamonds().value(), 0);
    EXPECT_FALSE(level->finished);
    // Must be exactly 0: a pause left over from the end of the level or from the popup would keep
    // the clock standing after the purchase.
    ASSERT_EQ(level->pausedCounter, 0) << "the clock runs again in the frame of the purchase";
    // A running clock reads its seconds rounded to the nearest whole one: 30.99 s show as 31.
    EXPECT_NEAR(level->timeOverAt - Engine::Time::GameTime(), 30.99, 1e-3);
    EXPECT_EQ(level->remainingSeconds(), 31);
    ASSERT_TRUE(f.game.RunUntilPlayable(300));
    // Moves the clock to the point where 29.9 s are left, whatever time the wait for a playable
    // board has used. With 30.4 s left, for example, it advances 0.5 s, and 29.9 rounds to 30.
    f.game.app.AdvanceGameSeconds(static_cast<float>(level->timeOverAt - Engine::Time::GameTime() - 29.9));
    EXPECT_EQ(level->remainingSeconds(), 30);
    EXPECT_EQ(f.game.ErrorLines(), std::vector<std::string>{});
}

TEST(ContinueOffersTest, timeOverOnAClockThatRunsPaysNothingAndTheOfferStays) {
    TestSupport::ExpectedErrorLog expectedErrors;
    ContinueOfferFixture f(15);
    SetDiamonds(10);
    // Opened by hand without ending the level first, so the clock has not run out and the offer
    // has nothing to continue.
    auto* offer = f.Open<TimeOverPopupView>();
    ASSERT_NE(offer, nullptr);
    auto* level = f.game.level();
    // The popup's pause is the only one: without it the clock runs.
    while (level->pausedCounter > 0) level->UnpauseTimer();
    f.Tap(offer->payButton());
    // The ten diamonds would cover the price, so the untouched balance shows that the running
    // clock stopped the payment and not a lack of diamonds.
    EXPECT_EQ(Currency::diamonds().value(), 10);
    EXPECT_TRUE(offer->isOpen());
    EXPECT_EQ(f.game.log.CountContaining("the level cannot continue - nothing paid"), 1);
}

// --- pause -------------------------------------------------------------------------------------

class PauseFixture : public ContinueOfferFixture {
public:
    // Leaves a replayed level with one move made and the pause popup ready for taps. The move
    // comes before the back key because the warnings under test depend on a move having been made.
    PauseFixture() : ContinueOfferFixture(4) {
        game.level()->levelProgress()->startedCount = 3;
        EXPECT_TRUE(game.TapHintPair());
        EXPECT_TRUE(game.RunUntilPlayable(120));
        game.app.PressBack();
        pause = &game.popups()->GetPopupView<PausePopupView>();
        EXPECT_TRUE(game.app.RunUntil([&] { return Testing::PopupTakesTaps(pause); }, 300));
    }
    // Finds the button by its path below the popup, so renaming either object in the layout breaks
    // this helper.
    void TapGiveUp() { Tap(pause->GetGameObject().Find("Buttons/GiveUp")->GetComponent<Engine::Button>()); }
    // Filled at the end of the constructor, after this initial null has been set; the tests use it
    // without checking it again.
    PausePopupView* pause = nullptr;
};

// The button in the corner pauses as the back key does: a running level opens the pause
// popup with it; while input is blocked (a bomb, a beam, a popup on its way) a press does nothing.
TEST(PausePopupTest, thePauseButtonByTouchOpensThePauseWithTheLevelAndNothingWhileInputIsBlocked) {
    ContinueOfferFixture f(4);
    const auto* button = Engine::SceneManager::FindObjectOfType<Game::View::Hud::LevelPauseButtonView>();
    ASSERT_NE(button, nullptr);
    auto& pause = f.game.popups()->GetPopupView<PausePopupView>();

    // Must be matched by the unblocking below, or the second tap would be ignored like the first.
    f.game.levelView()->BlockInput();
    f.Tap(button);
    // Gives a press that was wrongly accepted time to open the popup before the check that it
    // stayed closed.
    f.game.app.RunFrames(30);
    EXPECT_FALSE(pause.isOpen()) << "input blocked";
    f.game.levelView()->UnblockInput();

    f.Tap(button);
    ASSERT_TRUE(f.game.app.RunUntil([&] { return Testing::PopupTakesTaps(&pause); }, 300));
    EXPECT_EQ(pause.level(), f.game.level());
    EXPECT_FALSE(f.game.level()->finished);
    // Shows that the pause opened by the button is left with the back key like any other and that
    // the level is playable afterwards.
    f.game.app.PressBack();
    ASSERT_TRUE(f.game.RunUntilPlayable(300));
}

// Opens the pause, finds no warning before give-up is pressed, and leaves by the back key, which
// must neither end the level nor cost a further tap.
TEST(PausePopupTest, itShowsTheLevelAndNoWarningAndItsBackKeyContinues) {
    PauseFixture f;
    EXPECT_EQ(f.pause->GetGameObject().FindChild("Title")->GetComponent<Engine::TextLabel>()->text, "Level 4");
    EXPECT_FALSE(f.pause->giveUpInfoView()->visible());
    f.game.app.PressBack();
    ASSERT_TRUE(f.game.RunUntilPlayable(300));
    EXPECT_EQ(f.pause->level(), nullptr) << "a closed pause holds no level";
    EXPECT_FALSE(f.game.level()->finished);
}

TEST(PausePopupTest, afterTheFirstMoveGivingUpWarnsOfTheEnergyUnitAboutToGoThenLeavesToTheMapWithoutALostPopup) {
    PauseFixture f;
    const int energy = Currency::energy().value();
    // The two bounds make the row of five icons meaningful: with at least 1 there is a full icon,
    // and with at most 4 there is an icon after the full ones to show as the one being lost.
    ASSERT_GT(energy, 0);
    ASSERT_LT(energy, 5);
    f.TapGiveUp();
    f.game.app.RunFrames(2);
    ASSERT_TRUE(f.pause->giveUpInfoView()->visible());
    EXPECT_EQ(ContinueOfferFixture::ShownReasons(*f.pause->giveUpInfoView()), std::vector<std::string>{"Energy"});
    for (int unit = 1; unit <= 5; ++unit) {
        // Adds the icon's number to a failure message, which would otherwise not tell which pass
        // of the loop failed.
        SCOPED_TRACE(unit);
        auto* icon = f.pause->giveUpInfoView()->GetGameObject().Find("GiveUpInfoContent/Holder/Energy/Units/Energy" + std::to_string(unit));
        // Each icon shows one of three states. With 3 units left, icons 1 to 3 are full, 4 is the
        // one being lost and 5 is empty; with 4 left, icon 5 is being lost and none is empty.
        EXPECT_EQ(icon->FindChild("Full")->ActiveSelf(), unit <= energy);
        EXPECT_EQ(icon->FindChild("Losing")->ActiveSelf(), unit == energy + 1);
        EXPECT_EQ(icon->FindChild("Empty")->ActiveSelf(), unit > energy + 1);
    }
    // Waits as long as the offer tests do between two presses, so that the second press is taken
    // as a new one and confirms giving up.
    f.game.app.RunFrames(40);
    f.TapGiveUp();
    ASSERT_TRUE(f.game.app.RunUntil([] { return Map::View::MapView::instance() != nullptr; }, 900));
    EXPECT_FALSE(f.game.popups()->IsPopupOpen<LostPopupView>());
    EXPECT_EQ(f.game.ErrorLines(), std::vector<std::string>{});
}

// The same first press as in the energy test, but with orbs collected: the orbs row must appear
// alone, so the energy row is held back.
TEST(PausePopupTest, collectedOrbsAreWarnedOfBeforeTheEnergy) {
    PauseFixture f;
    // Set directly on the level instead of being played for; the warning must show this number
    // with a plus sign, so 3 reads "+3".
    f.game.level()->collectedOrbs = 3;
    f.TapGiveUp();
    f.game.app.RunFrames(2);
    const auto& warning = *f.pause->giveUpInfoView();
    ASSERT_TRUE(warning.visible());
    EXPECT_EQ(ContinueOfferFixture::ShownReasons(warning), std::vector<std::string>{"Orbs"});
    EXPECT_EQ(warning.GetGameObject().Find("GiveUpInfoContent/Holder/Orbs/Losing/Value")->GetComponent<Engine::TextLabel>()->text, "+3");
}

}  // namespace
}  // namespace Tavorin::Tessaro::Scenes
