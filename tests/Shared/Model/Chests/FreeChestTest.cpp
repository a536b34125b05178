// The free chest's timer, the acquired chests' slots, skipping and buying with diamonds.
#include "Shared/Model/Chests/FreeChest.h"

#include <gtest/gtest.h>

#include "Shared/Model/Chests/AcquiredChest.h"
#include "Shared/Model/Chests/ChestTestWorld.h"
#include "Shared/Model/Chests/CurrentChest.h"
#include "Shared/Model/Currencies/Currency.h"
#include "Shared/Model/Currencies/DiamondsCurrency.h"

namespace Tavorin::Tessaro::Shared::Model::Chests {
namespace {

using Currencies::Currency;
using Testing::ChestTestWorld;
using namespace std::chrono_literals;

// The parsed result is dereferenced directly, so the text must be a valid time in the form
// "2026-12-18 12:00:00Z".
Engine::DateTime At(const char* universalSortable) { return *Engine::ParseUniversalSortable(universalSortable); }

class FreeChestTest : public ::testing::Test {
protected:
    // Gives each material its own duration in seconds, so a ready time reveals which material was
    // used. The clock starts at noon and the expected times below are counted from there. All this
    // has to happen before a test first looks up a chest.
    void SetUp() override {
        world.SetCurrentMapLevel(15);
        world.SetAreaChests({{"Wooden", 20, 40, 0, 0, 0, 4 * 3600},
                             {"Silver", 20, 40, 0, 0, 0, 8 * 3600},
                             {"Gold", 20, 40, 0, 0, 0, 12 * 3600},
                             {"Magical", 20, 40, 0, 0, 0, 24 * 3600}});
        world.clock->SetUtc(At("2026-12-18 12:00:00Z"));
    }
    ChestTestWorld world;
};

TEST_F(FreeChestTest, scheduleArmsAWaitingChestOnce) {
    FreeChest::ScheduleAll();
    auto* chest = Chest::Find<FreeChest>(1);
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->state(), Chest::State::Activated);
    EXPECT_EQ(chest->index(), 1);
    // Noon plus the four hours of a Wooden chest. A Silver one would have given 20:00.
    EXPECT_EQ(chest->readyAt(), At("2026-12-18 16:00:00Z"));
    EXPECT_EQ(world.StoredString("Chest.FreeChest_1.ReadyAt"), "2026-12-18 16:00:00Z");
    EXPECT_EQ(FreeChest::nextReadyAt(), At("2026-12-18 16:00:00Z"));

    // If scheduling armed the chest again, its ready time would move to 17:00 and its index might
    // advance.
    world.clock->Advance(1h);
    FreeChest::ScheduleAll();  // already running: untouched
    EXPECT_EQ(chest->readyAt(), At("2026-12-18 16:00:00Z"));
    EXPECT_EQ(chest->index(), 1);
}

TEST_F(FreeChestTest, storedTimerIsReadBackAfterARestart) {
    world.StoreString("Chest.FreeChest_1.Material", "Wooden");
    world.StoreString("Chest.FreeChest_1.State", "Activated");
    world.StoreInt("Chest.FreeChest_1.Index", 3);
    world.StoreString("Chest.FreeChest_1.ReadyAt", "2026-12-18 12:30:00Z");
    FreeChest::ScheduleAll();
    auto* chest = Chest::Find<FreeChest>(1);
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->index(), 3);
    EXPECT_FALSE(chest->isReady());
    // From 12:00 to the stored 12:30 is 30 minutes, or 1800 seconds.
    EXPECT_EQ(chest->secondsUntilReady(), 1800);
    EXPECT_EQ(FreeChest::nextReadyAt(), At("2026-12-18 12:30:00Z"));
    EXPECT_EQ(FreeChest::lastReadyAt(), At("2026-12-18 12:30:00Z"));
    EXPECT_EQ(FreeChest::maxIndex(), 3);

    // The chest is ready at the very instant of its ready time, not just after it. From then on it
    // no longer counts for the next or last ready time, so both fall back to NO_READY_AT.
    world.clock->SetUtc(At("2026-12-18 12:30:00Z"));
    EXPECT_TRUE(chest->isReady());
    EXPECT_EQ(FreeChest::nextReadyAt(), Chest::NO_READY_AT);
    EXPECT_EQ(FreeChest::lastReadyAt(), Chest::NO_READY_AT);
}

TEST_F(FreeChestTest, openedAtNoonIsReadyAgainAtFour) {
    world.StoreString("Chest.FreeChest_1.Material", "Wooden");
    world.StoreString("Chest.FreeChest_1.State", "Activated");
    world.StoreInt("Chest.FreeChest_1.Index", 1);
    // Ready an hour before it is opened. The next timer runs from the opening at 12:00 and ends at
    // 16:00; counted from the old ready time it would end at 15:00.
    world.StoreString("Chest.FreeChest_1.ReadyAt", "2026-12-18 11:00:00Z");
    auto* chest = Chest::Find<FreeChest>(1);
    ASSERT_TRUE(chest->isReady());
    chest->Open();
    EXPECT_EQ(chest->index(), 2);
    EXPECT_EQ(chest->state(), Chest::State::Activated);
    EXPECT_EQ(chest->readyAt(), At("2026-12-18 16:00:00Z"));
    // Opening reuses the chest object under the same id, so pointers held by callers stay valid.
    EXPECT_EQ(Chest::Find<FreeChest>(1), chest);
}

// Nothing is stored and nothing is scheduled, so the queries must cope with an empty list. Ids
// start at 1.
TEST_F(FreeChestTest, noFreeChestMeansNoReadyTime) {
    EXPECT_TRUE(FreeChest::FindAll().empty());
    EXPECT_EQ(FreeChest::nextReadyAt(), Chest::NO_READY_AT);
    EXPECT_EQ(FreeChest::maxIndex(), 0);
    EXPECT_EQ(FreeChest::GetFirstAvailableId(), 1);
}

struct TimerCase {
    // Time remaining until the chest is ready; a negative value puts the clock past that moment.
    std::chrono::milliseconds left;
    int seconds;
    int diamonds;
};

void PrintTo(const TimerCase& c, std::ostream* out) { *out << c.left.count() << " ms left"; }

// Combines the fixture's world with a test parameter. WithParamInterface is used because the
// fixture already derives from Test.
class SkipTimerCostTest : public FreeChestTest, public ::testing::WithParamInterface<TimerCase> {};

// Seconds are rounded to the nearest one: 1400 ms gives 1 and 1600 ms gives 2. The price rounds
// hours up, so 3600 seconds cost 1 diamond and 3601 cost 2. A chest that is already ready costs
// nothing.
TEST_P(SkipTimerCostTest, oneDiamondPerStartedHour) {
    FreeChest::ScheduleAll();
    auto* chest = Chest::Find<FreeChest>(1);
    world.clock->SetUtc(chest->readyAt() - GetParam().left);
    EXPECT_EQ(chest->secondsUntilReady(), GetParam().seconds);
    EXPECT_EQ(chest->skipTimerDiamondsCosts(), GetParam().diamonds);
}

INSTANTIATE_TEST_SUITE_P(Times, SkipTimerCostTest,
                         ::testing::Values(TimerCase{-5s, 0, 0}, TimerCase{0ms, 0, 0}, TimerCase{1400ms, 1, 1},
                                           TimerCase{1600ms, 2, 1}, TimerCase{3600s, 3600, 1},
                                           TimerCase{3601s, 3601, 2}, TimerCase{4h, 14400, 4}));

TEST_F(FreeChestTest, skippingTheTimerPaysAndMakesTheChestReady) {
    FreeChest::ScheduleAll();
    auto* chest = Chest::Find<FreeChest>(1);
    world.clock->Advance(90min);  // 2.5 h left: 3 diamonds
    Currency::diamonds().SetValue(3);
    ASSERT_TRUE(chest->SkipTimer());
    EXPECT_TRUE(chest->isReady());
    EXPECT_EQ(Currency::diamonds().value(), 0);
    // Skipping moves the ready time to the present, noon plus 90 minutes, and stores it, so the
    // paid skip survives a restart.
    EXPECT_EQ(world.StoredString("Chest.FreeChest_1.ReadyAt"), "2026-12-18 13:30:00Z");
}

TEST_F(FreeChestTest, skippingWithoutEnoughDiamondsChangesNothing) {
    FreeChest::ScheduleAll();
    auto* chest = Chest::Find<FreeChest>(1);
    Currency::diamonds().SetValue(3);  // 4 h left: 4 diamonds
    // Taken after the diamonds are set, so any difference found later can only come from the
    // refused skip.
    const auto values = world.store->Values();
    EXPECT_FALSE(chest->SkipTimer());
    EXPECT_FALSE(chest->isReady());
    EXPECT_EQ(Currency::diamonds().value(), 3);
    EXPECT_EQ(world.store->Values(), values);
}

class AcquiredChestTest : public FreeChestTest {
protected:
    // Writes a slot straight into the store under keys such as "Chest.AcquiredChest_3.Material".
    // Call it before the slot is first looked up, since the chest is read from the store at that
    // point.
    void StoreAcquired(int id, const char* material, const char* state, const char* readyAt = "") {
        const auto prefix = "Chest.AcquiredChest_" + std::to_string(id) + ".";
        world.StoreString(prefix + "Material", material);
        world.StoreString(prefix + "State", state);
        world.StoreString(prefix + "ReadyAt", readyAt);
    }
};

// The slots are written out of order to show that the result is sorted by id. Slot 2 holds the
// material "None" and counts as empty, so two chests are found and 2 is the first id available.
TEST_F(AcquiredChestTest, storedSlotsAreReadInIdOrder) {
    StoreAcquired(3, "Gold", "Waiting");
    StoreAcquired(1, "Silver", "Waiting");
    StoreAcquired(2, "None", "Waiting");
    const auto chests = AcquiredChest::FindAll();
    ASSERT_EQ(chests.size(), 2u);
    EXPECT_EQ(chests[0]->id(), 1);
    EXPECT_EQ(chests[0]->material(), ChestMaterial::Silver);
    EXPECT_EQ(chests[1]->id(), 3);
    EXPECT_EQ(AcquiredChest::GetFirstAvailableId(), 2);
    EXPECT_TRUE(AcquiredChest::canActivateNextChest());
}

TEST_F(AcquiredChestTest, oneTimerAtATime) {
    StoreAcquired(1, "Silver", "Waiting");
    StoreAcquired(2, "Gold", "Waiting");
    Chest::Find<AcquiredChest>(1)->Activate();
    EXPECT_EQ(Chest::Find<AcquiredChest>(1)->secondsUntilReady(), 8 * 3600);
    EXPECT_FALSE(AcquiredChest::canActivateNextChest());
    // The Silver chest's eight hours are over. Being ready is enough to let the next timer start;
    // the chest does not have to be opened first.
    world.clock->Advance(8h);
    EXPECT_TRUE(Chest::Find<AcquiredChest>(1)->isReady());
    EXPECT_TRUE(AcquiredChest::canActivateNextChest());
}

TEST_F(AcquiredChestTest, buyingAWaitingChestPaysItsWholeTime) {
    StoreAcquired(1, "Gold", "Waiting");  // 12 h in the test area: 12 diamonds
    auto* chest = Chest::Find<AcquiredChest>(1);
    EXPECT_EQ(chest->purchaseDiamondsCosts(), 12);
    // One diamond short of the price: the purchase is refused and the chest keeps waiting.
    Currency::diamonds().SetValue(11);
    EXPECT_FALSE(chest->PurchaseWithDiamonds());
    EXPECT_EQ(chest->state(), Chest::State::Waiting);
    Currency::diamonds().SetValue(12);
    ASSERT_TRUE(chest->PurchaseWithDiamonds());
    EXPECT_TRUE(chest->isReady());
    EXPECT_EQ(Currency::diamonds().value(), 0);
    // A chest that is ready has nothing left to buy, and asking again throws instead of returning
    // false, which is the answer for too few diamonds.
    EXPECT_THROW(chest->PurchaseWithDiamonds(), std::logic_error);
}

TEST_F(AcquiredChestTest, registryRefusesASecondChestOfOneId) {
    StoreAcquired(1, "Gold", "Waiting");
    // This lookup brings the stored chest into the registry, so the id is taken before the second
    // one is requested.
    ASSERT_NE(Chest::Find<AcquiredChest>(1), nullptr);
    try {
        Chest::InitializeById<AcquiredChest>(1);
        FAIL() << "two chests of one id";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Chest with id 1 already exists");
    }
    // A slot without a chest takes a new one.
    auto& fresh = Chest::InitializeById<AcquiredChest>(2);
    EXPECT_EQ(Chest::Find<AcquiredChest>(2), &fresh);
}

// A waiting chest has no running timer to skip. That is a caller's error and throws, unlike a lack
// of diamonds, which returns false.
TEST_F(AcquiredChestTest, skippingAWaitingChestIsMisuse) {
    StoreAcquired(1, "Gold", "Waiting");
    EXPECT_THROW(Chest::Find<AcquiredChest>(1)->SkipTimer(), std::logic_error);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::Model::Chests
