// The power-up strip of the level-start popup in the running game: locked below map level 24,
// the slots a level's mode fills, selecting by taps, buying a power-up the player has none of,
// and the starts on the board once Play has started the level.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Engine/Animation/Animator.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Time/Time.h"
#include "Game/Controller/ControllerSingletons.h"
#include "Game/Controller/SingleTilesController.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Tiles/SingleTile.h"
#include "Game/Model/Tiles/TileKind.h"
#include "Game/View/Hud/AnimationsView.h"
#include "Game/View/Hud/PowerUpStartAnimationView.h"
#include "Game/View/Tiles/TileView.h"
#include "Main/View/BuyPowerUpPopup/BuyPowerUpPopupView.h"
#include "Main/View/InfoHintView.h"
#include "Main/View/PlayPopupBase/PlayLockedPowerUpView.h"
#include "Main/View/PlayPopupBase/PlayMagicOrbsPowerUpView.h"
#include "Main/View/PlayPopupBase/PlayPowerUpView.h"
#include "Main/View/PlayPopupBase/PlayPowerUpsView.h"
#include "Scenes/PlayPopupFixture.h"
#include "Shared/Model/Currencies/CoinsCurrency.h"
#include "Shared/Model/PowerUps/PowerUpSelector.h"
#include "TestSupport/CaseNames.h"
#include "TestSupport/ExpectedErrorLog.h"

namespace Tavorin::Tessaro::Scenes {
namespace {

using Game::Model::Levels::Level;
using Main::View::PlayPopupBase::PlayPowerUpView;
using Shared::Model::PowerUps::PowerUp;
using Shared::Model::PowerUps::PowerUpSelector;
using State = PlayPowerUpView::State;
using Testing::PlayPopupFixture;
using Type = PowerUp::Type;

// Writes both limits, so the mode does not depend on what the shipped level has: 120 seconds and
// no moves make a time level.
void TimeLevel(Level& level) {
    level.totalSeconds = 120;
    level.totalMovesCount = 0;
}
// Neither seconds nor moves. The tests that need a moves level clear just the seconds instead and
// keep the moves the level ships with.
void SolveLevel(Level& level) {
    level.totalSeconds = 0;
    level.totalMovesCount = 0;
}

// Adds the strip to the popup fixture. The parts are looked up through the popup on every call, so
// the helpers work for whatever level was offered last.
class StripFixture : public PlayPopupFixture {
public:
    explicit StripFixture(int currentMapLevel) : PlayPopupFixture(currentMapLevel) {}
    Main::View::PlayPopupBase::PlayPowerUpsView& strip() const { return *popup->powerUpsView(); }
    PlayPowerUpView& Button(Type type) const { return strip().GetPowerUpView(type); }
    // Taps the button on the screen and then lets 0.6 game seconds pass, so that two presses in a
    // row on the same button both count.
    void Press(Type type) {
        game.app.TapWorld(Button(type).powerUpButton()->GetGameObject().GetTransform().Position());
        // Past the button's guard against double clicks.
        game.app.AdvanceGameSeconds(0.6f);
    }
    // Gives the slots in the order of the children, filler slots such as Locked1 included. It goes
    // by each slot's own switch, so a hidden parent does not empty the list.
    std::vector<std::string> ShownSlots() const {
        std::vector<std::string> shown;
        for (auto* slot : strip().GetGameObject().Find("Slots")->Children())
            if (slot->ActiveSelf()) shown.push_back(slot->Name());
        return shown;
    }
};

// Level 23 is the last one below the limit of 24. A press on a locked button has to explain the
// power-up and leave the selection empty.
TEST(PlayPowerUpsTest, belowMapLevelTwentyFourTheStripIsLockedAndAPressShowsWhatThePowerUpDoes) {
    StripFixture f(23);
    ASSERT_TRUE(f.Offer("Map", 23, TimeLevel));
    EXPECT_TRUE(f.Shows("ContentHolder/PowerUps/ContentLocked"));
    EXPECT_FALSE(f.Shows("ContentHolder/PowerUps/ContentActive"));
    // The same four slots as an unlocked time level has; the lock changes their state, not which
    // of them show.
    EXPECT_EQ(f.ShownSlots(), (std::vector<std::string>{"Hammer", "Highlight", "MagicOrbs", "Time"}));
    for (const Type type : {Type::Hammer, Type::Highlight, Type::MagicOrbs, Type::Time}) {
        EXPECT_FALSE(PowerUp::FindByType(type).available());
        EXPECT_EQ(f.Button(type).state(), State::Locked);
    }
    f.Press(Type::Highlight);
    auto* hint = Main::View::InfoHintView::instance();
    ASSERT_NE(hint, nullptr);
    ASSERT_NE(hint->clone(), nullptr) << "a hint shows";
    // The hint may carry more text than the description, so the description is searched for in it.
    EXPECT_NE(hint->clone()->GetGameObject().GetComponentInChildren<Engine::TextLabel>(true)->text.find(
                  PowerUp::FindByType(Type::Highlight).localizedDescription()),
              std::string::npos);
    EXPECT_EQ(PowerUpSelector::instance().currentPowerUp(), nullptr);
}

struct SlotsCase {
    std::string name;
    void (*change)(Level&);
    // In the order of the children under Slots, because ShownSlots keeps that order and the lists
    // are compared as they are.
    std::vector<std::string> shown;
};

class PlayPowerUpsSlotsTest : public ::testing::TestWithParam<SlotsCase> {};

// Solve mode has two power-ups, Hammer and MagicOrbs, so Locked1 fills the third slot. Time mode
// has four and needs no filler.
TEST_P(PlayPowerUpsSlotsTest, fromMapLevelTwentyFourTheModesPowerUpsAreAvailableInThreeSlotsAtLeast) {
    StripFixture f(24);
    ASSERT_TRUE(f.Offer("Map", 24, GetParam().change));
    EXPECT_TRUE(f.Shows("ContentHolder/PowerUps/ContentActive"));
    EXPECT_FALSE(f.Shows("ContentHolder/PowerUps/ContentLocked"));
    EXPECT_EQ(f.ShownSlots(), GetParam().shown);
    // The strip also has views for power-ups of other modes; those are switched off and are passed
    // over here.
    for (const auto* view : f.strip().powerUpViews())
        if (view->GetGameObject().ActiveSelf()) {
            EXPECT_TRUE(view->powerUp()->available()) << view->GetGameObject().Name();
        }
}

INSTANTIATE_TEST_SUITE_P(Modes, PlayPowerUpsSlotsTest,
                         ::testing::Values(SlotsCase{"solve", SolveLevel, {"Hammer", "MagicOrbs", "Locked1"}},
                                           SlotsCase{"time", TimeLevel, {"Hammer", "Highlight", "MagicOrbs", "Time"}}),
                         TestSupport::NameFrom<&SlotsCase::name>{});

TEST(PlayPowerUpsTest, aPressSelectsAnotherMovesTheSelectionAndPressingTheSelectedOneClearsIt) {
    // Two of each are in stock, because with none a press would open the buy popup instead of
    // selecting.
    PowerUp::FindByType(Type::Hammer).Increase(2);
    PowerUp::FindByType(Type::MagicOrbs).Increase(2);
    StripFixture f(30);
    ASSERT_TRUE(f.Offer("Map", 30, SolveLevel));
    f.Press(Type::Hammer);
    // Compared by address: FindByType gives the one object of a type, and the selector points to
    // that same object.
    EXPECT_EQ(PowerUpSelector::instance().currentPowerUp(), &PowerUp::FindByType(Type::Hammer));
    // The selector is checked right after the press, the button's state and its children after one
    // more frame.
    f.game.app.RunFrames(1);
    EXPECT_EQ(f.Button(Type::Hammer).state(), State::Selected);
    EXPECT_TRUE(f.Shows("ContentHolder/PowerUps/Slots/Hammer/PowerUp/Active"));
    f.Press(Type::MagicOrbs);
    EXPECT_EQ(PowerUpSelector::instance().currentPowerUp(), &PowerUp::FindByType(Type::MagicOrbs));
    f.game.app.RunFrames(1);
    // The selector holds one power-up at a time, so choosing MagicOrbs has to put the Hammer
    // button back without a press on it.
    EXPECT_EQ(f.Button(Type::Hammer).state(), State::Inactive);
    // The Hammer was selected and dropped without being spent, so its button shows the amount and
    // not the Add sign it has at zero.
    EXPECT_TRUE(f.Shows("ContentHolder/PowerUps/Slots/Hammer/PowerUp/Inactive/Value"));
    f.Press(Type::MagicOrbs);
    EXPECT_EQ(PowerUpSelector::instance().currentPowerUp(), nullptr);
}

TEST(PlayPowerUpsTest, withNoneLeftAPressOpensTheBuyPopupWhosePurchasePlaysBothSelectAnimationsAndEndsSelected) {
    auto& coins = Shared::Model::Currencies::Currency::coins();
    coins.Increase(1000, Shared::Model::Currencies::Currency::IncreaseReason::Won);
    StripFixture f(30);
    ASSERT_TRUE(f.Offer("Map", 30, SolveLevel));
    // The whole test rests on an empty stock: with a Hammer left, the press below would select it
    // and no popup would open.
    ASSERT_EQ(PowerUp::FindByType(Type::Hammer).amount(), 0);
    EXPECT_TRUE(f.Shows("ContentHolder/PowerUps/Slots/Hammer/PowerUp/Inactive/Add"));
    f.Press(Type::Hammer);
    auto& buy = f.game.popups()->GetPopupView<Main::View::BuyPowerUpPopup::BuyPowerUpPopupView>();
    // The view exists before it is open, so the test waits until it takes taps; an earlier tap on
    // its button could be lost.
    ASSERT_TRUE(f.game.app.RunUntil([&] { return Testing::PopupTakesTaps(&buy); }, 300));
    EXPECT_EQ(buy.powerUpType, Type::Hammer);
    // Hammer costs diamonds in the shipped table; the player has 50.
    f.game.app.TapWorld(buy.buttonButton()->GetGameObject().GetTransform().Position());
    // There is no second press on the Hammer: the purchase itself has to lead to the selection,
    // after the first animation has reached its end.
    ASSERT_TRUE(f.game.app.RunUntil([&] { return PowerUpSelector::instance().currentPowerUp() != nullptr; }, 300));
    // One purchase brings three, from 0 to 3, and selecting uses none of them.
    EXPECT_EQ(PowerUp::FindByType(Type::Hammer).amount(), 3);
    EXPECT_EQ(f.game.log.CountContaining("Playing PowerUpChooseSelectInactive, waiting for End"), 1);
    // Gives the second animation time to run out before the state and the log are read.
    f.game.app.RunFrames(60);
    EXPECT_EQ(PowerUpSelector::instance().currentPowerUp(), &PowerUp::FindByType(Type::Hammer));
    EXPECT_EQ(f.Button(Type::Hammer).state(), State::Selected);
    EXPECT_EQ(f.game.log.CountContaining("did not end within"), 0) << "both animations reached their end";
    EXPECT_EQ(f.game.ErrorLines(), std::vector<std::string>{});
}

// Starts the offered level by Play with `type` chosen and waits until it takes taps.
bool PlayWith(StripFixture& f, Type type) {
    // One in stock lets the press select instead of opening the buy popup, and lets the tests see
    // it spent: the amount is back at 0 once the level has started.
    PowerUp::FindByType(type).Increase(1);
    f.Press(type);
    // If the press did not choose the power-up, the level would start without it; false stops the
    // calling test here.
    if (PowerUpSelector::instance().currentPowerUp() != &PowerUp::FindByType(type)) return false;
    f.game.app.TapWorld(f.popup->playButton()->GetGameObject().GetTransform().Position());
    // The level exists well before the board is free, and the start routine may still have the
    // power-up to give. Callers wait on for what they need.
    return f.game.app.RunUntil([&] { return f.game.level() != nullptr; }, 900);
}

TEST(PlayPowerUpsTest, aLevelStartedWithTimeGainsTwelveSecondsInThreeStepsOfFourLeavingAThirdOfASecondApart) {
    StripFixture f(30);
    ASSERT_TRUE(f.Offer("Map", 30, TimeLevel));
    ASSERT_TRUE(PlayWith(f, Type::Time));
    auto* level = f.game.level();
    // The clock gets its seconds when the level is dealt, some frames after the level exists;
    // only what comes after that is a gain.
    ASSERT_TRUE(f.game.app.RunUntil([&] { return level->remainingSeconds() > 0; }, 600));
    const int dealt = level->remainingSeconds();
    std::vector<double> gains;
    int previous = dealt;
    ASSERT_TRUE(f.game.app.RunUntil([&] {
        const int now = level->remainingSeconds();
        // Apart from the gains the clock stands still or falls, so a rise is a gain. From 120 it
        // goes up by 4 three times, 12 in all; a second running out in between can make a step
        // read 3, which the tolerance of 1 allows.
        if (now > previous) {
            gains.push_back(Engine::Time::GameTime());
            EXPECT_NEAR(now - previous, 4, 1) << "one clock's seconds";
        }
        // Taken over on a fall too, so the next gain is measured from the latest reading and not
        // from the highest.
        previous = now;
        return gains.size() == 3;
    }, 1800));
    EXPECT_NEAR(gains[1] - gains[0], 0.3, 0.05);
    EXPECT_NEAR(gains[2] - gains[1], 0.3, 0.05);
    EXPECT_EQ(PowerUp::FindByType(Type::Time).amount(), 0) << "spent at the start";
    ASSERT_TRUE(f.game.RunUntilPlayable(600));
    EXPECT_EQ(f.game.ErrorLines(), std::vector<std::string>{});
}

// A time level leaves its blocked tiles undimmed; the Highlight power-up chosen on its popup
// dims them from the start, in a wave over the board.
class HighlightStartTest : public ::testing::TestWithParam<bool> {};

TEST_P(HighlightStartTest, aTimeLevelDimsItsBlockedTilesOnlyWhenStartedWithTheHighlight) {
    const bool highlight = GetParam();
    StripFixture f(30);
    ASSERT_TRUE(f.Offer("Map", 30, TimeLevel));
    if (highlight) {
        ASSERT_TRUE(PlayWith(f, Type::Highlight));
    } else {
        // Play is tapped with nothing selected, so the level starts without a power-up and serves
        // as the comparison.
        f.game.app.TapWorld(f.popup->playButton()->GetGameObject().GetTransform().Position());
        ASSERT_TRUE(f.game.app.RunUntil([&] { return f.game.level() != nullptr; }, 900));
    }
    ASSERT_TRUE(f.game.RunUntilPlayable(900));
    f.game.app.RunFrames(30);  // the wave has crossed the board
    auto* level = f.game.level();
    EXPECT_EQ(f.game.levelView()->dimBlockedTiles, highlight);
    int blocked = 0, dimmed = 0;
    for (auto* tile : level->remainingTiles()) {
        if (tile->isAccessible()) continue;
        ++blocked;
        // A blocked tile without a view counts as blocked but not as dimmed, so with the Highlight
        // a missing view fails the comparison below.
        if (auto* view = Game::View::Tiles::TileView::FindByTile(*tile); view && view->showAsBlocked) ++dimmed;
    }
    // Without a blocked tile both counts would be 0, and the next check would pass with or without
    // the Highlight.
    ASSERT_GT(blocked, 0);
    EXPECT_EQ(dimmed, highlight ? blocked : 0);
    if (highlight) {
        EXPECT_EQ(PowerUp::FindByType(Type::Highlight).amount(), 0) << "spent at the start";
    }
    EXPECT_EQ(f.game.ErrorLines(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Start, HighlightStartTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "withTheHighlight" : "withNone"); });

// Without its picture in the start animation the power-up still gives what it was bought
// for, at once, and says so; the board is free afterwards.
TEST(PlayPowerUpsTest, aStartAnimationWithoutThePowerUpsPictureGivesItsMoveAtOnce) {
    // Declared before the fixture, so it is there for the game's whole run and goes after it.
    TestSupport::ExpectedErrorLog expectedErrors;
    StripFixture f(30);
    ASSERT_TRUE(f.Offer("Map", 30, [](Level& level) { level.totalSeconds = 0; }));
    ASSERT_TRUE(PlayWith(f, Type::Moves));
    // The level screen is up; its start routine has not reached the power-up yet.
    auto* start = Engine::SceneManager::FindObjectOfType<Game::View::Hud::PowerUpStartAnimationView>(true);
    ASSERT_NE(start, nullptr);
    // Built from the view's own constants, so the test follows a change of the container's name or
    // of the prefix.
    Engine::GameObject* moves = start->GetGameObject().Find(std::string(Game::View::Hud::PowerUpStartAnimationView::CONTAINER_CHILD) + "/" +
                                                            Game::View::Hud::PowerUpStartAnimationView::CHILD_PREFIX + "Moves");
    ASSERT_NE(moves, nullptr);
    // Shows that the start routine has not dealt with the power-up yet; the picture has to be gone
    // before it does.
    ASSERT_EQ(f.game.log.CountContaining("applying it without"), 0);
    Engine::Destroy(moves);
    auto* level = f.game.level();
    ASSERT_TRUE(f.game.RunUntilPlayable(900));
    // The board is free by now, so the move must have been given during the start, with no
    // animation to wait for.
    EXPECT_EQ(level->bonusMovesCount, 1);
    EXPECT_EQ(f.game.log.CountContaining("No start animation for Moves - applying it without"), 1);
}

// The start animation tells its routine that the power-up's picture has been shown, by its
// clip's end event or by being hidden. When neither comes, the routine waits its bound out,
// says so, gives the power-up and lets the player play.
TEST(PlayPowerUpsTest, aStartAnimationThatNeverEndsHoldsTheLevelOnlyForItsBound) {
    using Game::View::Hud::AnimationsView;
    StripFixture f(30);
    ASSERT_TRUE(f.Offer("Map", 30, [](Level& level) { level.totalSeconds = 0; }));
    ASSERT_TRUE(PlayWith(f, Type::Moves));
    auto* start = Engine::SceneManager::FindObjectOfType<Game::View::Hud::PowerUpStartAnimationView>(true);
    ASSERT_NE(start, nullptr);
    // The animation has to be under way before it is stopped: earlier its start could undo the
    // steps below, later its end might already have been reported.
    ASSERT_TRUE(f.game.app.RunUntil([&] { return start->animationRunning(); }, 900));
    // Neither the clip's end event nor the hide after its duration ever comes.
    auto* animations = AnimationsView::instance();
    ASSERT_NE(animations, nullptr);
    Engine::GameObject* animation = animations->GetAnimation(AnimationsView::AnimationName::PowerUpStart);
    ASSERT_NE(animation, nullptr);
    auto* animator = animation->GetComponent<Engine::Animator>();
    ASSERT_NE(animator, nullptr);
    // Stops the clip, so its end event does not come; the call after it drops the hide that was
    // scheduled for the clip's duration.
    animator->SetEnabled(false);
    animations->CancelInvoke();
    // Taken just after the animation was seen running, not at the exact start of the routine's
    // wait; the margin of 0.1 seconds below covers the difference.
    const double waitStart = Engine::Time::GameTime();
    auto* level = f.game.level();

    ASSERT_TRUE(f.game.app.RunUntil([&] { return f.game.log.CountContaining("did not end within") > 0; }, 60 * 10))
        << "the routine waits for ever";
    const double waited = Engine::Time::GameTime() - waitStart;
    EXPECT_GE(waited, PlayPowerUpView::START_ANIMATION_WAIT_SECONDS - 0.1);
    EXPECT_LE(waited, PlayPowerUpView::START_ANIMATION_WAIT_SECONDS + 0.1);
    EXPECT_TRUE(start->animationRunning()) << "the bound, not the animation, ended the wait";
    // The 6 is written out in the expected text, so a change of START_ANIMATION_WAIT_SECONDS needs
    // a change here too.
    EXPECT_EQ(f.game.log.CountContaining("The start animation of Moves did not end within 6 s - going on"), 1);

    ASSERT_TRUE(f.game.app.RunUntil([&] { return level->bonusMovesCount == 1; }, 600)) << "the power-up still gives its move";
    ASSERT_TRUE(f.game.RunUntilPlayable(600));
    // The scheduled hide was cancelled above, so the animation has to be put away in some other
    // way once the wait is over.
    EXPECT_FALSE(animation->ActiveSelf()) << "the animation is put away";
    EXPECT_EQ(f.game.ErrorLines(), std::vector<std::string>{});
}

TEST(PlayPowerUpsTest, aLevelStartedWithMovesGainsOneMove) {
    StripFixture f(30);
    ASSERT_TRUE(f.Offer("Map", 30, [](Level& level) { level.totalSeconds = 0; }));
    // Makes sure that clearing the seconds leaves a moves level, the mode the Moves power-up is
    // chosen for.
    ASSERT_EQ(f.popup->level()->mode(), Game::Model::Levels::Mode::Moves);
    ASSERT_TRUE(PlayWith(f, Type::Moves));
    auto* level = f.game.level();
    ASSERT_TRUE(f.game.app.RunUntil([&] { return level->bonusMovesCount == 1; }, 1800));
    ASSERT_TRUE(f.game.RunUntilPlayable(600));
    // Checked again once the board is free, because a move given a second time would make it 2
    // after the wait above had ended.
    EXPECT_EQ(level->bonusMovesCount, 1);
    EXPECT_EQ(f.game.ErrorLines(), std::vector<std::string>{});
}

TEST(PlayPowerUpsTest, aLevelStartedWithMagicOrbsSendsItsOrbsAsActivatorsThatTurnTwoPairsIntoSingleTiles) {
    StripFixture f(30);
    ASSERT_TRUE(f.Offer("Map", 30, SolveLevel));
    ASSERT_TRUE(PlayWith(f, Type::MagicOrbs));
    auto* level = f.game.level();
    // Counts afresh on every call, so the same function gives the number before and after the
    // orbs.
    const auto singleTiles = [level] {
        return std::count_if(level->remainingTiles().begin(), level->remainingTiles().end(),
                             [](const auto* tile) { return Game::Model::Tiles::TileAs<const Game::Model::Tiles::SingleTile>(tile) != nullptr; });
    };
    // Before the deal there are no tiles, and single tiles of the level's own would later be taken
    // for the orbs' work.
    ASSERT_TRUE(f.game.app.RunUntil([&] { return level->remainingTiles().size() > 0; }, 600));
    const auto dealtSingles = singleTiles();
    auto& controller = Game::Controller::ControllerSingletons::Instance<Game::Controller::SingleTilesController>();
    ASSERT_TRUE(f.game.RunUntilPlayable(900));
    EXPECT_EQ(controller.flightsStarted(), Main::View::PlayPopupBase::PlayMagicOrbsPowerUpView::DEFAULT_ACTIVATORS_COUNT)
        << "one flight per orb of the start animation";
    EXPECT_EQ(controller.flightsEndedWithoutLanding(), 0);
    // Two pairs are 2 x 2 = 4 tiles. The difference is compared, since the level may be dealt with
    // single tiles of its own.
    EXPECT_EQ(singleTiles() - dealtSingles, 4);
    EXPECT_EQ(PowerUp::FindByType(Type::MagicOrbs).usedCount(), 1);
    EXPECT_EQ(f.game.ErrorLines(), std::vector<std::string>{});
}

TEST(PlayPowerUpsTest, aLevelStartedWithTheHammerSpendsOneAndLeavesTheBoardAsDealt) {
    StripFixture f(30);
    ASSERT_TRUE(f.Offer("Map", 30, SolveLevel));
    ASSERT_TRUE(PlayWith(f, Type::Hammer));
    ASSERT_TRUE(f.game.RunUntilPlayable(900));
    auto* level = f.game.level();
    EXPECT_EQ(PowerUp::FindByType(Type::Hammer).amount(), 0);
    EXPECT_EQ(PowerUp::FindByType(Type::Hammer).usedCount(), 1);
    // Compared with the count the level started with, so a tile removed by the Hammer during the
    // start would show.
    EXPECT_EQ(static_cast<int>(level->remainingTiles().size()), level->initialRemainingTilesCount);
    // Both log lines about a start animation, the one for a missing picture and the one for a wait
    // that ran out, contain these words, so 0 rules out both.
    EXPECT_EQ(f.game.log.CountContaining("start animation"), 0);
    EXPECT_EQ(f.game.ErrorLines(), std::vector<std::string>{});
}

}  // namespace
}  // namespace Tavorin::Tessaro::Scenes
