/*
 * Checks a batch that stands in for the global settings store and holds writes back until Commit
 * passes them on with a single flush. The tests write through Engine::Services::Settings() and
 * look beneath it through the fixture's own pointer, so both views can be compared. Commit,
 * Rollback and plain destruction each put the fixture's store back as the global one. Rollback
 * also returns saved records to their stored state and tells the currency's listeners.
 */
#include "Shared/Model/Chests/SaveBatch.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "Engine/Services/Services.h"
#include "Shared/Model/Currencies/CoinsCurrency.h"
#include "Shared/Model/Currencies/Currency.h"

namespace Tavorin::Tessaro::Shared::Model::Chests {
namespace {

class SaveBatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Seeded before any batch exists, so both keys lie beneath it; this does not count as a
        // flush, as the tests expect FlushCount to start from 0.
        store->SetInt("a", 1);
        store->SetString("b", "old");
        Engine::Services::SetSettings(store);
    }
    std::shared_ptr<Engine::MemorySettingsStore> store = std::make_shared<Engine::MemorySettingsStore>();
};

TEST_F(SaveBatchTest, writesReachTheStoreOnlyOnCommitWithOneFlush) {
    SaveBatch batch;
    // Fetched after the batch is constructed, so this is the batch's view and not the fixture's
    // store. Commit ends that role, which is why the service is asked again afterwards.
    auto& settings = Engine::Services::Settings();
    settings.SetInt("a", 2);
    settings.SetString("c", "new");
    EXPECT_TRUE(settings.Flush());
    EXPECT_TRUE(settings.Flush());
    // The batch reads its own writes, and the store beneath for the rest.
    EXPECT_EQ(settings.GetInt("a", 0), 2);
    EXPECT_EQ(settings.GetString("b", ""), "old");
    EXPECT_TRUE(settings.HasKey("c"));
    EXPECT_EQ(store->GetInt("a", 0), 1);
    EXPECT_FALSE(store->HasKey("c"));
    EXPECT_EQ(store->FlushCount(), 0);

    EXPECT_TRUE(batch.Commit());
    EXPECT_EQ(&Engine::Services::Settings(), store.get());
    EXPECT_EQ(store->GetInt("a", 0), 2);
    EXPECT_EQ(store->GetString("c", ""), "new");
    EXPECT_EQ(store->FlushCount(), 1);
}

TEST_F(SaveBatchTest, aFailureHalfWayLeavesTheStoreAsItWas) {
    // The throw unwinds the batch without a Commit, so its destructor must drop the 5 and
    // reinstall the store.
    try {
        SaveBatch batch;
        Engine::Services::Settings().SetInt("a", 5);
        EXPECT_TRUE(Engine::Services::Settings().Flush());
        throw std::runtime_error("stopped");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(&Engine::Services::Settings(), store.get());
    EXPECT_EQ(store->GetInt("a", 0), 1);
    EXPECT_EQ(store->FlushCount(), 0);
}

TEST_F(SaveBatchTest, aRollbackPutsTheRecordsThatSavedBackAsStoredAndTellsTheCurrencysListeners) {
    auto& coins = Currencies::Currency::coins();
    // Saved before the batch starts, so 100 is the stored amount that the rollback has to return
    // to.
    coins.SetValue(100);
    std::vector<int> shown;
    const auto subscription = coins.OnChanged().Subscribe([&](Currencies::Currency& c) { shown.push_back(c.value()); });

    SaveBatch batch;
    coins.Increase(50, Currencies::Currency::IncreaseReason::Treasure);
    ASSERT_EQ(coins.value(), 150);
    batch.Rollback();
    EXPECT_EQ(&Engine::Services::Settings(), store.get());
    EXPECT_EQ(coins.value(), 100);
    EXPECT_EQ(store->GetInt("Currency.Coins.Value", -1), 100);
    EXPECT_EQ(shown, (std::vector<int>{150, 100})) << "the counter follows the value back";
    EXPECT_TRUE(batch.Commit()) << "a finished batch does nothing more";
    EXPECT_EQ(store->GetInt("Currency.Coins.Value", -1), 100);
}

TEST_F(SaveBatchTest, aCommittedBatchKeepsTheRecordsAndStopsWatchingSaves) {
    auto& coins = Currencies::Currency::coins();
    {
        SaveBatch batch;
        coins.SetValue(70);
        EXPECT_TRUE(batch.Commit());
    }
    EXPECT_EQ(coins.value(), 70);
    EXPECT_EQ(store->GetInt("Currency.Coins.Value", -1), 70);
    // A save after the batch goes straight to the store; dropping a later batch keeps it.
    coins.SetValue(80);
    { SaveBatch unused; }
    EXPECT_EQ(coins.value(), 80);
    EXPECT_EQ(store->GetInt("Currency.Coins.Value", -1), 80);
}

TEST_F(SaveBatchTest, aTextOverAnIntegerReadsAsTheDefaultLikeTheStore) {
    SaveBatch batch;
    // The store beneath holds the integer 1 under this key. The batch's text must hide it, so
    // GetInt answers the default 9 and not 1.
    Engine::Services::Settings().SetString("a", "text");
    EXPECT_EQ(Engine::Services::Settings().GetInt("a", 9), 9);
    EXPECT_EQ(Engine::Services::Settings().GetString("a", ""), "text");
}

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::Model::Chests
