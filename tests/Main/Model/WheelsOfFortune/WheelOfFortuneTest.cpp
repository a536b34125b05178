/*
 * Exercises wheels through their whole cycle: the weighted draw, the wait until the next spin,
 * payment, and the delivery of the prize. Spin leaves its prize pending and DeliverPendingItem
 * hands it over, so balances are compared around both steps. Chance and time are under the tests'
 * control through the seed of the shared generator and a fake clock. Restart drops the models but
 * keeps the store, which lets a test tell stored state from state held in memory.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "Engine/Services/Services.h"
#include "Main/Model/WheelsOfFortune/WheelOfFortune.h"
#include "Main/Model/WheelsOfFortune/WheelTestWorld.h"
#include "Shared/Model/Currencies/CoinsCurrency.h"
#include "Shared/Model/Currencies/Currency.h"
#include "Shared/Model/Currencies/DiamondsCurrency.h"
#include "Shared/Model/Currencies/EnergyCurrency.h"

namespace Tavorin::Tessaro::Main::Model::WheelsOfFortune {
namespace {
using namespace std::chrono_literals;
using Mode = WheelOfFortune::Mode;
using Shared::Model::Currencies::Currency;
using Testing::Slices;
using Testing::WheelTestWorld;

// The number the next draw of the shared generator gives for a range of `total`.
int NextRoll(int total) {
    // Rolls on a copy, so the shared generator stays where it was and the next Spin gets this same
    // number.
    Engine::Random probe = Engine::Services::SharedRandom();
    return probe.Range(0, total);
}

// The running sums of the weights are 1, 4 and 10, and a roll belongs to the first slice whose sum
// is greater than it: 0 gives slice 0, 1 to 3 give slice 1, and 4 to 9 give slice 2.
TEST(WheelOfFortuneDrawTest, weightsOneThreeSixGiveTheirSlicesForEachRoll) {
    WheelTestWorld world;
    world.UseWheels();  // weights 1, 3, 6
    auto& wheel = WheelTestWorld::Free();
    const std::map<int, int> expected{{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 2}, {7, 2}, {8, 2}, {9, 2}};
    for (const auto& [r, index] : expected) EXPECT_EQ(wheel.ItemFor(r).indexOnWheel, index) << "r=" << r;

    // The same through Spin, with the roll fixed by the seed of the shared generator.
    std::set<int> rollsSeen;
    // Tries seeds until each of the ten rolls has come up; the bound on the seed ends the loop if
    // one never does, and the size check after it then fails.
    for (std::uint64_t seed = 1; rollsSeen.size() < expected.size() && seed < 1000; ++seed) {
        Engine::Services::SharedRandom().Seed(seed);
        // The range must equal the sum of the weights, 1 + 3 + 6, and the peek must come before
        // Spin, which moves the generator on.
        const int r = NextRoll(10);
        rollsSeen.insert(r);
        EXPECT_EQ(wheel.Spin().indexOnWheel, expected.at(r)) << "r=" << r;
    }
    EXPECT_EQ(rollsSeen.size(), expected.size());
}

// The empty slices stand first, in the middle and last, the places where a wrong comparison
// against the running sums would show. The others weigh 1, 3 and 6 out of 10, hence shares of 0.1,
// 0.3 and 0.6.
TEST(WheelOfFortuneDrawTest, aSliceOfWeightZeroIsNeverDrawnAndTheOthersKeepTheirShares) {
    WheelTestWorld world;
    world.UseWheels({{"WheelCoins25", 0}, {"WheelCoins50", 1}, {"WheelCoins100", 0}, {"WheelCoins250", 3},
                     {"WheelDiamonds5", 6}, {"WheelDiamonds10", 0}});
    // A fixed seed gives the same counts on each run, so the tolerances below cannot fail by
    // chance now and then.
    Engine::Services::SharedRandom().Seed(20261219);
    auto& wheel = WheelTestWorld::Free();
    std::map<int, int> counts;
    const int draws = 3000;
    for (int i = 0; i < draws; ++i) ++counts[wheel.Spin().indexOnWheel];
    // Indexing the map adds a 0 for a slice that was never drawn, so missing entries do no harm
    // here.
    EXPECT_EQ(counts[0] + counts[2] + counts[5], 0);
    EXPECT_NEAR(counts[1] / double(draws), 0.1, 0.02);
    EXPECT_NEAR(counts[3] / double(draws), 0.3, 0.03);
    EXPECT_NEAR(counts[4] / double(draws), 0.6, 0.03);
}

struct AvailabilityCase {
    Mode mode;
    int level;
    // Negative while the wheel still has to wait.
    std::chrono::seconds fromDue;  // now minus nextSpinAt
    bool available;
};

// Crosses both modes with levels on either side of the unlock levels 14 and 24 and with times just
// before, at and after the due time, 24 cases in all. The due moment itself already counts as
// available.
TEST(WheelOfFortuneAvailabilityTest, needsTheUnlockLevelAndTheDueTime) {
    std::vector<AvailabilityCase> cases;
    for (const Mode mode : {Mode::Free, Mode::Premium}) {
        const int unlockLevel = mode == Mode::Free ? 14 : 24;
        for (const int level : {13, 14, 23, 24})
            for (const auto fromDue : {-1s, 0s, 3600s})
                cases.push_back({mode, level, fromDue, level >= unlockLevel && fromDue >= 0s});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(Shared::Model::EnumUtil::Name(c.mode) + " level " + std::to_string(c.level) + " " +
                     std::to_string(c.fromDue.count()) + " s from due");
        // Models outlive the world of the previous case, so they are dropped before a new one is
        // set up.
        WheelTestWorld::Restart();
        WheelTestWorld world;
        world.UseWheels();
        WheelTestWorld::SetLevel(c.level);
        auto& wheel = WheelOfFortune::FindByMode(c.mode);
        // Counting from the wheel's own due time keeps the cases independent of the interval,
        // which is a day for one wheel and an hour for the other.
        world.clock->SetUtc(wheel.nextSpinAt() + c.fromDue);
        EXPECT_EQ(wheel.unlocked(), c.level >= (c.mode == Mode::Free ? 14 : 24));
        EXPECT_EQ(wheel.available(), c.available);
    }
}

TEST(WheelOfFortuneAvailabilityTest, aFirstLookWithADayIntervalIsDueADayLater) {
    WheelTestWorld world;
    world.UseWheels();
    WheelTestWorld::SetLevel(30);
    const auto firstLook = world.clock->UtcNow();
    // This lookup is the first look: it stores a due time one interval ahead instead of letting
    // the player spin at once.
    auto& wheel = WheelTestWorld::Free();
    EXPECT_FALSE(wheel.available());
    EXPECT_EQ(wheel.nextSpinAt(), firstLook + 24h);
    EXPECT_EQ(wheel.secondsUntilNextSpin(), 86400);
    EXPECT_TRUE(Engine::Services::Settings().HasKey("WheelOfFortune.Free.NextSpinAt"));
    world.clock->Advance(24h - 1s);
    EXPECT_FALSE(wheel.available());
    world.clock->Advance(1s);
    EXPECT_TRUE(wheel.available());
}

// The stored due time has passed after 25 hours, yet the answer stays false after a restart until
// a lookup loads the table. Calling anyAvailable does not trigger that load.
TEST(WheelOfFortuneAvailabilityTest, anyAvailableReadsNoTable) {
    WheelTestWorld world;
    world.UseWheels();
    WheelTestWorld::Free();
    world.clock->Advance(25h);
    WheelTestWorld::Restart();
    // Set after the restart, which dropped the map model along with the wheels.
    WheelTestWorld::SetLevel(30);
    EXPECT_FALSE(WheelOfFortune::anyAvailable());
    WheelTestWorld::Free();
    EXPECT_TRUE(WheelOfFortune::anyAvailable());
}

// Halves go to the even neighbour: 500 ms gives 0, 1500 and 2500 ms both give 2, and 3500 ms gives
// 4. One millisecond past the half, 2501 ms, gives 3. The negative case lies an hour after the due
// time and must not yield a negative wait.
TEST(WheelOfFortuneAvailabilityTest, secondsUntilNextSpinRoundsHalvesToEvenAndStopsAtZero) {
    WheelTestWorld world;
    world.UseWheels();
    auto& wheel = WheelTestWorld::Free();
    const auto due = wheel.nextSpinAt();
    const std::vector<std::pair<std::chrono::milliseconds, int>> cases{
        {-3600s, 0}, {0ms, 0}, {400ms, 0}, {500ms, 0}, {1500ms, 2}, {2500ms, 2}, {2501ms, 3}, {3500ms, 4}, {2499ms, 2}};
    for (const auto& [before, expected] : cases) {
        world.clock->SetUtc(due - before);
        EXPECT_EQ(wheel.secondsUntilNextSpin(), expected) << before.count() << " ms before due";
    }
}

// Level 30 is above both unlock levels, so the level does not hold back either wheel in these
// tests.
class WheelOfFortuneSpinTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.UseWheels();
        WheelTestWorld::SetLevel(30);
        world.clock->Advance(48h);
    }
    WheelTestWorld world;
};

// One diamond short of the price of 25. The refusal has to come before any change, so the balance,
// due time, pending prize and generator are each compared with their state before the call.
TEST_F(WheelOfFortuneSpinTest, aPremiumSpinWithoutEnoughDiamondsPaysDrawsAndMovesNothing) {
    auto& wheel = WheelTestWorld::Premium();
    Currency::diamonds().SetValue(24);
    const auto nextSpinAt = wheel.nextSpinAt();
    // A copy rather than a reference, or it would move along with the shared generator and the
    // comparison would prove nothing.
    const Engine::Random before = Engine::Services::SharedRandom();
    try {
        wheel.Spin();
        ADD_FAILURE() << "spun";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Not enough diamonds!");
    }
    EXPECT_EQ(Currency::diamonds().value(), 24);
    EXPECT_EQ(wheel.nextSpinAt(), nextSpinAt);
    EXPECT_EQ(wheel.pendingItem(), nullptr);
    Engine::Random after = Engine::Services::SharedRandom();
    Engine::Random expected = before;
    EXPECT_EQ(after.NextUInt32(), expected.NextUInt32()) << "the generator was drawn from";
}

TEST_F(WheelOfFortuneSpinTest, aPremiumSpinPaysRestartsTheIntervalAndKeepsThePrizePending) {
    auto& wheel = WheelTestWorld::Premium();
    Currency::diamonds().SetValue(100);
    const auto& item = wheel.Spin();
    EXPECT_EQ(Currency::diamonds().value(), 75);
    EXPECT_EQ(wheel.nextSpinAt(), world.clock->UtcNow() + 1h);
    EXPECT_FALSE(wheel.available());
    // Compares addresses: the pending prize is the very slice that Spin returned.
    EXPECT_EQ(wheel.pendingItem(), &item);
}

TEST_F(WheelOfFortuneSpinTest, aPendingPrizeSurvivesARestartAndIsDeliveredExactlyOnce) {
    const int coinsBefore = Currency::coins().value();
    const auto& drawn = WheelTestWorld::Free().Spin();
    // Index and amount are taken now, because the restart drops the model that the drawn slice
    // belongs to.
    const int index = drawn.indexOnWheel;
    const int amount = std::map<std::string, int>{{"WheelCoins25", 25}, {"WheelCoins50", 50}, {"WheelCoins100", 100}}.at(
        drawn.shopItemName);
    EXPECT_EQ(Currency::coins().value(), coinsBefore) << "a spin gives nothing by itself";

    WheelTestWorld::Restart();
    auto& reread = WheelTestWorld::Free();
    ASSERT_NE(reread.pendingItem(), nullptr);
    EXPECT_EQ(reread.pendingItem()->indexOnWheel, index);
    ASSERT_NE(reread.DeliverPendingItem(), nullptr);
    EXPECT_EQ(Currency::coins().value(), coinsBefore + amount);
    EXPECT_EQ(reread.DeliverPendingItem(), nullptr);

    // A second restart shows that the delivery was stored too; otherwise the prize would come back
    // and be paid twice.
    WheelTestWorld::Restart();
    EXPECT_EQ(WheelTestWorld::Free().pendingItem(), nullptr);
    EXPECT_EQ(WheelTestWorld::Free().DeliverPendingItem(), nullptr);
    EXPECT_EQ(Currency::coins().value(), coinsBefore + amount);
}

// With a single slice on each wheel the draw is certain. The first spin leaves 50 coins pending,
// the second pays them out and leaves another 50, and the last delivery brings the total to 100.
TEST_F(WheelOfFortuneSpinTest, aSecondSpinFirstDeliversThePrizeTheFirstLeftPending) {
    world.UseWheels({{"WheelCoins25", 1}}, {{"WheelCoins50", 1}});
    WheelTestWorld::Restart();
    WheelTestWorld::SetLevel(30);
    Currency::diamonds().SetValue(100);
    const int coinsBefore = Currency::coins().value();
    auto& wheel = WheelTestWorld::Premium();
    wheel.Spin();
    wheel.Spin();
    EXPECT_EQ(Currency::coins().value(), coinsBefore + 50);
    wheel.DeliverPendingItem();
    EXPECT_EQ(Currency::coins().value(), coinsBefore + 100);
}

TEST_F(WheelOfFortuneSpinTest, anInfiniteEnergyPrizeRunsItsMinutes) {
    world.UseWheels({{"WheelInfiniteEnergy30m", 1}});
    WheelTestWorld::Restart();
    auto& wheel = WheelTestWorld::Free();
    wheel.Spin();
    wheel.DeliverPendingItem();
    EXPECT_TRUE(Currency::energy().hasInfiniteEnergy());
    EXPECT_EQ(Currency::energy().infiniteEnergyUntil(), world.clock->UtcNow() + 30min);
}

// The spin made 30 days ahead stores a due time on day 31. Once the clock is back at day 0,
// rereading the wheel cuts that wait to one interval, so the player waits 24 hours and not 31
// days.
TEST_F(WheelOfFortuneSpinTest, aClockSetBackAfterASpinWaitsNoLongerThanOneInterval) {
    const auto realNow = world.clock->UtcNow();
    world.clock->Advance(24h * 30);
    WheelTestWorld::Free().Spin();
    EXPECT_EQ(WheelTestWorld::Free().nextSpinAt(), realNow + 24h * 31);

    world.clock->SetUtc(realNow);
    WheelTestWorld::Restart();
    EXPECT_EQ(WheelTestWorld::Free().nextSpinAt(), realNow + 24h);
    EXPECT_EQ(WheelTestWorld::Free().secondsUntilNextSpin(), 86400);
    // And it stays so: the correction was stored.
    WheelTestWorld::Restart();
    EXPECT_EQ(WheelTestWorld::Free().nextSpinAt(), realNow + 24h);
}

TEST_F(WheelOfFortuneSpinTest, aModeMissingFromTheTableIsNamed) {
    // Any table the loader accepts holds both modes, so only a value outside the enumeration misses.
    try {
        // The value has no name in the enumeration, so the message shows its number instead.
        WheelOfFortune::FindByMode(static_cast<Mode>(7));
        ADD_FAILURE() << "found";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "7 not found");
    }
}

}  // namespace
}  // namespace Tavorin::Tessaro::Main::Model::WheelsOfFortune
