// Flushes put off while a deferral lives: writes reach the store at once, the disk is waited
// for once at the end, a flush on request (the app going to the background) makes the writes
// durable before that, and the store is put back as it was.
#include "Engine/Services/SettingsFlushDeferral.h"

#include <gtest/gtest.h>

#include <memory>

#include "Engine/Services/Services.h"
#include "Engine/Services/SqliteSettingsStore.h"
#include "Shared/Model/CapturedLog.h"
#include "TestSupport/ExpectedErrorLog.h"
#include "TestSupport/TempDirectory.h"

namespace Engine {
namespace {

// Counts flushes like the memory store and fails them while told to.
class FlushRefusingStore final : public MemorySettingsStore {
public:
    bool failing = true;
    // The base call comes first so that a refused flush is counted too; with the operands swapped
    // FlushCount would stay at 0 while failing.
    bool Flush() override { return MemorySettingsStore::Flush() && !failing; }
};

class SettingsFlushDeferralTest : public ::testing::Test {
protected:
    // Members are initialized before this body runs, so the store declared below already exists
    // here.
    SettingsFlushDeferralTest() { Services::SetSettings(store); }
    // What the game's records do when they save.
    static void Save(const std::string& key, int value) {
        Services::Settings().SetInt(key, value);
        // A put-off flush reports success as well, so this holds while a deferral lives. The
        // assertion leaves only this helper, not the calling test.
        ASSERT_TRUE(Services::Settings().Flush());
    }

    std::shared_ptr<MemorySettingsStore> store = std::make_shared<MemorySettingsStore>();
};

TEST_F(SettingsFlushDeferralTest, savesReachTheStoreAtOnceAndFlushOnceWhenItEnds) {
    SettingsFlushDeferral deferral;
    for (int i = 0; i < 12; ++i) Save("Record" + std::to_string(i) + ".Field", i);
    EXPECT_EQ(store->FlushCount(), 0);
    EXPECT_EQ(deferral.PutOffFlushes(), 12);
    EXPECT_EQ(store->GetInt("Record7.Field", -1), 7) << "a write must reach the store before the flush";
    EXPECT_EQ(Services::Settings().GetInt("Record11.Field", -1), 11);

    EXPECT_TRUE(deferral.End());
    EXPECT_EQ(store->FlushCount(), 1);
    // Compares addresses: the service must be the very store from before, not the layer the
    // deferral put in its place.
    EXPECT_EQ(&Services::Settings(), store.get()) << "the store is put back";
    EXPECT_TRUE(deferral.End());
    EXPECT_EQ(store->FlushCount(), 1) << "a second end flushes nothing";
}

TEST_F(SettingsFlushDeferralTest, noFlushAskedForMeansNoneAtTheEndAndLettingItGoEndsIt) {
    {
        SettingsFlushDeferral deferral;
        // A write without a Flush call owes nothing, so the end has no flush to make.
        Services::Settings().SetInt("Unflushed.Field", 3);
        EXPECT_TRUE(deferral.End());
        EXPECT_EQ(store->FlushCount(), 0);
    }
    {
        SettingsFlushDeferral deferral;
        // The block's end destroys the deferral, which flushes once; the first block added none,
        // hence a total of 1 below.
        Save("Record.Field", 1);
    }
    EXPECT_EQ(store->FlushCount(), 1) << "a deferral let go flushes what it put off";
    EXPECT_EQ(&Services::Settings(), store.get());
}

TEST_F(SettingsFlushDeferralTest, flushNowFlushesWhatWasPutOffAndGoesOnPuttingOff) {
    SettingsFlushDeferral deferral;
    Save("Before.Pause", 1);
    EXPECT_TRUE(deferral.FlushNow());
    EXPECT_EQ(store->FlushCount(), 1);
    EXPECT_TRUE(deferral.FlushNow());
    EXPECT_EQ(store->FlushCount(), 1) << "nothing new to flush";
    // A new flush is owed again after FlushNow: the count stays at 1 until End brings it to 2.
    Save("After.Pause", 2);
    EXPECT_EQ(store->FlushCount(), 1);
    EXPECT_FALSE(deferral.Ended());
    EXPECT_TRUE(deferral.End());
    EXPECT_EQ(store->FlushCount(), 2);
}

TEST_F(SettingsFlushDeferralTest, aServiceReplacedMeanwhileStaysAndAnOldHolderFlushesStraightThrough) {
    SettingsFlushDeferral deferral;
    // Kept past the replacement and past End. It still writes to the first store, so the flush
    // counts below are read from store and not from replacement.
    ISettingsStore& layer = Services::Settings();
    auto replacement = std::make_shared<MemorySettingsStore>();
    Services::SetSettings(replacement);
    layer.SetInt("Held.Field", 5);
    ASSERT_TRUE(layer.Flush());
    EXPECT_TRUE(deferral.End());
    EXPECT_EQ(&Services::Settings(), replacement.get()) << "the replacement is not undone";
    EXPECT_EQ(store->FlushCount(), 1);
    ASSERT_TRUE(layer.Flush());
    EXPECT_EQ(store->FlushCount(), 2) << "after the end a flush is not put off any more";
}

TEST_F(SettingsFlushDeferralTest, aFailedFlushAtTheEndIsReportedAndTheWritesStay) {
    auto failing = std::make_shared<FlushRefusingStore>();
    // Has to happen before the deferral is made, which takes the store in service at that moment.
    Services::SetSettings(failing);
    const TestSupport::ExpectedErrorLog expected;
    Tavorin::Tessaro::Shared::Model::CapturedLog log;
    {
        SettingsFlushDeferral deferral;
        Save("Record.Field", 4);
        EXPECT_FALSE(deferral.FlushNow());
        EXPECT_EQ(deferral.PutOffFlushes(), 1) << "a failed flush stays owed";
        // Put off like the first, so its Flush succeeds although the store refuses; the block's
        // end then makes the second attempt.
        Save("Record.Other", 5);
    }
    EXPECT_EQ(failing->FlushCount(), 2) << "the end tries the owed flush again";
    EXPECT_EQ(failing->GetInt("Record.Other", -1), 5);
    // Two flushes failed, yet the message is logged once.
    EXPECT_EQ(log.CountContaining("SettingsFlushDeferral: the writes of the start were not saved yet"), 1);
}

TEST(SettingsFlushDeferralOnDisk, theWritesAreOnDiskOnlyOnceFlushedAndAllOfThemThen) {
    TestSupport::TempDirectory dir;
    const auto file = dir.path() / "settings.sqlite";
    Services::SetSettings(std::make_shared<SqliteSettingsStore>(file));
    SettingsFlushDeferral deferral;
    for (int i = 0; i < 5; ++i) {
        // Stored as i + 1 so that no value equals the default 0 used for reading back.
        Services::Settings().SetInt("Start" + std::to_string(i) + ".Field", i + 1);
        ASSERT_TRUE(Services::Settings().Flush());
    }
    // A second store on the same file sees only what is on disk, not what the first one still
    // holds back.
    EXPECT_EQ(SqliteSettingsStore(file).GetInt("Start0.Field", 0), 0) << "nothing waited for the disk yet";
    ASSERT_TRUE(deferral.FlushNow());
    const SqliteSettingsStore afterPause(file);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(afterPause.GetInt("Start" + std::to_string(i) + ".Field", 0), i + 1);
    Services::Settings().SetInt("Later.Field", 9);
    ASSERT_TRUE(Services::Settings().Flush());
    // The last write came after FlushNow, so End has to bring it to the disk.
    ASSERT_TRUE(deferral.End());
    EXPECT_EQ(SqliteSettingsStore(file).GetInt("Later.Field", 0), 9);
}

}  // namespace
}  // namespace Engine
