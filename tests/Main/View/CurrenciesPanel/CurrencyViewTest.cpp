// The counters of the currencies panel: how they follow their currency's changes while shown
// and hidden, the energy labels, the level-event units and the shown number read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Time/Time.h"
#include "Main/View/CurrenciesPanel/PanelFixture.h"
#include "Shared/Model/Events/EventBase.h"
#include "TestSupport/CaseNames.h"

namespace Tavorin::Tessaro::Main::View::CurrenciesPanel {
namespace {

using Engine::LogLevel;

// Lists the start value and then one number for each of count steps, so the result has count + 1
// entries. Numbers(100, 25, 10) runs from 100 over 125 to 350 in eleven entries. The arithmetic is
// in int: the largest use, Numbers(1, 200'000'000, 10), ends on 2,000,000,001, which still fits.
std::vector<std::string> Numbers(int from, int step, int count) {
    std::vector<std::string> out;
    for (int i = 0; i <= count; ++i) out.push_back(std::to_string(from + step * i));
    return out;
}

// A gain and the texts the counter must show on the way, each different from the one before it.
struct IncreaseCase {
    std::string name;
    int gain;
    std::vector<std::string> shown;  // from the start value on
};
void PrintTo(const IncreaseCase& c, std::ostream* os) { *os << c.name; }

// Joins the panel scene with the parameter, so each case starts with a newly built panel.
class CurrencyViewIncreaseTest : public PanelFixture, public ::testing::WithParamInterface<IncreaseCase> {};

// A gain is split over at most ten icons, and the number rises by one share at each arrival: 3
// coins make three steps of 1, 250 coins make ten steps of 25.
TEST_P(CurrencyViewIncreaseTest, aGainFliesOneIconPerStepAndEachArrivalRaisesTheNumber) {
    SetQuietly(Currency::coins(), 100);
    ShowOnMap();
    auto& coins = View<CoinsCurrencyView>();
    Currency::coins().Increase(GetParam().gain, Currency::IncreaseReason::Won);
    EXPECT_TRUE(coins.animating());
    app.AdvanceGameSeconds(0.4f);
    // After 0.4 s the icons are all out, but none has arrived yet: the list of shown texts, which
    // is gathered from here on, still begins with 100.
    EXPECT_EQ(FlyingIcons(coins), static_cast<std::size_t>(std::min(GetParam().gain, 10)));
    const auto shown = ShownOver<CoinsCurrencyView>(2.5f);
    EXPECT_EQ(shown, GetParam().shown);
    // The animation ends with the last arrival, not with the last copy; the copies may stay a
    // little longer.
    EXPECT_FALSE(coins.animating());
    // Each copy goes once its flight and trail are over.
    app.AdvanceGameSeconds(2);
    EXPECT_EQ(FlyingIcons(coins), 0u);
}

// One gain lies below the limit of ten icons and one above it, so both ways of splitting are
// covered.
INSTANTIATE_TEST_SUITE_P(Gains, CurrencyViewIncreaseTest,
                         ::testing::Values(IncreaseCase{"three coins fly three icons", 3, Numbers(100, 1, 3)},
                                           IncreaseCase{"250 coins fly ten icons in steps of 25", 250, Numbers(100, 25, 10)}),
                         TestSupport::NameFrom<&IncreaseCase::name>{});

class CurrencyViewTest : public PanelFixture {};

// The count-down from 1000 aims at 400, is disturbed twice and must end on 350, the last value of
// the model.
TEST_F(CurrencyViewTest, aVisibleDecreaseCountsDownOverASecondWritingEveryFourthUpdateAndEndsOnTheModel) {
    SetQuietly(Currency::coins(), 1000);
    ShowOnMap();
    Currency::coins().Pay(600, Currency::PayReason::PurchaseChest);
    // Holds the frames in which the text changed. A write that leaves the text as it was is not
    // seen, so a gap may be 8 instead of 4; that is why the check below asks for a multiple of
    // four.
    std::vector<std::int64_t> writeFrames;
    std::string last = Shown<CoinsCurrencyView>();
    for (int frame = 0; frame < 110; ++frame) {
        app.RunFrames(1);
        if (frame == 30) Currency::coins().SetValue(Currency::coins().value());  // no change: no restart
        if (frame == 40) Currency::coins().SetValue(350);  // changed again while counting
        if (Shown<CoinsCurrencyView>() != last) {
            last = Shown<CoinsCurrencyView>();
            writeFrames.push_back(frame);
        }
    }
    EXPECT_EQ(Shown<CoinsCurrencyView>(), "350");
    EXPECT_FALSE(View<CoinsCurrencyView>().animating());
    // The loop below needs recorded changes to compare; with fewer than two it would pass without
    // having checked anything.
    ASSERT_GE(writeFrames.size(), 3u);
    // Writes of the first count-down (frames before the second change) are four updates apart.
    for (std::size_t i = 1; i < writeFrames.size() && writeFrames[i] < 40; ++i)
        EXPECT_EQ((writeFrames[i] - writeFrames[i - 1]) % 4, 0) << "write " << i;
    // Losses are counted down in the label; icons fly for gains.
    EXPECT_EQ(FlyingIcons(View<CoinsCurrencyView>()), 0u);
}

// The counter remembers a gain made while it is hidden and catches up when it appears. Coins fly
// from 100 to 130 in ten steps of 3, diamonds jump straight from 100 to 107, and a loss does not
// wait at all.
TEST_F(CurrencyViewTest, changesWhileHiddenWaitForTheCounterAndOnlyCoinGainsAreAnimatedThen) {
    SetQuietly(Currency::coins(), 100);
    Currency::diamonds().SetValue(100);
    ShowOnMap();
    mainView->state = MainView::State::Level;
    panel->UpdateState();
    // Longer than the panel's fade of 0.3 s, so the counters are really inactive when the
    // currencies change.
    app.AdvanceGameSeconds(0.5f);
    ASSERT_FALSE(panel->GetGameObject().ActiveSelf());

    Currency::coins().Increase(30, Currency::IncreaseReason::Won);
    Currency::diamonds().Increase(7, Currency::IncreaseReason::Won);
    EXPECT_EQ(Shown<CoinsCurrencyView>(), "100");
    // This flag is what tells the counter, once it is shown again, that its label lags behind the
    // model.
    EXPECT_TRUE(View<CoinsCurrencyView>().valueChangedWhileDisabled());
    // A loss while hidden is written at once.
    Currency::energy().SetValue(2);
    EXPECT_EQ(Shown<EnergyCurrencyView>(), "2");

    mainView->state = MainView::State::Map;
    panel->UpdateState();
    // Diamonds show the new value as the counter appears; coins fly.
    EXPECT_EQ(Shown<DiamondsCurrencyView>(), "107");
    // The old number still stands at this point; the flight that has just begun raises it.
    EXPECT_EQ(Shown<CoinsCurrencyView>(), "100");
    EXPECT_TRUE(View<CoinsCurrencyView>().animating());
    EXPECT_EQ(ShownOver<CoinsCurrencyView>(2.5f), Numbers(100, 3, 10));
}

// Two generators with the same seed give the same numbers as long as neither is used more than the
// other. If a flight drew even once from the shared one, the next numbers would differ.
TEST_F(CurrencyViewTest, flyingIconsDrawTheirPlacesFromTheViewsGeneratorNotTheSharedOne) {
    Engine::Services::SharedRandom().Seed(7);
    Engine::Random expected(7);
    SetQuietly(Currency::coins(), 100);
    ShowOnMap();
    // 250 coins send ten icons, so there are ten placements that could draw from the wrong
    // generator.
    Currency::coins().Increase(250, Currency::IncreaseReason::Won);
    app.AdvanceGameSeconds(2.5f);
    EXPECT_EQ(Engine::Services::SharedRandom().NextUInt32(), expected.NextUInt32());
}

// The panel is still hidden when the gain comes, so it is marked as waiting. After Reset the
// counter starts from the model, 3 + 1 = 4, with nothing left to animate.
TEST_F(CurrencyViewTest, resetForgetsAGainMadeWhileHidden) {
    SetQuietly(Currency::energy(), 3);
    Currency::energy().Increase(1, Currency::IncreaseReason::Refund);
    EXPECT_TRUE(View<EnergyCurrencyView>().valueChangedWhileDisabled());
    View<EnergyCurrencyView>().Reset();
    ShowOnMap();
    EXPECT_EQ(Shown<EnergyCurrencyView>(), "4");
    EXPECT_FALSE(View<EnergyCurrencyView>().animating());
}

// Takes one counter through its three displays: full at 5 units, below full with the time to the
// next unit, and unlimited.
TEST_F(CurrencyViewTest, theEnergyCounterShowsFullTheTimeToTheNextUnitOrTheInfiniteCountdown) {
    auto& energy = Currency::energy();
    auto& view = View<EnergyCurrencyView>();
    ShowOnMap();
    EXPECT_EQ(Shown<EnergyCurrencyView>(), "5");
    EXPECT_EQ(view.timeCounterText()->text, "Full");

    energy.Pay(1, Currency::PayReason::EnergyOnFirstMove);
    // Game time and the energy's clock are separate: 1.1 s of game time lets the label be updated,
    // but the clock has not moved, so it shows the full 30:00. Advancing the clock by 61 s gives
    // 30:00 - 1:01 = 28:59.
    app.AdvanceGameSeconds(1.1f);
    EXPECT_EQ(Shown<EnergyCurrencyView>(), "4");
    EXPECT_EQ(view.timeCounterText()->text, "30:00");
    clock->Advance(std::chrono::seconds(61));
    app.AdvanceGameSeconds(1);
    EXPECT_EQ(view.timeCounterText()->text, "28:59");
    EXPECT_TRUE(view.button()->Interactable());

    energy.AddInfiniteEnergy(std::chrono::minutes(90));
    app.AdvanceGameSeconds(1);
    // Unlimited energy has no number, so the label is emptied and the unit timer gives way to the
    // countdown: 90 minutes read 1:30:00. There is nothing to buy then, so the button is off.
    EXPECT_EQ(Shown<EnergyCurrencyView>(), "");
    EXPECT_TRUE(view.infiniteChild()->ActiveSelf());
    EXPECT_FALSE(view.timeCounterText()->GetGameObject().ActiveSelf());
    EXPECT_EQ(view.infiniteCounterText()->text, "1:30:00");
    EXPECT_FALSE(view.button()->Interactable());
}

// A "+" that no press answers must not show: it goes with unlimited energy and comes back
// with its end, and a popup that hides the add buttons keeps it hidden.
TEST_F(CurrencyViewTest, theEnergyPlusHidesWhileEnergyIsUnlimitedAndComesBackWhenItEnds) {
    auto& view = View<EnergyCurrencyView>();
    ShowOnMap();
    // Required before the lines that follow use the child through its pointer.
    ASSERT_NE(view.addButtonChild(), nullptr);
    EXPECT_TRUE(view.addButtonChild()->ActiveSelf());

    Currency::energy().AddInfiniteEnergy(std::chrono::minutes(30));
    app.AdvanceGameSeconds(1);
    EXPECT_FALSE(view.addButtonChild()->ActiveSelf());

    // One minute more than the 30 granted, so the unlimited time is over whatever the rounding.
    clock->Advance(std::chrono::minutes(31));
    app.AdvanceGameSeconds(1);
    EXPECT_TRUE(view.addButtonChild()->ActiveSelf());
    EXPECT_TRUE(view.button()->Interactable());

    // The periodic update that has just brought the plus back must respect this flag, or it would
    // undo a popup's choice within a second.
    view.hideButton = true;
    app.AdvanceGameSeconds(1);
    EXPECT_FALSE(view.addButtonChild()->ActiveSelf());
}

TEST_F(CurrencyViewTest, theEnergyCounterRechargesWhileShown) {
    auto& energy = Currency::energy();
    SetQuietly(energy, 3);
    ShowOnMap();
    // A unit takes 30 minutes, so 31 minutes bring back exactly one: 3 becomes 4.
    clock->Advance(std::chrono::minutes(31));
    // The unit that came back flies in.
    app.AdvanceGameSeconds(2.5f);
    EXPECT_EQ(energy.value(), 4);
    EXPECT_EQ(Shown<EnergyCurrencyView>(), "4");
}

// A refill from empty fills the units one after another, while other changes are drawn in the same
// call. Each unit has an empty and a full child, numbered from 1.
TEST_F(CurrencyViewTest, levelEventEnergyFillsItsUnitsOneByOneOnARefillAndRedrawsOtherChanges) {
    auto& energy = Currency::levelEventEnergy();
    energy.SetValue(0);
    mainView->state = MainView::State::Map;
    ShowOnMap();
    // The level-event set is shown while its popups are topmost; here the counter is shown directly.
    auto& view = View<LevelEventEnergyCurrencyView>();
    view.GetGameObject().SetActive(true);
    EXPECT_TRUE(view.emptyChild(1)->ActiveSelf());
    EXPECT_FALSE(view.fullChild(3)->ActiveSelf());

    // Goes from 0 to 3 at once in the model; the counter spreads it out over time.
    energy.Refill();
    std::vector<int> fullAt;  // the frame at which each unit turned full
    for (int frame = 1; frame <= 120 && fullAt.size() < 3; ++frame) {
        app.RunFrames(1);
        // Goes on from the first unit not yet seen full, so units that fill in one frame are each
        // recorded and none is recorded twice. With two entries it looks at unit 3 next.
        for (int unit = static_cast<int>(fullAt.size()) + 1; unit <= 3 && view.fullChild(unit)->ActiveSelf(); ++unit)
            fullAt.push_back(frame);
    }
    ASSERT_EQ(fullAt.size(), 3u);
    // The first unit comes after about 60 frames and the others 18 apart, so near frames 60, 78
    // and 96, inside the limit of 120.
    EXPECT_NEAR(fullAt[0], 60, 2);
    EXPECT_NEAR(fullAt[1] - fullAt[0], 18, 1);
    EXPECT_NEAR(fullAt[2] - fullAt[1], 18, 1);
    EXPECT_FALSE(view.emptyChild(3)->ActiveSelf());

    // Read back without running a frame: a loss has to be drawn immediately.
    energy.SetValue(2);
    EXPECT_FALSE(view.fullChild(3)->ActiveSelf());
    EXPECT_TRUE(view.emptyChild(3)->ActiveSelf());
    energy.SetValue(3);  // 2 -> 3 redraws at once
    EXPECT_TRUE(view.fullChild(3)->ActiveSelf());
    // The counter has three units, so 4 is out of range. The inner catch compares the message and
    // throws again, because EXPECT_THROW must still see the exception.
    EXPECT_THROW(
        try { view.SetValue(4); } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "Invalid value: 4");
            throw;
        },
        std::out_of_range);
}

// The fixture has no current level event, so the label must be empty rather than show a time of
// zero.
TEST_F(CurrencyViewTest, theLevelEventTimerShowsTheCurrentLevelEventsTimeLeftOrNothing) {
    auto& view = View<LevelEventTimerView>();
    view.UpdateValue();
    EXPECT_EQ(view.textCounterText()->text, "");
    EXPECT_EQ(view.currency(), nullptr);
}

// A shown text and the number an animation has to start from; 42 as the expected value stands for
// falling back to the model.
struct StartValueCase {
    std::string name;
    std::string text;
    int expected;
    bool warns;
};
void PrintTo(const StartValueCase& c, std::ostream* os) { *os << c.name; }

class CurrencyViewStartValueTest : public PanelFixture, public ::testing::WithParamInterface<StartValueCase> {};

// The model holds 42, which none of the texts contains, so the result tells whether the label or
// the model was read. For "7/10" the part before the slash counts.
TEST_P(CurrencyViewStartValueTest, theStartValueIsTheShownNumberOrTheModelValue) {
    Currency::coins().SetValue(42);
    LogLines log;
    auto& view = View<CoinsCurrencyView>();
    view.textCounterText()->text = GetParam().text;
    EXPECT_EQ(view.GetAnimationStartValue(), GetParam().expected);
    // An empty label falls back without a warning, as the counter may rightly show nothing, for
    // instance with unlimited energy. Text that is not a usable number is reported.
    EXPECT_EQ(log.Contains(LogLevel::Warning, "Invalid format getting animation start value: '" + GetParam().text + "'"),
              GetParam().warns);
}

// The last text consists of digits alone but is larger than 2,147,483,647, so it must be treated
// like one that is no number.
INSTANTIATE_TEST_SUITE_P(Texts, CurrencyViewStartValueTest,
                         ::testing::Values(StartValueCase{"a number", "7", 7, false},
                                           StartValueCase{"a number out of a maximum", "7/10", 7, false},
                                           StartValueCase{"empty", "", 42, false},
                                           StartValueCase{"no number", "abc", 42, true},
                                           StartValueCase{"beyond the int range", "99999999999", 42, true}),
                         TestSupport::NameFrom<&StartValueCase::name>{});

// The faults the counters must not have.
class CurrencyViewFaultTest : public PanelFixture {};

// From 10 to 10 there is no step whose end could clear the flag, so it must not be left set.
TEST_F(CurrencyViewFaultTest, aChangeToTheShownValueLeavesTheCounterNotAnimating) {
    SetQuietly(Currency::coins(), 10);
    ShowOnMap();
    auto& view = View<CoinsCurrencyView>();
    view.AnimateToChangedValue(10, 10);
    EXPECT_FALSE(view.animating());
}

TEST_F(CurrencyViewFaultTest, flightsCutOffByTheHidingPanelLeaveTheEnergyCounterWritingItsNumber) {
    SetQuietly(Currency::energy(), 1);
    ShowOnMap();
    auto& view = View<EnergyCurrencyView>();
    Currency::energy().Increase(3, Currency::IncreaseReason::Refund);
    // Few enough frames that the icons are still on their way when the panel is told to hide.
    app.RunFrames(5);
    ASSERT_TRUE(view.animating());
    mainView->state = MainView::State::Level;
    panel->UpdateState();
    app.AdvanceGameSeconds(0.5f);
    // The icons cut off will not arrive, so their arrivals cannot end the animation; hiding has to
    // do it.
    EXPECT_FALSE(view.animating());
    mainView->state = MainView::State::Map;
    panel->UpdateState();
    // The whole gain is shown, 1 + 3 = 4, although its flight was broken off.
    EXPECT_EQ(Shown<EnergyCurrencyView>(), "4");
    Currency::energy().SetValue(2);  // not through the counter: the periodic update must write it
    // A wrong number is put in by hand, so the 2 at the end can come only from a later write. A
    // counter that still believed it was animating would leave the 9.
    view.textCounterText()->text = "9";
    app.AdvanceGameSeconds(1.1f);
    EXPECT_EQ(Shown<EnergyCurrencyView>(), "2");
}

// The step is 2,000,000,000 / 10 = 200,000,000. Multiplying the gain by a step's index before
// dividing would pass the int limit already at index 2, with 4,000,000,000. The final number,
// 2,000,000,001, fits.
TEST_F(CurrencyViewFaultTest, stepsOfHugeGainsAreComputedWithoutOverflow) {
    SetQuietly(Currency::diamonds(), 1);
    ShowOnMap();
    Currency::diamonds().Increase(2'000'000'000, Currency::IncreaseReason::Shop);
    EXPECT_EQ(ShownOver<DiamondsCurrencyView>(2.5f), Numbers(1, 200'000'000, 10));
}

// The override belongs to a popup that may close while it is still set. Icons put under an
// inactive holder would not be seen, so the counter has to use its usual target until the holder
// is active.
TEST_F(CurrencyViewFaultTest, anOverrideThatIsNoLongerShownFallsBackToTheSpawnTarget) {
    SetQuietly(Currency::coins(), 10);
    ShowOnMap();
    auto& view = View<CoinsCurrencyView>();
    Engine::GameObject& closedPopupHolder = Engine::GameObject::Create("ClosedPopupHolder");
    closedPopupHolder.SetActive(false);
    view.spawnTargetOverride = &closedPopupHolder;
    Currency::coins().Increase(2, Currency::IncreaseReason::Won);
    app.RunFrames(4);
    EXPECT_EQ(closedPopupHolder.ChildCount(), 0u);
    // Both icons exist, just not under the override.
    EXPECT_EQ(FlyingIcons(view), 2u);
    closedPopupHolder.SetActive(true);  // a shown override takes the icons
    Currency::coins().Increase(2, Currency::IncreaseReason::Won);
    app.RunFrames(4);
    // The two icons of the second gain; those of the first stay where they were spawned and are
    // not moved over.
    EXPECT_EQ(closedPopupHolder.ChildCount(), 2u);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Main::View::CurrenciesPanel
