/*
 * Checks the two energies that refill with time, against a clock that only the tests move. Plain
 * energy gains a unit every 1800 seconds while below its maximum, and PeriodicUpdate grants
 * whatever fell due since the last call; level-event energy comes back all at once, six hours
 * after its last unit is spent. Values and due times are kept in the settings store, so a restart
 * is played by resetting the models and asking for the currency again, which then loads what was
 * saved.
 */
#include "Shared/Model/Currencies/EnergyCurrency.h"

#include <gtest/gtest.h>

#include "Engine/Services/Services.h"
#include "Shared/Model/Currencies/LevelEventEnergyCurrency.h"
#include "Shared/Model/ModelRegistry.h"
#include "TestSupport/ExpectedErrorLog.h"

namespace Tavorin::Tessaro::Shared::Model::Currencies {
namespace {
using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

Engine::ISettingsStore& store() { return Engine::Services::Settings(); }

// Energy and level-event energy against a clock the test moves.
class EnergyTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Services::SetClock(clock);
        // The live refill time; the test build itself counts as a debug build.
        auto app = std::make_shared<Engine::AppInfo>();
        // In a debug build level-event energy returns after 120 seconds, which would break the
        // six-hour checks; the debug test replaces this object for itself.
        app->debugBuild = false;
        Engine::Services::SetApp(app);
    }

    Engine::DateTime now() const { return clock->UtcNow(); }
    // Writes times in the same text form as the currencies store them, so stored strings can be
    // compared directly.
    static std::string Stored(Engine::DateTime t) { return Engine::FormatUniversalSortable(t); }

    // A stored energy record as a restart would find it.
    EnergyCurrency& StoredEnergy(int value, std::optional<Engine::DateTime> nextEnergyAt) {
        // The reset comes first so that the currency returned is built from the two keys written
        // here. A reference from an earlier call should be taken as stale after this.
        ModelRegistry::ResetAllForTests();
        store().SetInt("Currency.Energy.Value", value);
        store().SetString("Currency.Energy.NextEnergyAt", nextEnergyAt ? Stored(*nextEnergyAt) : "");
        return Currency::energy();
    }

    std::shared_ptr<Engine::FakeClock> clock = std::make_shared<Engine::FakeClock>(
        *Engine::ParseUniversalSortable("2026-03-05 17:00:00Z"));
};

struct RechargeCase {
    int value;
    // Counted back from now: 100 means the unit fell due 100 seconds ago, and -600 that it falls
    // due in ten minutes.
    std::optional<int> secondsOverdue;  // none: no recharge running
    int expectedValue;
    int expectedSecondsLeft;  // -1: the clock is stopped
};

TEST_F(EnergyTest, rechargeGivesTheUnitsThatFellDue) {
    TestSupport::ExpectedErrorLog expectedErrors;
    // One unit is due at the stored time and one more for each full 1800 seconds since. At 3700
    // seconds overdue that is 1 + 2 = 3 units, and the fourth comes at 3 * 1800 - 3700 = 1700
    // seconds from now. At 18000 seconds it would be 11 units, clipped to 5.
    const RechargeCase cases[] = {
        {2, 4000, 5, -1},      // three units due, clipped to the maximum; the clock stops
        {1, 100, 2, 1700},     // one unit, the next one a full interval after the last
        {0, 3700, 3, 1700},    // catch-up of several units
        {0, 0, 1, 1800},       // exactly due
        {3, 1799, 4, 1},
        {4, -600, 4, 600},     // not yet due
        {4, 0, 5, -1},
        {0, 18000, 5, -1},     // a long absence fills up without overshooting
        {3, std::nullopt, 3, 1800},  // below the maximum without a clock: one starts
        {5, std::nullopt, 5, -1},
        {5, 300, 5, -1},       // full with a stale clock: the clock is cleared
        {-3, 100, 1, 1700},    // a damaged negative store counts from 0
    };
    for (const auto& c : cases) {
        const auto due = c.secondsOverdue ? std::optional(now() - seconds(*c.secondsOverdue)) : std::nullopt;
        auto& energy = StoredEnergy(c.value, due);
        energy.PeriodicUpdate();
        const std::string label = std::to_string(c.value) + " with " +
                                  (c.secondsOverdue ? std::to_string(*c.secondsOverdue) + " s overdue" : "no clock");
        EXPECT_EQ(energy.value(), c.expectedValue) << label;
        EXPECT_EQ(energy.secondsUntilNextEnergy(), c.expectedSecondsLeft) << label;
        // What was granted is stored, so a restart right now finds the same state.
        EXPECT_EQ(store().GetInt("Currency.Energy.Value", -1), c.expectedValue) << label;
        // The clock has not moved, so a second update after the restart must grant nothing more.
        // It would do so if the value were saved without the new due time.
        ModelRegistry::ResetAllForTests();
        auto& reloaded = Currency::energy();
        reloaded.PeriodicUpdate();
        EXPECT_EQ(reloaded.value(), c.expectedValue) << label << " after a restart";
        EXPECT_EQ(reloaded.secondsUntilNextEnergy(), c.expectedSecondsLeft) << label << " after a restart";
    }
}

TEST_F(EnergyTest, spendingFromFullStartsTheClockAndReachingFullStopsIt) {
    auto& energy = Currency::energy();
    ASSERT_TRUE(energy.Pay(1, Currency::PayReason::EnergyOnFirstMove));
    EXPECT_EQ(energy.value(), 4);
    // The due time is stored as a fixed moment, a full interval after the payment, so the recharge
    // goes on while the game is closed.
    EXPECT_EQ(store().GetString("Currency.Energy.NextEnergyAt", ""), Stored(now() + seconds(1800)));
    EXPECT_EQ(energy.secondsUntilNextEnergy(), 1800);

    clock->Advance(seconds(1800));
    energy.PeriodicUpdate();
    EXPECT_EQ(energy.value(), 5);
    EXPECT_FALSE(energy.rechargeRunning());
    // A stopped clock is written out as a marker time, so the old due time cannot grant a unit
    // after a restart.
    EXPECT_EQ(store().GetString("Currency.Energy.NextEnergyAt", "?"), Stored(EnergyCurrency::NO_NEXT_ENERGY_AT));

    // Refilling while a clock runs stops it too.
    energy.Pay(2, Currency::PayReason::EnergyOnFirstMove);
    energy.FillUp();
    EXPECT_EQ(energy.value(), 5);
    EXPECT_FALSE(energy.rechargeRunning());
}

TEST_F(EnergyTest, aClockSetBackDelaysTheNextUnit) {
    auto& energy = StoredEnergy(2, now() + seconds(600));
    clock->Advance(-hours(2));
    energy.PeriodicUpdate();
    EXPECT_EQ(energy.value(), 2);
    // The due moment stays where it was, so moving the clock back two hours adds 7200 seconds to
    // the 600 that were left. No unit is lost or granted.
    EXPECT_EQ(energy.secondsUntilNextEnergy(), 600 + 7200);
}

TEST_F(EnergyTest, timesUntilFullAndUntilAValue) {
    auto& energy = StoredEnergy(3, now() + seconds(600));
    // Two missing units make 2 * 1800 = 3600 seconds, although the first is only 600 away.
    // GetTimeUntilValueReached does use the running clock: 600 for the first unit plus 1800 for
    // the second gives 2400.
    EXPECT_EQ(energy.secondsUntilFullEnergy(), 3600) << "counts whole intervals from now";
    EXPECT_EQ(energy.GetTimeUntilValueReached(5), 2400);
    EXPECT_EQ(energy.GetTimeUntilValueReached(4), 600);
    EXPECT_EQ(energy.GetTimeUntilValueReached(3), 0);
    EXPECT_FALSE(energy.isFull());
    EXPECT_EQ(StoredEnergy(5, std::nullopt).secondsUntilFullEnergy(), 0);
}

TEST_F(EnergyTest, infiniteEnergyMakesPlayingFreeUntilItEnds) {
    auto& energy = StoredEnergy(0, now() + seconds(100));
    EXPECT_FALSE(energy.HasEnoughForPlayingLevel(7));
    energy.SetInfiniteEnergyUntil(now() + minutes(30));
    EXPECT_TRUE(energy.hasInfiniteEnergy());
    EXPECT_TRUE(energy.isFull());
    EXPECT_EQ(energy.secondsUntilFullEnergy(), 0);
    // The value is still 0 here, so it is the zero cost that lets the level be played. Passing
    // true asks for the normal cost in spite of the infinite energy.
    EXPECT_EQ(energy.GetCostForPlayingLevel(7, false), 0);
    EXPECT_EQ(energy.GetCostForPlayingLevel(7, true), 1) << "the buy-energy paths still see the cost";
    EXPECT_TRUE(energy.HasEnoughForPlayingLevel(7));

    clock->Advance(minutes(30));
    EXPECT_TRUE(energy.hasInfiniteEnergy()) << "its last moment still counts";
    clock->Advance(seconds(1));
    EXPECT_FALSE(energy.hasInfiniteEnergy());
    EXPECT_EQ(energy.GetCostForPlayingLevel(7, false), 1);
}

TEST_F(EnergyTest, infiniteEnergyIsExtendedFromTheLaterOfNowAndItsEnd) {
    struct Case {
        std::optional<int> untilFromNowMinutes;  // none: never bought
        int expectedFromNowMinutes;
    };
    // The hour is added to the later of now and the stored end: an end ten minutes ago gives 60
    // minutes from now, while one 30 minutes ahead gives 90, so time already bought is not lost.
    const Case cases[] = {{std::nullopt, 60}, {-10, 60}, {0, 60}, {30, 90}, {600, 660}};
    for (const auto& c : cases) {
        // Each case needs a new instance, because the stored end is read when the currency is
        // built.
        ModelRegistry::ResetAllForTests();
        store().SetInt("Currency.Energy.Value", 1);
        store().SetString("Currency.Energy.InfiniteEnergyUntil",
                          c.untilFromNowMinutes ? Stored(now() + minutes(*c.untilFromNowMinutes)) : "");
        auto& energy = Currency::energy();
        energy.AddInfiniteEnergy(minutes(60));
        const auto expected = now() + minutes(c.expectedFromNowMinutes);
        EXPECT_EQ(energy.infiniteEnergyUntil(), expected) << c.expectedFromNowMinutes;
        EXPECT_EQ(store().GetString("Currency.Energy.InfiniteEnergyUntil", ""), Stored(expected));
        EXPECT_EQ(energy.value(), 5) << "the purchase fills the energy up";
    }
}

TEST_F(EnergyTest, raisedMaximumIsStoredAndAppliedAgainAfterARestart) {
    auto& energy = Currency::energy();
    energy.IncreaseMaxValue(3);
    energy.FillUp();
    // The starter maximum of 5 plus the raise of 3.
    EXPECT_EQ(energy.value(), 8);
    EXPECT_EQ(store().GetInt("Currency.Energy.MaxValueIncrease", -1), 3);
    ModelRegistry::ResetAllForTests();
    EXPECT_EQ(Currency::energy().maxValue(), 8);
    EXPECT_EQ(Currency::energy().maxValueIncrease(), 3);
    // Loading has to apply the raise before it clamps the value; in the other order the stored 8
    // would be cut to 5.
    EXPECT_EQ(Currency::energy().value(), 8) << "the stored value is not clipped to the old cap";
}

TEST_F(EnergyTest, aDamagedStoredRaiseReadsAsNone) {
    TestSupport::ExpectedErrorLog expectedErrors;
    // A negative raise would lower the maximum, and the other is far too large; both are dropped
    // whole, not clamped, leaving the maximum at 5.
    for (const int stored : {-3, 2'000'000'000}) {
        store().SetInt("Currency.Energy.MaxValueIncrease", stored);
        ModelRegistry::ResetAllForTests();
        EXPECT_EQ(Currency::energy().maxValue(), 5) << stored;
        EXPECT_EQ(Currency::energy().maxValueIncrease(), 0) << stored;
    }
}

TEST_F(EnergyTest, levelEventEnergyRefillsAllAtOnceSixHoursAfterTheLastUnit) {
    auto& energy = Currency::levelEventEnergy();
    // Starts below the maximum of 3 so that the first payment goes from 2 to 1. Only reaching 0
    // sets the refill time, unlike plain energy, whose clock starts with the first unit spent from
    // full.
    energy.SetValue(2);
    energy.Pay(1, Currency::PayReason::EnergyOnFirstMove);
    EXPECT_EQ(energy.rechargedAt(), LevelEventEnergyCurrency::RECHARGED_AT_DEFAULT) << "2 to 1 sets nothing";

    energy.Pay(1, Currency::PayReason::EnergyOnFirstMove);
    EXPECT_EQ(energy.value(), 0);
    EXPECT_EQ(energy.rechargedAt(), now() + hours(6));
    EXPECT_EQ(store().GetString("Currency.LevelEventEnergy.rechargedAt", ""), Stored(now() + hours(6)));
    EXPECT_FALSE(energy.HasEnoughForPlayingLevel());

    // One second short of six hours must give nothing; the further second brings the clock exactly
    // to the refill time, which already counts.
    clock->Advance(hours(6) - seconds(1));
    energy.PeriodicUpdate();
    EXPECT_EQ(energy.value(), 0);
    clock->Advance(seconds(1));
    // A restart in between keeps the refill time.
    ModelRegistry::ResetAllForTests();
    auto& reloaded = Currency::levelEventEnergy();
    reloaded.PeriodicUpdate();
    EXPECT_EQ(reloaded.value(), 3);
    EXPECT_EQ(reloaded.rechargedAt(), LevelEventEnergyCurrency::RECHARGED_AT_DEFAULT);
    // With the time cleared by the first update, a further one must find nothing left to do.
    reloaded.PeriodicUpdate();
    EXPECT_EQ(reloaded.value(), 3);
}

TEST_F(EnergyTest, levelEventEnergyRefillClearsThePendingTime) {
    auto& energy = Currency::levelEventEnergy();
    // Reaching 0 this way sets a refill time as well, so Refill has a pending time to clear, both
    // in memory and in the store.
    energy.SetValue(0);
    energy.Refill();
    EXPECT_EQ(energy.value(), 3);
    EXPECT_EQ(energy.rechargedAt(), LevelEventEnergyCurrency::RECHARGED_AT_DEFAULT);
    EXPECT_EQ(store().GetString("Currency.LevelEventEnergy.rechargedAt", "?"),
              Stored(LevelEventEnergyCurrency::RECHARGED_AT_DEFAULT));
}

TEST_F(EnergyTest, debugBuildRefillsLevelEventEnergyAfterTwoMinutes) {
    auto app = std::make_shared<Engine::AppInfo>();
    app->debugBuild = true;
    // Has to come before the value drops to 0, because the delay is chosen at that moment and
    // stored as a fixed time.
    Engine::Services::SetApp(app);
    auto& energy = Currency::levelEventEnergy();
    energy.SetValue(0);
    EXPECT_EQ(energy.rechargedAt(), now() + seconds(120));
}

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::Model::Currencies
