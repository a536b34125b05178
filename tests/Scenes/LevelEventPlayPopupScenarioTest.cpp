// The level event's level-start popup and the popups around it, by touches through the game's
// scenes over the in-process fake event server: the bar that grows with the event's progress,
// the title, "Retry" and the gift markers, Play of a running and of an ended event, closing
// back to the event's map, the out-of-balloons popup paying once at 0 balloons, and the
// balloon slots of the energy info.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Services/Clock.h"
#include "Engine/Services/Services.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Levels/LevelEventMap.h"
#include "Main/View/LevelEventBuyEnergyPopup/LevelEventBuyEnergyPopupView.h"
#include "Main/View/LevelEventEnergyInfoPopup/LevelEventEnergyInfoPopupView.h"
#include "Main/View/LevelEventOverPopup/LevelEventOverPopupView.h"
#include "Main/View/LevelEventPlayPopup/LevelEventPlayPopupView.h"
#include "Main/View/LevelEventMapPopup/LevelEventMapPopupView.h"
#include "Main/View/ShopPopup/ShopPopupView.h"
#include "Scenes/EventPopupsFlow.h"
#include "Scenes/MapEntrySteps.h"
#include "Shared/Model/Currencies/Currency.h"
#include "Shared/Model/Currencies/DiamondsCurrency.h"
#include "Shared/Model/Currencies/LevelEventEnergyCurrency.h"
#include "Shared/Model/Events/EventBase.h"
#include "Shared/Model/Events/LevelEvent.h"
#include "TestSupport/CaseNames.h"
#include "TestSupport/PictureGolden.h"

namespace Tavorin::Tessaro::Scenes {
namespace {

using Game::Model::Levels::Level;
using Game::Model::Levels::LevelEventMap;
using Main::View::LevelEventBuyEnergyPopup::LevelEventBuyEnergyPopupView;
using Main::View::LevelEventEnergyInfoPopup::LevelEventEnergyInfoPopupView;
using Main::View::LevelEventOverPopup::LevelEventOverPopupView;
using Main::View::LevelEventPlayPopup::LevelEventPlayPopupView;
using Main::View::LevelEventMapPopup::LevelEventMapPopupView;
using Shared::Model::Currencies::Currency;
using Shared::Model::Events::EventBase;

// Shared by the picture comparisons for the level-start, event-over and buy-energy popups, so all
// three are held to the same limits.
constexpr TestSupport::PictureTolerance kPopupTolerance{.channel = 4, .pixels = 200};
// The level the main map is entered at, not a level of the event: the event's own levels are
// passed to PlayLevel and WinAndClaim and count from 1.
constexpr int EVENT_MAP_LEVEL = 40;

// --- the bar's width ----------------------------------------------------------------------

struct BarCase {
    int currentLevel;
    int width;
};

class LevelEventBarWidthTest : public ::testing::TestWithParam<BarCase> {};

// The width is 100 plus 900/8 = 112.5 for each level past the first, cut to a whole number: level
// 2 gives 212.5, stored as 212, and level 4 gives 437.5, stored as 437. Level 9, one past the last
// of the eight, fills the bar at 1000. Levels outside 1 to 9 are held at the ends, so 0 gives 100
// and 12 gives 1000.
TEST_P(LevelEventBarWidthTest, growsByAnEighthOfNineHundredPerLevelFromOneHundred) {
    EXPECT_EQ(LevelEventPlayPopupView::BarWidthFor(GetParam().currentLevel), GetParam().width);
}

// 0 is a map not yet reset for the event; 12 a stored value past the end.
INSTANTIATE_TEST_SUITE_P(Levels, LevelEventBarWidthTest,
                         ::testing::Values(BarCase{1, 100}, BarCase{2, 212}, BarCase{3, 325}, BarCase{4, 437},
                                           BarCase{9, 1000}, BarCase{0, 100}, BarCase{12, 1000}),
                         [](const auto& info) { return "level" + std::to_string(info.param.currentLevel); });

// --- the popup on the map ------------------------------------------------------------------

// Both intros seen: the map entry opens nothing, and the level event runs with its map reset.
class LevelEventPlayFlow : public Testing::EventPopupsFlow {
public:
    // The hook is handed on to the base class, so a test can put something in place ahead of the
    // game, as the buy-energy test does with its clock.
    explicit LevelEventPlayFlow(const std::function<void()>& beforeStart = {})
        : EventPopupsFlow({"Orb", "Level"}, beforeStart) {
        // A constructor cannot use the ASSERT macros, which return from the function, so a failed
        // map entry is recorded here and the constructor goes on. The checks after it must
        // therefore cope with a half-made state.
        EXPECT_NO_FATAL_FAILURE(Testing::EnterMapAt(*game, EVENT_MAP_LEVEL));
        event = EventBase::currentLevelEvent();
        EXPECT_NE(event, nullptr);
        // The event may still be null here because the check above does not stop the run. The
        // fallback only keeps a null pointer from being followed; the id must match for the map's
        // progress to belong to this event.
        EXPECT_EQ(LevelEventMap::instance().eventId(), event ? event->id() : "");
    }
    // The view can be fetched before it is shown, so tests may take the reference first and then
    // wait on it.
    LevelEventPlayPopupView& play() const { return Popup<LevelEventPlayPopupView>(); }
    // As the event map's level button does.
    void PlayLevel(int number, bool retry = false) {
        // The level is made from the event's group and handed over with its ownership, so each
        // call builds a new one. Which popup follows depends on the balloons: with none left the
        // buy-energy popup comes up instead of the level-start popup.
        game->mainView()->PlayLevelEventLevel(std::make_unique<Level>(event->levelGroup(), number), retry);
    }
    // Waits until the popup accepts taps, so it suits only tests that have balloons. A test that
    // looks at the popup while it is still opening, or expects another popup, calls PlayLevel
    // itself.
    bool OpenPlay(int number, bool retry = false) {
        PlayLevel(number, retry);
        return RunUntilTakesTaps(play());
    }
    void ClosePlay() {
        Tap(play().closeButtonButton());
        EXPECT_TRUE(RunUntilClosed(play()));
    }
    // Level `won` of the event was won and the map popup has handed out what lay on the way.
    static void WinAndClaim(int won) {
        // Works on the one shared event map, so no flow object is needed, but a flow must exist
        // first for the map to be reset for the event. Callers win the levels in rising order from
        // 1; after level 2 the current level is 3.
        auto& eventMap = LevelEventMap::instance();
        eventMap.LevelWon(won);
        eventMap.ClaimGiftIndex();
        eventMap.GiftDelivered();
    }

    // The same object the game uses, not a copy: moving its end time here changes what the popup
    // sees when Play is tapped.
    std::shared_ptr<Shared::Model::Events::LevelEvent> event;
};

// Two openings are needed because the popup remembers the width it last showed. With levels 1 and
// 2 won the first opening stands at 325 for level 3; after level 3 is won the second starts at 325
// and grows to 437 for level 4.
TEST(LevelEventPlayPopupTest, theFirstOpeningShowsTheBarAtOnceAndTheNextGrowsItFromThereInASecond) {
    LevelEventPlayFlow flow;
    for (int won = 1; won <= 2; ++won) LevelEventPlayFlow::WinAndClaim(won);
    ASSERT_EQ(LevelEventMap::instance().currentLevelNumberUncapped(), 3);
    flow.PlayLevel(3);
    // Caught while the popup is still opening, which OpenPlay would run past, so a bar that began
    // at another width would be seen.
    ASSERT_TRUE(flow.game->app.RunUntil([&] { return flow.play().opening(); }, 60));
    EXPECT_FLOAT_EQ(flow.play().barWidth(), 325) << "no growth at the first opening";
    ASSERT_TRUE(flow.RunUntilTakesTaps(flow.play()));
    // At 60 frames a second this is longer than the one-second growth, so a bar that was growing
    // would have moved by now.
    flow.game->app.RunFrames(70);
    EXPECT_FLOAT_EQ(flow.play().barWidth(), 325);
    EXPECT_EQ(flow.play().titleText()->text, "3/8");
    EXPECT_EQ(flow.play().playText()->text, "Play");
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(flow.game->app, "popups/level-event-play", kPopupTolerance));
    flow.ClosePlay();
    EXPECT_TRUE(flow.RunUntilTakesTaps(flow.Popup<LevelEventMapPopupView>())) << "closing goes back to the event's map";
    // Closing the level-start popup brought up the event map's popup; it is cleared away so that
    // the second opening begins from the bare map.
    flow.game->mainView()->CloseAllPopups();
    flow.game->app.RunFrames(30);

    LevelEventPlayFlow::WinAndClaim(3);
    ASSERT_TRUE(flow.OpenPlay(4));
    EXPECT_FLOAT_EQ(flow.play().barWidth(), 325) << "it starts where it stood";
    flow.game->app.RunFrames(30);  // half a second
    EXPECT_GT(flow.play().barWidth(), 325);
    EXPECT_LT(flow.play().barWidth(), 437);
    // Together with the 30 frames above this makes 70, just past the full second, so the bar must
    // have reached its end.
    flow.game->app.RunFrames(40);
    EXPECT_FLOAT_EQ(flow.play().barWidth(), 437);
    // The end width is what the next opening will start from.
    EXPECT_FLOAT_EQ(flow.play().previousBarWidth, 437);
    EXPECT_EQ(flow.game->ErrorLines(), std::vector<std::string>{});
}

struct MarkersCase {
    const char* name;
    int levelsWon;
    bool retry;
    const char* title;
    const char* playLabel;
    // One marker name per gift, in gift order; the whole list is compared, so a wrong number of
    // gifts fails too.
    std::vector<std::string> markers;
};
// GoogleTest finds this by argument lookup and prints the case's name in failures instead of its
// raw bytes.
void PrintTo(const MarkersCase& c, std::ostream* os) { *os << c.name; }

class LevelEventPlayMarkersTest : public ::testing::TestWithParam<MarkersCase> {};

// The current level is one past the levels won, so 4 wins give the title "5/8". By then the first
// gift is claimed, and after 6 wins the second is as well.
TEST_P(LevelEventPlayMarkersTest, theTitleThePlayLabelAndTheGiftMarkersFollowTheEventsMap) {
    const MarkersCase& c = GetParam();
    LevelEventPlayFlow flow;
    for (int won = 1; won <= c.levelsWon; ++won) LevelEventPlayFlow::WinAndClaim(won);
    const int level = LevelEventMap::instance().currentLevelNumberCapped();
    ASSERT_TRUE(flow.OpenPlay(level, c.retry));
    EXPECT_EQ(flow.play().titleText()->text, c.title);
    EXPECT_EQ(flow.play().playText()->text, c.playLabel);
    std::vector<std::string> markers;
    for (int gift = 1; gift <= LevelEventPlayPopupView::GIFT_COUNT; ++gift) {
        // A gift without a marker yields a null pointer; it becomes "none" so that the comparison
        // fails readably rather than crashing.
        const auto* shown = flow.play().shownGiftMarker(gift);
        markers.push_back(shown ? shown->Name() : "none");
    }
    EXPECT_EQ(markers, c.markers);
}

INSTANTIATE_TEST_SUITE_P(
    Progress, LevelEventPlayMarkersTest,
    ::testing::Values(MarkersCase{"first", 0, false, "1/8", "Play", {"Available", "Available", "Available"}},
                      MarkersCase{"fifthRetried", 4, true, "5/8", "Retry", {"Claimed", "Available", "Available"}},
                      MarkersCase{"twoGifts", 6, false, "7/8", "Play", {"Claimed", "Claimed", "Available"}}),
    TestSupport::NameFrom<&MarkersCase::name>{});

TEST(LevelEventPlayPopupTest, playOfARunningEventStartsTheLevelOfTheEventsGroup) {
    LevelEventPlayFlow flow;
    ASSERT_TRUE(flow.OpenPlay(1));
    flow.Tap(flow.play().playButton());
    // The level stays null until its scene is up, so this waits for it, for up to 900 frames.
    ASSERT_TRUE(flow.game->app.RunUntil([&] { return flow.game->level() != nullptr; }, 900));
    // The number alone would not tell the event's level 1 from level 1 of another group.
    EXPECT_EQ(flow.game->level()->levelGroup, flow.event->levelGroup());
    EXPECT_EQ(flow.game->level()->number, 1);
    EXPECT_EQ(flow.game->ErrorLines(), std::vector<std::string>{});
}

TEST(LevelEventPlayPopupTest, playOfAnEventThatEndedMeanwhileShowsItsEndWhoseButtonGoesBackToTheMap) {
    LevelEventPlayFlow flow;
    ASSERT_TRUE(flow.OpenPlay(1));
    // The end is moved only after the popup has opened, so the tap on Play is what first meets an
    // ended event.
    flow.event->endsAt = Engine::Services::Clock().UtcNow() - std::chrono::seconds(1);
    flow.Tap(flow.play().playButton());
    auto& over = flow.Popup<LevelEventOverPopupView>();
    ASSERT_TRUE(flow.RunUntilTakesTaps(over));
    EXPECT_FALSE(flow.IsOpen(flow.play()));
    EXPECT_EQ(flow.game->level(), nullptr) << "no level starts";
    flow.game->app.RunFrames(2);
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(flow.game->app, "popups/level-event-over", kPopupTolerance));
    flow.Tap(over.button());
    EXPECT_TRUE(flow.RunUntilClosed(over));
    // Checked before waiting for the map to take taps, because the entry is a passing state that
    // would be over by then.
    EXPECT_TRUE(flow.game->app.RunUntil([&] { return flow.game->mainView()->enteringMap(); }, 60)) << "the map entry runs";
    EXPECT_TRUE(flow.game->RunUntilMapTakesTaps());
    EXPECT_TRUE(flow.RunUntilEventsAnswered());
}

// --- out of balloons ----------------------------------------------------------------------

struct BuyEnergyCase {
    const char* name;
    int diamonds;
    int presses;
    int diamondsAfter;
    int balloonsAfter;
    bool shopOpens;
};
void PrintTo(const BuyEnergyCase& c, std::ostream* os) { *os << c.name; }

class LevelEventBuyEnergyTest : public ::testing::TestWithParam<BuyEnergyCase> {};

// The price is 6 diamonds for all 3 balloons. With 5 nothing is paid and the shop opens; with 6
// the purse drops to 0; with 20 and two presses it ends at 14, not 8, because the second press
// must not pay.
TEST_P(LevelEventBuyEnergyTest, theButtonPaysSixDiamondsOnceAtNoBalloonsOrOpensTheShop) {
    const BuyEnergyCase& c = GetParam();
    // A clock that stands still, so the time until the balloons come back is the same each run.
    auto clock = std::make_shared<Engine::FakeClock>(Engine::Services::Clock().UtcNow());
    // The clock is set through the hook so that the game already starts on it; the recharge text
    // can then be compared to the second.
    LevelEventPlayFlow flow([&] { Engine::Services::SetClock(clock); });
    auto& diamonds = Currency::diamonds();
    diamonds.SetValue(c.diamonds);
    auto& balloons = Currency::levelEventEnergy();
    // Must be set before the level is asked for, since the balloon count decides which popup
    // opens.
    balloons.SetValue(0);
    flow.PlayLevel(2);
    auto& buy = flow.Popup<LevelEventBuyEnergyPopupView>();
    ASSERT_TRUE(flow.RunUntilTakesTaps(buy)) << "no balloon: the level waits for balloons";
    EXPECT_FALSE(flow.IsOpen(flow.play()));
    EXPECT_EQ(buy.level, 2);
    EXPECT_TRUE(buy.button()->Interactable());
    EXPECT_EQ(buy.rechargeInfoText()->text, "Recharged in 6:00:00");
    // Only the "six" case meets this condition, so one picture is compared with one fixed number
    // of diamonds.
    if (c.presses == 1 && !c.shopOpens) {
        flow.game->app.RunFrames(2);
        EXPECT_TRUE(TestSupport::FrameMatchesGolden(flow.game->app, "popups/level-event-buy-energy", kPopupTolerance));
    }
    for (int press = 0; press < c.presses; ++press) {
        flow.Tap(buy.button());
        // Only a few frames pass between presses, so the second tap comes right after the first,
        // before the popup has had long to close.
        flow.game->app.RunFrames(3);
    }
    EXPECT_EQ(diamonds.value(), c.diamondsAfter);
    EXPECT_EQ(balloons.value(), c.balloonsAfter);
    auto& shop = flow.Popup<Main::View::ShopPopup::ShopPopupView>();
    EXPECT_EQ(flow.IsOpen(shop), c.shopOpens);
    if (c.shopOpens) {
        // More than a second, enough for the popup to have closed if it were going to; it must
        // stay open behind the shop.
        flow.game->app.RunFrames(70);
        EXPECT_TRUE(flow.IsOpen(buy)) << "still out of balloons";
        return;
    }
    EXPECT_FALSE(buy.button()->Interactable()) << "full balloons cannot be paid for again";
    EXPECT_TRUE(flow.RunUntilClosed(buy, 90)) << "closes within its next update";
}

INSTANTIATE_TEST_SUITE_P(Diamonds, LevelEventBuyEnergyTest,
                         ::testing::Values(BuyEnergyCase{"five", 5, 1, 5, 0, true},
                                           BuyEnergyCase{"six", 6, 1, 0, 3, false},
                                           BuyEnergyCase{"twoPressesPayOnce", 20, 2, 14, 3, false}),
                         TestSupport::NameFrom<&BuyEnergyCase::name>{});

// With 2 balloons, slots 1 and 2 must be full and slot 3 empty. The popup is closed and opened
// again for each count from 0 to 3, so each round checks what an opening shows for the value set
// just before it.
TEST(LevelEventEnergyInfoTest, eachSlotShowsFullUpToTheBalloonsThereAndEmptyAfter) {
    LevelEventPlayFlow flow;
    auto& info = flow.Popup<LevelEventEnergyInfoPopupView>();
    for (int balloons = 0; balloons <= 3; ++balloons) {
        Currency::levelEventEnergy().SetValue(balloons);
        flow.game->mainView()->OpenPopup<LevelEventEnergyInfoPopupView>();
        ASSERT_TRUE(flow.RunUntilTakesTaps(info));
        for (int slot = 1; slot <= LevelEventEnergyInfoPopupView::SLOT_COUNT; ++slot)
            EXPECT_EQ(info.slotFull(slot), slot <= balloons) << balloons << " balloons, slot " << slot;
        flow.Tap(info.closeButtonButton());
        ASSERT_TRUE(flow.RunUntilClosed(info));
    }
}

}  // namespace
}  // namespace Tavorin::Tessaro::Scenes
