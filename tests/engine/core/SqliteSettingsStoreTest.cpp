#include "Engine/Services/SqliteSettingsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "TestSupport/TempDirectory.h"

namespace Engine {
namespace {

class SqliteSettingsStoreTest : public ::testing::Test {
protected:
    TestSupport::TempDirectory dir;
    std::filesystem::path file = dir.path() / "settings.db";
};

TEST_F(SqliteSettingsStoreTest, valuesSurviveReopenAfterFlush) {
    {
        SqliteSettingsStore store(file);
        store.SetInt("Settings.MusicEnabled", 1);
        store.SetString("Consent.Time", "2024-03-05 17:04:09Z");
        store.SetInt("Currency.Coins.Amount", -7);
        store.Flush();
    }
    SqliteSettingsStore reopened(file);
    EXPECT_EQ(reopened.GetInt("Settings.MusicEnabled", 0), 1);
    EXPECT_EQ(reopened.GetString("Consent.Time", ""), "2024-03-05 17:04:09Z");
    EXPECT_EQ(reopened.GetInt("Currency.Coins.Amount", 0), -7);
    EXPECT_TRUE(reopened.HasKey("Settings.MusicEnabled"));
    EXPECT_FALSE(reopened.HasKey("Settings.Unknown"));
}

TEST_F(SqliteSettingsStoreTest, wrongKindOrAbsentKeyGivesDefault) {
    SqliteSettingsStore store(file);
    store.SetString("a", "text");
    store.SetInt("b", 5);
    EXPECT_EQ(store.GetInt("a", 42), 42);
    EXPECT_EQ(store.GetString("b", "none"), "none");
    EXPECT_EQ(store.GetInt("missing", 3), 3);
}

TEST_F(SqliteSettingsStoreTest, writesWithoutFlushAreNotKept) {
    {
        SqliteSettingsStore store(file);
        store.SetInt("kept", 1);
        store.Flush();
        store.SetInt("kept", 2);
        store.SetInt("lost", 1);
    }
    SqliteSettingsStore reopened(file);
    EXPECT_EQ(reopened.GetInt("kept", 0), 1);
    EXPECT_FALSE(reopened.HasKey("lost"));
}

// A child process writes, and is killed either before or right after its flush; the parent
// reopens the file and must see exactly the last complete flush.
void RunChildAndKill(const std::filesystem::path& file, bool flushSecondBatch) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        SqliteSettingsStore store(file);
        for (int i = 0; i < 200; ++i) store.SetInt("key" + std::to_string(i), 1);
        store.Flush();
        for (int i = 0; i < 200; ++i) store.SetInt("key" + std::to_string(i), 2);
        if (flushSecondBatch) store.Flush();
        const char done = 'x';
        (void)!write(ready[1], &done, 1);
        pause();
        _exit(0);
    }
    close(ready[1]);
    char signal = 0;
    ASSERT_EQ(read(ready[0], &signal, 1), 1);
    close(ready[0]);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
}

TEST_F(SqliteSettingsStoreTest, processKilledBeforeFlushLeavesPreviousValues) {
    RunChildAndKill(file, false);
    SqliteSettingsStore reopened(file);
    for (int i = 0; i < 200; ++i) ASSERT_EQ(reopened.GetInt("key" + std::to_string(i), 0), 1) << i;
}

TEST_F(SqliteSettingsStoreTest, processKilledAfterFlushKeepsNewValues) {
    RunChildAndKill(file, true);
    SqliteSettingsStore reopened(file);
    for (int i = 0; i < 200; ++i) ASSERT_EQ(reopened.GetInt("key" + std::to_string(i), 0), 2) << i;
}

TEST_F(SqliteSettingsStoreTest, damagedFileIsSetAsideAndFreshStoreStarts) {
    {
        std::ofstream out(file, std::ios::binary);
        out << "this is not a database, just forty-odd bytes of garbage text......";
    }
    SqliteSettingsStore store(file);
    ASSERT_FALSE(store.SetAsidePath().empty());
    EXPECT_TRUE(std::filesystem::exists(store.SetAsidePath()));
    EXPECT_FALSE(store.HasKey("anything"));
    store.SetInt("fresh", 9);
    store.Flush();
    SqliteSettingsStore reopened(file);
    EXPECT_TRUE(reopened.SetAsidePath().empty());
    EXPECT_EQ(reopened.GetInt("fresh", 0), 9);
}

}  // namespace
}  // namespace Engine
