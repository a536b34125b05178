/*
 * Checks the piggy bank from unlocking through filling to storing. Collect changes the bank in
 * memory, ten diamonds at a time up to 100, and further calls raise a count of wins made while
 * full, which ends collecting at 30. Save writes both numbers to the settings store. The tests
 * share one in-memory store with the bank, so stored values have to be set before the bank is
 * first asked for.
 */
#include "Shared/Model/PiggyBank.h"

#include <gtest/gtest.h>

#include "Engine/Services/Services.h"
#include "Shared/Model/ModelRegistry.h"

namespace Tavorin::Tessaro::Shared::Model {
namespace {

class PiggyBankTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Services::SetSettings(store);
        // A level well past the unlock, so tests that are not about unlocking can collect.
        SetCurrentMapLevel(20);
    }
    void SetCurrentMapLevel(int levelNumber) { store->SetInt("Map.CurrentLevelNumber", levelNumber); }
    std::shared_ptr<Engine::MemorySettingsStore> store = std::make_shared<Engine::MemorySettingsStore>();
};

struct UnlockCase {
    int currentLevel;
    bool unlocked;
};

void PrintTo(const UnlockCase& c, std::ostream* out) { *out << "current level " << c.currentLevel; }

// Joins the shared fixture with a parameter, so SetUp still runs first and the test then
// overwrites its level 20.
class PiggyBankUnlockTest : public PiggyBankTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(PiggyBankUnlockTest, opensAfterLevelNine) {
    SetCurrentMapLevel(GetParam().currentLevel);
    // Level 9 is still locked and 10 is the first open one. The bank is empty here, so canCollect
    // depends on the unlock alone.
    EXPECT_EQ(PiggyBank::instance().unlocked(), GetParam().unlocked);
    EXPECT_EQ(PiggyBank::instance().canCollect(), GetParam().unlocked);
}

INSTANTIATE_TEST_SUITE_P(Levels, PiggyBankUnlockTest,
                         ::testing::Values(UnlockCase{1, false}, UnlockCase{9, false}, UnlockCase{10, true},
                                           UnlockCase{181, true}));

TEST_F(PiggyBankTest, fillsByTenUpToAHundredThenCountsFullWins) {
    auto& bank = PiggyBank::instance();
    struct Step {
        int wins;
        int diamonds;
        int fullCount;
        bool enough;
        bool full;
    };
    // Wins so far → the bank after them.
    const Step steps[] = {{0, 0, 0, false, false},  {1, 10, 0, false, false},   {3, 30, 0, false, false},
                          {4, 40, 0, true, false},   {9, 90, 0, true, false},    {10, 100, 0, true, true},
                          {11, 100, 1, true, true},  {39, 100, 29, true, true},  {40, 100, 30, true, true}};
    // Kept outside the loop because the steps are totals: going from 4 to 9 wins collects five
    // more times, from 40 to 90 diamonds. The tenth win gives 100 with a count of 0, and the
    // eleventh is the first one counted.
    int wins = 0;
    for (const auto& step : steps) {
        for (; wins < step.wins; ++wins) bank.Collect();
        SCOPED_TRACE(step.wins);
        EXPECT_EQ(bank.diamondsAmount(), step.diamonds);
        EXPECT_EQ(bank.collectedFullCount(), step.fullCount);
        EXPECT_EQ(bank.enoughCollected(), step.enough);
        EXPECT_EQ(bank.isFull(), step.full);
    }
    // After thirty wins counted while full, the bank no longer collects.
    EXPECT_FALSE(bank.canCollect());
}

TEST_F(PiggyBankTest, aCollectIsStoredOnlyBySave) {
    auto& bank = PiggyBank::instance();
    bank.Collect();
    EXPECT_EQ(bank.diamondsAmount(), 10);
    EXPECT_FALSE(store->HasKey("PiggyBank.DiamondsAmount")) << "a collect without Save leaves the store as it was";
    EXPECT_FALSE(store->HasKey("PiggyBank.CollectedFullCount"));
    bank.Save();
    EXPECT_EQ(store->GetInt("PiggyBank.DiamondsAmount", -1), 10);
    EXPECT_EQ(store->GetInt("PiggyBank.CollectedFullCount", -1), 0);
    // Drops the model but not the store, so the next instance() has to read the saved 10. The
    // reference taken above must not be used after this.
    ModelRegistry::ResetAllForTests();  // the game stops after the win sequence saved
    EXPECT_EQ(PiggyBank::instance().diamondsAmount(), 10);
}

TEST_F(PiggyBankTest, storedBankIsReadBack) {
    store->SetInt("PiggyBank.DiamondsAmount", 100);
    // One below the limit: the next collect makes it 30 and closes the bank, while the diamonds
    // stay at 100.
    store->SetInt("PiggyBank.CollectedFullCount", 29);
    auto& bank = PiggyBank::instance();
    EXPECT_TRUE(bank.canCollect());
    bank.Collect();
    EXPECT_FALSE(bank.canCollect());
    EXPECT_EQ(store->GetInt("PiggyBank.CollectedFullCount", -1), 29) << "not saved yet";
    bank.Save();
    EXPECT_EQ(store->GetInt("PiggyBank.CollectedFullCount", -1), 30);
    EXPECT_EQ(store->GetInt("PiggyBank.DiamondsAmount", -1), 100);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::Model
