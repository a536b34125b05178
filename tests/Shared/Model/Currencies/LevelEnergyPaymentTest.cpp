/*
 * Follows the energy price of one level attempt from its creation to the win, against the shared
 * energy balances and a fake clock. The price is settled when the payment is created, taken on the
 * first move and given back on a win according to what was really paid. The cases read the balance
 * after each step; ordinary energy starts at 5.
 */
#include "Shared/Model/Currencies/LevelEnergyPayment.h"

#include <gtest/gtest.h>

#include "Engine/Services/Services.h"
#include "Shared/Model/CapturedLog.h"
#include "Shared/Model/Currencies/EnergyCurrency.h"
#include "Shared/Model/Currencies/LevelEventEnergyCurrency.h"
#include "TestSupport/ExpectedErrorLog.h"

namespace Tavorin::Tessaro::Shared::Model::Currencies {
namespace {
using std::chrono::minutes;

class LevelEnergyPaymentTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Services::SetClock(clock); }

    std::shared_ptr<Engine::FakeClock> clock = std::make_shared<Engine::FakeClock>();
    EnergyCurrency& energy = Currency::energy();
};

TEST_F(LevelEnergyPaymentTest, firstMovePaysOnceAndAWinGivesItBack) {
    auto payment = LevelEnergyPayment::ForMapLevel(12);
    EXPECT_EQ(payment.cost(), 1);
    EXPECT_EQ(energy.value(), 5) << "nothing is paid before the first move";
    // The repeated calls change nothing: the balance goes from 5 to 4 and stays there, then
    // returns to 5 and does not reach 6.
    payment.PayOnFirstMove();
    payment.PayOnFirstMove();
    EXPECT_EQ(energy.value(), 4);
    EXPECT_EQ(payment.paid(), 1);
    payment.GiveBackOnWin();
    payment.GiveBackOnWin();
    EXPECT_EQ(energy.value(), 5);
}

TEST_F(LevelEnergyPaymentTest, infiniteEnergyEndingDuringTheLevelNeitherThrowsNorGivesEnergy) {
    energy.SetValue(0);
    energy.SetInfiniteEnergyUntil(clock->UtcNow() + minutes(1));
    ASSERT_TRUE(energy.HasEnoughForPlayingLevel(30));
    auto payment = LevelEnergyPayment::ForMapLevel(30);
    // The price of 0 is kept after the infinite energy ends, so the first move on an empty balance
    // has nothing to take and logs no error.
    EXPECT_EQ(payment.cost(), 0);

    clock->Advance(minutes(2));  // runs out before the first move
    ASSERT_FALSE(energy.hasInfiniteEnergy());
    CapturedLog log;
    EXPECT_NO_THROW(payment.PayOnFirstMove());
    EXPECT_EQ(energy.value(), 0);
    payment.GiveBackOnWin();
    EXPECT_EQ(energy.value(), 0) << "a level started free gives nothing back";
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

TEST_F(LevelEnergyPaymentTest, infiniteEnergyStartingDuringTheLevelStillGivesBackWhatWasPaid) {
    auto payment = LevelEnergyPayment::ForMapLevel(30);
    payment.PayOnFirstMove();
    energy.AddInfiniteEnergy(minutes(60));  // fills up
    // Lowered from full so that the returned unit shows: 3 plus the 1 paid makes 4.
    energy.SetValue(3);
    payment.GiveBackOnWin();
    EXPECT_EQ(energy.value(), 4);
}

TEST_F(LevelEnergyPaymentTest, energyGoneBeforeTheFirstMoveIsLoggedNotThrown) {
    TestSupport::ExpectedErrorLog expectedErrors;
    auto payment = LevelEnergyPayment::ForMapLevel(8);
    // Emptied after the payment was created, so the shortage first shows when the move tries to
    // pay. With paid() still 0, the win returns nothing.
    energy.SetValue(0);
    CapturedLog log;
    EXPECT_NO_THROW(payment.PayOnFirstMove());
    EXPECT_EQ(payment.paid(), 0);
    EXPECT_EQ(log.CountContaining("Not enough energy!"), 1);
    payment.GiveBackOnWin();
    EXPECT_EQ(energy.value(), 0);
}

TEST_F(LevelEnergyPaymentTest, levelEventLevelsPayOneLevelEventUnit) {
    auto& eventEnergy = Currency::levelEventEnergy();
    eventEnergy.SetValue(1);
    auto payment = LevelEnergyPayment::ForLevelEventLevel();
    payment.PayOnFirstMove();
    EXPECT_EQ(eventEnergy.value(), 0);
    EXPECT_EQ(energy.value(), 5);
    payment.GiveBackOnWin();
    EXPECT_EQ(eventEnergy.value(), 1);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::Model::Currencies
