// The level event's map by touches through the game's scenes over the in-process fake event
// server: a new event's intro and the walk to level 1, the walk by a gift after a won level
// with the gift popup and the box gone, the finish and the won popup after level 8, no
// balloons (the start over and the buy-energy popup), an ended event, a gift claimed earlier
// and delivered at the next opening, the back key during a walk, a walk the animator lacks,
// and the level buttons.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Animation/AnimatorController.h"
#include "Engine/Rendering/Image.h"
#include "Engine/Rendering/RectTransform.h"
#include "Engine/Services/Clock.h"
#include "Engine/Services/Services.h"
#include "Engine/Time/Time.h"
#include "Game/Model/Levels/LevelEventMap.h"
#include "Game/View/Hud/CharacterView.h"
#include "Map/Model/MapModel.h"
#include "Main/View/Common/AnimationWaits.h"
#include "Main/View/LevelEventBuyEnergyPopup/LevelEventBuyEnergyPopupView.h"
#include "Main/View/LevelEventIntroPopup/LevelEventIntroPopupView.h"
#include "Main/View/LevelEventMapPopup/LevelEventMapButtonView.h"
#include "Main/View/LevelEventMapPopup/LevelEventMapPopupView.h"
#include "Main/View/LevelEventMapPopup/LevelEventMapStates.h"
#include "Main/View/LevelEventOverPopup/LevelEventOverPopupView.h"
#include "Main/View/LevelEventPlayPopup/LevelEventPlayPopupView.h"
#include "Main/View/LevelEventWonPopup/LevelEventWonPopupView.h"
#include "Main/View/OpenGiftPopup/OpenGiftPopupView.h"
#include "Scenes/EventPopupsFlow.h"
#include "Scenes/MapEntrySteps.h"
#include "Shared/Model/Currencies/Currency.h"
#include "Shared/Model/Currencies/LevelEventEnergyCurrency.h"
#include "Shared/Model/Events/EventBase.h"
#include "Shared/Model/Events/EventLocal.h"
#include "Shared/Model/Events/LevelEvent.h"
#include "TestSupport/CaseNames.h"
#include "TestSupport/ExpectedErrorLog.h"
#include "TestSupport/PictureGolden.h"

namespace Tavorin::Tessaro::Scenes {
namespace {

using Game::Model::Levels::LevelEventMap;
using Main::View::LevelEventBuyEnergyPopup::LevelEventBuyEnergyPopupView;
using Main::View::LevelEventIntroPopup::LevelEventIntroPopupView;
using Main::View::LevelEventMapPopup::LevelEventMapButtonView;
using Main::View::LevelEventMapPopup::LevelEventMapPopupView;
using Main::View::LevelEventMapPopup::LevelEventMapStates;
using Main::View::LevelEventOverPopup::LevelEventOverPopupView;
using Main::View::LevelEventWonPopup::LevelEventWonPopupView;
using Main::View::OpenGiftPopup::OpenGiftPopupView;
using Shared::Model::Currencies::Currency;
using Shared::Model::Events::EventBase;
using Strings = std::vector<std::string>;

constexpr TestSupport::PictureTolerance kPopupTolerance{.channel = 4, .pixels = 200};

// The map of a player at map level 40; `introsSeen` as for the fake event server.
class LevelEventMapFlow : public Testing::EventPopupsFlow {
public:
    // By default both intros count as seen, so the map entry opens neither and a test reaches the
    // bare map. A test that wants the level event's intro passes {"Orb"} alone. `beforeStart` goes
    // to the base class, ahead of the map levels set here and the start tap.
    explicit LevelEventMapFlow(std::initializer_list<const char*> introsSeen = {"Orb", "Level"},
                               const std::function<void()>& beforeStart = {})
        : EventPopupsFlow(introsSeen, beforeStart) {
        auto& map = Map::Model::MapModel::instance();
        map.SetCurrentLevelNumberUncapped(40);
        map.SetPreviousLevelNumberUncapped(40);
        map.Save();
        EXPECT_TRUE(Testing::TapStartPlay(game->app));
    }
    LevelEventMapPopupView& mapPopup() const { return Popup<LevelEventMapPopupView>(); }
    // Has to succeed before StandAt or any use of `event`, which stays null until then. It returns
    // false when the map does not come to take taps, and also when there is no current level
    // event.
    bool EnterMap() {
        if (!game->RunUntilMapTakesTaps()) return false;
        event = EventBase::currentLevelEvent();
        return event != nullptr;
    }
    // Opens the event's map as its button on the map does, and records the states its
    // animator passes until the after-open sequence has ended; a gift popup on the way is
    // tapped away once it takes taps, its index kept.
    Strings OpenAndWatch(int frames = 900) {
        game->mainView()->OpenPopupNamed("LevelEventMapPopupView");
        return WatchUntilIdle(frames);
    }
    // Uses the RunUntil condition as a probe that samples the animators while it waits. Call it
    // directly when something else opens the map, as the intro's button does; OpenAndWatch opens
    // it first. Running out of frames is not reported: the states gathered so far are returned,
    // and the caller's comparison has to notice.
    Strings WatchUntilIdle(int frames = 900) {
        Strings states;
        auto& map = mapPopup();
        auto& gift = Popup<OpenGiftPopupView>();
        // The popup counts its finished sequences, and the count is taken before the wait, so a
        // sequence that ended in an earlier opening is not mistaken for the one being watched.
        const int ended = map.sequencesEnded();
        // From the opening on: before it the animator still stands where it was left.
        bool opened = false;
        foxJumps = 0;
        bool jumping = false;
        game->app.RunUntil(
            [&] {
                opened = opened || map.opening() || map.animating();
                if (auto* animator = map.mapAnimator(); animator && opened) {
                    const std::string state = animator->CurrentStateName(0);
                    // A state lasts many frames but is noted once: LevelEvent2-3, LevelEvent2-3,
                    // Idle, LevelEvent3-Gift gives two entries. Since Idle is not stored, the same
                    // walk played again right after an Idle would not be noted a second time
                    // either.
                    if (!state.empty() && state != "Idle" && (states.empty() || states.back() != state))
                        states.push_back(state);
                }
                if (auto* fox = FoxAnimator(); fox && opened) {
                    // Counts the frames on which the jump begins, not those it lasts: no, yes,
                    // yes, no, yes makes two jumps. `jumping` carries the previous frame's answer.
                    const bool jumpNow = fox->CurrentStateName(0) == LevelEventMapStates::FOX_JUMP;
                    foxJumps += jumpNow && !jumping ? 1 : 0;
                    jumping = jumpNow;
                }
                // Waiting for delivered() makes sure the index is read from a gift that has been
                // handed out. The tap has to stop the popup taking taps, otherwise the next frame
                // would note the same index again.
                if (Testing::PopupTakesTaps(&gift) && gift.delivered()) {
                    giftIndices.push_back(gift.giftIndex);
                    Tap(gift.clickCoverButton());
                }
                // The sequence may end while the gift popup is still on the screen, so the watch
                // also waits until that popup is neither open nor closing. What the caller does
                // next then meets the map alone.
                return map.sequencesEnded() > ended && !IsOpen(gift) && !game->popups()->IsPopupClosing(gift);
            },
            frames);
        return states;
    }
    // Gives null when the fox, its rig or the animator is absent, and the watch then leaves the
    // jumps uncounted for that frame.
    Engine::Animator* FoxAnimator() const {
        auto* fox = mapPopup().fox();
        auto* rig = fox ? fox->GetGameObject().FindChild(LevelEventMapPopupView::Parts::FOX_RIG) : nullptr;
        return rig ? rig->GetComponent<Engine::Animator>() : nullptr;
    }
    // An open popup is not enough: during a walk the map is open but must refuse touches, so the
    // raycaster has to be there and enabled as well.
    bool MapTakesTouches() const {
        auto* raycaster = mapPopup().graphicRaycaster();
        return raycaster && raycaster->Enabled() && Testing::PopupTakesTaps(&mapPopup());
    }
    // The map after `won` levels won, its gifts handed out, seen once so the next win walks.
    void StandAt(int won) {
        // Wins the levels in order from 1 and claims and delivers after each, so no gift is left
        // for the watched opening: StandAt(4) passes the first gift at level 3. The opening and
        // closing at the end let the popup remember the fox's level, won + 1, from which the next
        // walk starts. It needs balloons, because an opening without them sends the map back to
        // level 1.
        auto& eventMap = LevelEventMap::instance();
        eventMap.ResetForEventId(event->id());
        for (int n = 1; n <= won; ++n) {
            eventMap.LevelWon(n);
            eventMap.ClaimGiftIndex();
            eventMap.GiftDelivered();
        }
        OpenAndWatch();
        CloseMap();
    }
    void CloseMap() {
        Tap(mapPopup().closeButtonButton());
        EXPECT_TRUE(RunUntilClosed(mapPopup()));
    }
    Strings ShownButtonStates() const {
        Strings shown;
        for (const auto& button : mapPopup().levelEventMapButtonViews()) shown.push_back(button->shownState());
        return shown;
    }

    // Null until EnterMap has succeeded.
    std::shared_ptr<Shared::Model::Events::LevelEvent> event;
    // Grows over all watches of a flow, while foxJumps starts again from zero with each one.
    // StandAt adds nothing here, as it delivers its gifts before it opens the map.
    std::vector<int> giftIndices;
    // How often the fox jumped during the last watch: once at the start of every walk.
    int foxJumps = 0;
};

TEST(LevelEventMapPopupTest, aNewEventsIntroPlaysItsClipThenWalksTheFoxToLevelOneWithoutAGift) {
    LevelEventMapFlow flow({"Orb"});
    auto& intro = flow.Popup<LevelEventIntroPopupView>();
    ASSERT_TRUE(flow.RunUntilTakesTaps(intro));
    flow.Tap(intro.button());
    // The intro's button opens the map by itself, so the test only watches. EnterMap is not
    // called, since the intro comes up over the map before the map could take taps.
    const Strings states = flow.WatchUntilIdle();
    EXPECT_EQ(states, (Strings{LevelEventMapStates::INTRO, "LevelEvent0-1"}));
    EXPECT_EQ(flow.foxJumps, 1);
    EXPECT_TRUE(flow.giftIndices.empty());
    EXPECT_EQ(flow.mapPopup().previousLevelNumber, 1);
    EXPECT_TRUE(flow.MapTakesTouches()) << "touches come back after the walk";
    EXPECT_EQ(flow.ShownButtonStates(), (Strings{"Current", "Locked", "Locked", "Locked", "Locked", "Locked", "Locked", "Locked"}));
    EXPECT_EQ(LevelEventMap::instance().maxLevelNumberUncapped(), 1);
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(flow.game->app, "popups/level-event-map-start", kPopupTolerance));
    EXPECT_EQ(flow.game->ErrorLines(), Strings{});
}

TEST(LevelEventMapPopupTest, afterLevelThreeTheFoxWalksByTheFirstGiftWhoseBoxIsGoneFromThenOn) {
    LevelEventMapFlow flow;
    ASSERT_TRUE(flow.EnterMap());
    flow.StandAt(2);
    // Two levels won put the fox on level 3, and the first gift's box is still there to be
    // compared with after the win.
    ASSERT_EQ(flow.mapPopup().previousLevelNumber, 3);
    EXPECT_TRUE(flow.mapPopup().giftChild(1)->ActiveSelf());
    LevelEventMap::instance().LevelWon(3);
    const Strings states = flow.OpenAndWatch();
    // Three states but two jumps: LevelEvent2-3 is the pose left by the earlier opening, which the
    // animator still holds when the map opens. The new walks are 3 to the gift and the gift to 4.
    EXPECT_EQ(states, (Strings{"LevelEvent2-3", "LevelEvent3-Gift", "LevelEventGift-4"})) << "from where it stood";
    EXPECT_EQ(flow.foxJumps, 2) << "to the gift and on from it";
    EXPECT_EQ(flow.giftIndices, std::vector<int>{1});
    EXPECT_FALSE(flow.mapPopup().giftChild(1)->ActiveSelf());
    EXPECT_TRUE(flow.mapPopup().giftChild(2)->ActiveSelf());
    EXPECT_EQ(LevelEventMap::instance().pendingGiftIndex(), 0) << "delivered";
    EXPECT_EQ(flow.ShownButtonStates(), (Strings{"Solved", "Solved", "Solved", "Current", "Locked", "Locked", "Locked", "Locked"}));
    EXPECT_TRUE(flow.MapTakesTouches());
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(flow.game->app, "popups/level-event-map-midway", kPopupTolerance));
}

TEST(LevelEventMapPopupTest, afterLevelEightTheLastGiftTheFinishAndTheWonPopup) {
    // A clock that stands still: the last gift's hour of energy counts down on the picture.
    auto clock = std::make_shared<Engine::FakeClock>(Engine::Services::Clock().UtcNow());
    // The clock is set through the callback so that it is in place before the game starts.
    // Capturing by reference is enough, because `clock` is declared before the flow and outlives
    // it.
    LevelEventMapFlow flow({"Orb", "Level"}, [&] { Engine::Services::SetClock(clock); });
    ASSERT_TRUE(flow.EnterMap());
    flow.StandAt(7);
    LevelEventMap::instance().LevelWon(8);
    const Strings states = flow.OpenAndWatch();
    // Level 8 has no level after it, so the walk from the last gift ends in the finish and not on
    // a ninth level. LevelEvent7-8 is again the pose the fox was left in.
    EXPECT_EQ(states, (Strings{"LevelEvent7-8", "LevelEvent8-Gift", LevelEventMapStates::FINISH}));
    EXPECT_EQ(flow.giftIndices, std::vector<int>{3});
    EXPECT_TRUE(LevelEventMap::instance().playedThrough());
    auto& won = flow.Popup<LevelEventWonPopupView>();
    ASSERT_TRUE(flow.RunUntilTakesTaps(won));
    flow.game->app.RunFrames(2);
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(flow.game->app, "popups/level-event-won", kPopupTolerance));
    flow.Tap(won.button());
    EXPECT_TRUE(flow.game->RunUntilMapTakesTaps()) << "back on the map with every popup closed";
}

struct NoBalloonsCase {
    const char* name;
    int won;  // the fox stands on level won + 1
    Strings states;
    int foxJumps;
};
void PrintTo(const NoBalloonsCase& c, std::ostream* os) { *os << c.name; }

class LevelEventMapPopupNoBalloonsTest : public ::testing::TestWithParam<NoBalloonsCase> {};

TEST_P(LevelEventMapPopupNoBalloonsTest, withoutBalloonsTheMapStartsOverAndOffersBalloons) {
    const NoBalloonsCase& c = GetParam();
    LevelEventMapFlow flow;
    ASSERT_TRUE(flow.EnterMap());
    flow.StandAt(c.won);
    // Emptied after StandAt and not before, since its own opening would already have sent the map
    // back to level 1 and lost the levels won.
    Currency::levelEventEnergy().SetValue(0);
    const Strings states = flow.OpenAndWatch();
    EXPECT_EQ(states, c.states);
    EXPECT_EQ(flow.foxJumps, c.foxJumps);
    EXPECT_EQ(LevelEventMap::instance().currentLevelNumberUncapped(), 1);
    EXPECT_EQ(flow.mapPopup().previousLevelNumber, 1);
    EXPECT_TRUE(flow.RunUntilTakesTaps(flow.Popup<LevelEventBuyEnergyPopupView>()));
    EXPECT_EQ(flow.ShownButtonStates()[0], "Current");
}

// On level five the fox is first seen in its old pose 4-5, then walks back to the start and on to
// level one: three states, two jumps. On level one it already stands where the start over would
// take it, so only the held pose 0-1 is seen and nothing jumps.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelEventMapPopupNoBalloonsTest,
    ::testing::Values(NoBalloonsCase{"onLevelFive", 4, {"LevelEvent4-5", "LevelEvent5-0", "LevelEvent0-1"}, 2},
                      NoBalloonsCase{"onLevelOne", 0, {"LevelEvent0-1"}, 0}),
    TestSupport::NameFrom<&NoBalloonsCase::name>{});

TEST(LevelEventMapPopupTest, anEndedEventShowsTheOverPopupAfterTheWalkWhoseButtonGoesBackToTheMap) {
    LevelEventMapFlow flow;
    ASSERT_TRUE(flow.EnterMap());
    // Moved into the past after the map entry, so the event is still the current one when EnterMap
    // fetches it and has ended by the time its map opens.
    flow.event->endsAt = Engine::Services::Clock().UtcNow() - std::chrono::seconds(1);
    flow.OpenAndWatch();
    auto& over = flow.Popup<LevelEventOverPopupView>();
    ASSERT_TRUE(flow.RunUntilTakesTaps(over));
    flow.Tap(over.button());
    EXPECT_TRUE(flow.RunUntilClosed(over));
    EXPECT_TRUE(flow.game->RunUntilMapTakesTaps()) << "back on the map with every popup closed";
    EXPECT_FALSE(flow.IsOpen(flow.mapPopup()));
    EXPECT_TRUE(flow.RunUntilEventsAnswered()) << "the map entry asks for the next event";
}

TEST(LevelEventMapPopupTest, aGiftClaimedButNotDeliveredIsHandedOutAtTheNextOpening) {
    LevelEventMapFlow flow;
    ASSERT_TRUE(flow.EnterMap());
    auto& eventMap = LevelEventMap::instance();
    // The wins are entered without opening the map, so the gift after level 3 is still unclaimed
    // and the claim below returns 1. With the claim made but GiftDelivered() left out, the next
    // opening has to hand it out.
    for (int n = 1; n <= 3; ++n) eventMap.LevelWon(n);
    // An opening cut short after the claim: the gift stays pending.
    ASSERT_EQ(eventMap.ClaimGiftIndex(), 1);
    flow.OpenAndWatch();
    EXPECT_EQ(flow.giftIndices, std::vector<int>{1});
    EXPECT_EQ(eventMap.pendingGiftIndex(), 0);
    EXPECT_FALSE(flow.mapPopup().giftChild(1)->ActiveSelf());
}

// The first opening of a run, four levels won and the first gift handed out in an earlier one:
// with balloons the fox stands on level five, without them the map starts over; either way
// the first gift's box stays gone and the second's stays.
class LevelEventMapPopupFirstOpeningTest : public ::testing::TestWithParam<int> {};

TEST_P(LevelEventMapPopupFirstOpeningTest, showsOnlyTheGiftsNotYetHandedOut) {
    LevelEventMapFlow flow;
    ASSERT_TRUE(flow.EnterMap());
    auto& eventMap = LevelEventMap::instance();
    // Repeats the steps of StandAt without its opening, because this test is about the popup's
    // first opening; the -1 checked below would otherwise already be a level.
    eventMap.ResetForEventId(flow.event->id());
    for (int n = 1; n <= 4; ++n) {
        eventMap.LevelWon(n);
        eventMap.ClaimGiftIndex();
        eventMap.GiftDelivered();
    }
    ASSERT_TRUE(eventMap.GiftClaimed(1));
    Currency::levelEventEnergy().SetValue(GetParam());
    ASSERT_EQ(flow.mapPopup().previousLevelNumber, -1) << "not opened yet in this run";
    flow.OpenAndWatch();
    EXPECT_TRUE(flow.giftIndices.empty()) << "nothing more to hand out";
    EXPECT_FALSE(flow.mapPopup().giftChild(1)->ActiveInHierarchy());
    EXPECT_TRUE(flow.mapPopup().giftChild(2)->ActiveInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(Balloons, LevelEventMapPopupFirstOpeningTest, ::testing::Values(3, 0));

TEST(LevelEventMapPopupTest, theBackKeyDuringAWalkClosesTheMapAndTheNextOpeningTakesTouchesAgain) {
    LevelEventMapFlow flow;
    ASSERT_TRUE(flow.EnterMap());
    flow.StandAt(1);
    LevelEventMap::instance().LevelWon(2);
    flow.game->mainView()->OpenPopupNamed("LevelEventMapPopupView");
    // The back key has to fall in the middle of the walk, so the wait ends on the first frame the
    // map reports that it is animating.
    ASSERT_TRUE(flow.game->app.RunUntil([&] { return flow.mapPopup().animating(); }, 300));
    EXPECT_FALSE(flow.MapTakesTouches());
    flow.game->app.PressBack();
    ASSERT_TRUE(flow.RunUntilClosed(flow.mapPopup()));
    // The animator still holds the cut walk until the popup opens; then the walk comes again.
    const Strings states = flow.OpenAndWatch();
    // Guards the iterators below, which step back two from the end. Only the last two states are
    // compared because the cut walk may be noted ahead of them.
    ASSERT_GE(states.size(), 2u);
    EXPECT_EQ(Strings(states.end() - 2, states.end()), (Strings{"LevelEvent1-2", "LevelEvent2-3"}));
    EXPECT_TRUE(flow.MapTakesTouches());
    EXPECT_EQ(flow.mapPopup().previousLevelNumber, 3);
}

// A walk the map's animator has no state for holds the map no longer than the wait's grace:
// the touches come back and the fox's level is kept, rather than the map waiting for good.
TEST(LevelEventMapPopupTest, aWalkTheAnimatorLacksHoldsTheMapNoLongerThanTheGraceAndGivesTheTouchesBack) {
    TestSupport::ExpectedErrorLog expectedErrors;
    LevelEventMapFlow flow;
    ASSERT_TRUE(flow.EnterMap());
    flow.StandAt(1);
    auto& map = flow.mapPopup();
    Engine::Animator* animator = map.mapAnimator();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(animator->Controller(), nullptr);
    // The state is removed from a copy, which is then given to this animator, so the controller it
    // came with keeps all its states.
    auto controller = std::make_shared<Engine::AnimatorController>(*animator->Controller());
    // With level 2 won the fox has to go on to level 3, so the walk to 3 is the one to take away.
    const std::string missing = LevelEventMapStates::Walk(3);
    for (auto& layer : controller->layers)
        std::erase_if(layer.states, [&](const Engine::AnimatorState& state) { return state.name == missing; });
    animator->SetController(controller);
    LevelEventMap::instance().LevelWon(2);

    const int ended = map.sequencesEnded();
    flow.game->mainView()->OpenPopupNamed("LevelEventMapPopupView");
    ASSERT_TRUE(flow.game->app.RunUntil([&] { return map.animating(); }, 300));
    EXPECT_FALSE(flow.MapTakesTouches());
    const double from = Engine::Time::GameTime();
    ASSERT_TRUE(flow.game->app.RunUntil([&] { return map.sequencesEnded() > ended; }, 600));
    // Measured in game time from the first frame of the walk, with 0.1 s allowed for the frames
    // around it. The 600 frames above are merely the limit for giving up.
    EXPECT_LE(Engine::Time::GameTime() - from, Main::View::Common::AnimationWaits::GRACE_SECONDS + 0.1);
    EXPECT_TRUE(flow.game->app.RunUntil([&] { return flow.MapTakesTouches(); }, 10));
    EXPECT_EQ(map.previousLevelNumber, 3);
    EXPECT_EQ(flow.game->log.CountContaining("No state " + missing), 1);
}

struct ButtonsCase {
    int won;
    Strings states;
};

class LevelEventMapPopupButtonsTest : public ::testing::TestWithParam<ButtonsCase> {};

TEST_P(LevelEventMapPopupButtonsTest, lockedAheadCurrentOnTheLevelSolvedBehindAndNumbersFromTheCurrentOn) {
    LevelEventMapFlow flow;
    ASSERT_TRUE(flow.EnterMap());
    flow.StandAt(GetParam().won);
    // StandAt has already walked the fox there, so this second opening shows the map at rest with
    // no new level won.
    flow.OpenAndWatch();
    EXPECT_EQ(flow.ShownButtonStates(), GetParam().states);
    // With four levels won, buttons 1 to 4 hide their numbers and 5 to 8 show them. With eight won
    // this is 9, beyond the last button, so none shows a number.
    const int current = GetParam().won + 1;
    for (const auto& button : flow.mapPopup().levelEventMapButtonViews())
        EXPECT_EQ(button->numberShown(), button->levelNumber() >= current) << button->levelNumber();
    if (GetParam().won == 8) {
        EXPECT_TRUE(TestSupport::FrameMatchesGolden(flow.game->app, "popups/level-event-map-played", kPopupTolerance));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LevelEventMapPopupButtonsTest,
    ::testing::Values(ButtonsCase{0, {"Current", "Locked", "Locked", "Locked", "Locked", "Locked", "Locked", "Locked"}},
                      ButtonsCase{4, {"Solved", "Solved", "Solved", "Solved", "Current", "Locked", "Locked", "Locked"}},
                      ButtonsCase{8, {"Solved", "Solved", "Solved", "Solved", "Solved", "Solved", "Solved", "Solved"}}),
    [](const auto& info) { return "won" + std::to_string(info.param.won); });

// Every current level c of the map over its own eight buttons: L locked, C current, S solved,
// and whether each shows its number (n for a number, - for none).
TEST(LevelEventMapPopupTest, eachCurrentLevelLocksTheButtonsAheadAndSolvesThoseBehind) {
    LevelEventMapFlow flow;
    ASSERT_TRUE(flow.EnterMap());
    flow.StandAt(0);
    const struct {
        int current;
        const char* states;
        const char* numbers;
    } cases[] = {
        {1, "CLLLLLLL", "nnnnnnnn"}, {2, "SCLLLLLL", "-nnnnnnn"}, {3, "SSCLLLLL", "--nnnnnn"},
        {4, "SSSCLLLL", "---nnnnn"}, {5, "SSSSCLLL", "----nnnn"}, {6, "SSSSSCLL", "-----nnn"},
        {7, "SSSSSSCL", "------nn"}, {8, "SSSSSSSC", "-------n"}, {9, "SSSSSSSS", "--------"},
    };
    const auto& buttons = flow.mapPopup().levelEventMapButtonViews();
    ASSERT_EQ(buttons.size(), 8u);
    for (const auto& c : cases) {
        std::string states, numbers;
        for (const auto& button : buttons) {
            // Sets the button directly, so nine positions need no wins and no further openings.
            // Current level 9 stands for a map played through.
            button->UpdateState(c.current);
            // The names Locked, Current and Solved differ in their first letter, so one letter per
            // button is enough for the comparison.
            states += button->shownState().substr(0, 1);
            numbers += button->numberShown() ? 'n' : '-';
        }
        EXPECT_EQ(states, c.states) << "current " << c.current;
        EXPECT_EQ(numbers, c.numbers) << "current " << c.current;
    }
}

// The comparisons are strict, so rectangles that merely touch do not overlap: one ending at x = 10
// is clear of one beginning at 10.
bool Overlap(const Engine::RectF& a, const Engine::RectF& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}
Engine::RectF BoundsOf(const Engine::GameObject& object) {
    const auto* rect = object.GetComponent<Engine::RectTransform>();
    return rect ? rect->WorldBounds() : Engine::RectF{};
}

class LevelEventMapPopupFoxPlaceTest : public ::testing::TestWithParam<int> {};

// Wherever the fox ends up, the level numbers shown stay readable and its balloons stay below
// the title: after `won` levels it stands by level won + 1, after 8 at the finish.
TEST_P(LevelEventMapPopupFoxPlaceTest, theFoxHidesNoLevelNumberAndItsBalloonsNoTitle) {
    const int won = GetParam();
    LevelEventMapFlow flow;
    ASSERT_TRUE(flow.EnterMap());
    flow.StandAt(won);
    flow.OpenAndWatch();
    flow.game->app.RunFrames(1);
    auto* fox = flow.mapPopup().fox();
    ASSERT_NE(fox, nullptr);
    const Engine::RectF foxRect = BoundsOf(fox->GetGameObject());
    int numbersSeen = 0;
    for (const auto& button : flow.mapPopup().levelEventMapButtonViews()) {
        if (!button->numberShown()) continue;
        auto* number = button->GetGameObject().FindChild(LevelEventMapButtonView::Parts::LEVEL_NUMBER);
        ASSERT_NE(number, nullptr);
        ++numbersSeen;
        EXPECT_FALSE(Overlap(foxRect, BoundsOf(*number))) << "the fox covers level " << button->levelNumber();
    }
    // Proves that the loop compared something: after three levels won, five numbers must have been
    // found. After eight none is shown, and 0 is the right count.
    EXPECT_EQ(numbersSeen, 8 - won);
    auto* title = flow.mapPopup().GetGameObject().FindChild(LevelEventMapPopupView::Parts::TITLE);
    ASSERT_NE(title, nullptr);
    const Engine::RectF titleRect = BoundsOf(*title);
    // BoundsOf gives a default rectangle for an object without a RectTransform, so the title has
    // to have a width before the balloons are compared with it.
    ASSERT_GT(titleRect.width, 0);
    int balloonsSeen = 0;
    for (auto* image : fox->GetGameObject().GetComponentsInChildren<Engine::Image>()) {
        const auto& balloon = image->GetGameObject();
        // Matches on the whole path, so an image below an object named for a balloon is included
        // too. The count afterwards makes sure that the filter found the three expected.
        if (balloon.Path().find("Balloon") == std::string::npos) continue;
        ++balloonsSeen;
        EXPECT_FALSE(Overlap(BoundsOf(balloon), titleRect)) << balloon.Path();
    }
    EXPECT_EQ(balloonsSeen, 3) << "three balloons for full energy";
}

// Range leaves out its end, so this runs from 0 to 8 levels won: the fox by each of the eight
// levels and at the finish.
INSTANTIATE_TEST_SUITE_P(Stands, LevelEventMapPopupFoxPlaceTest, ::testing::Range(0, 9),
                         [](const auto& info) { return "won" + std::to_string(info.param); });

TEST(LevelEventMapPopupTest, theCurrentLevelsButtonOffersItsLevel) {
    LevelEventMapFlow flow;
    ASSERT_TRUE(flow.EnterMap());
    flow.StandAt(1);
    flow.OpenAndWatch();
    ASSERT_TRUE(flow.MapTakesTouches());
    // The list counts from 0, so index 1 is level 2, the current one after a single win.
    flow.Tap(flow.mapPopup().levelEventMapButtonViews()[1]->button());
    auto& play = flow.Popup<Main::View::LevelEventPlayPopup::LevelEventPlayPopupView>();
    ASSERT_TRUE(flow.RunUntilTakesTaps(play));
    EXPECT_EQ(play.level()->number, 2);
    EXPECT_FALSE(play.retry);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Scenes
