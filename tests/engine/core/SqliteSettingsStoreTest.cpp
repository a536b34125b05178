/*
 * Exercises SqliteSettingsStore against real files: a store is written, flushed and closed, and
 * the outcome is read through a fresh store or through RawDatabase, a plain SQLite connection that
 * sees only what was committed. Setting a value changes what the store itself returns, while Flush
 * carries the pending writes to the file in one transaction. Around that path the tests kill a
 * writing process, make a flush fail half way, damage the file, give it foreign values and have a
 * child process hold its lock. A damaged file is moved away and replaced, a locked one is left
 * where it is.
 */
#include "Engine/Services/SqliteSettingsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "Shared/Model/CapturedLog.h"
#include "TestSupport/CaseNames.h"
#include "TestSupport/ExpectedErrorLog.h"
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
        // The store is closed at the end of this block, so the values below can only come from the
        // file.
        ASSERT_TRUE(store.Flush());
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
    // The kinds are not converted into each other: a text read as a number gives the caller's
    // default, and a number read as a text likewise.
    EXPECT_EQ(store.GetInt("a", 42), 42);
    EXPECT_EQ(store.GetString("b", "none"), "none");
    EXPECT_EQ(store.GetInt("missing", 3), 3);
}

TEST_F(SqliteSettingsStoreTest, writesWithoutFlushAreNotKept) {
    {
        SqliteSettingsStore store(file);
        store.SetInt("kept", 1);
        ASSERT_TRUE(store.Flush());
        // Neither write is followed by a flush, so closing the store must drop both: "kept" falls
        // back to 1 and "lost" does not exist.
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
    // The child sends one byte through this pipe when its writes are done, so the kill cannot come
    // too early.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        SqliteSettingsStore store(file);
        for (int i = 0; i < 200; ++i) store.SetInt("key" + std::to_string(i), 1);
        // _exit ends the child without running destructors or going on with the test as a second
        // copy of it; the missing byte then fails the parent's read.
        if (!store.Flush()) _exit(3);
        for (int i = 0; i < 200; ++i) store.SetInt("key" + std::to_string(i), 2);
        if (flushSecondBatch && !store.Flush()) _exit(3);
        const char done = 'x';
        (void)!write(ready[1], &done, 1);
        // Keeps the store open until the kill, so its destructor does not run.
        pause();
        _exit(0);
    }
    // With its own write end open the parent would wait forever for a child that died before
    // writing; closed, read returns 0 and the assertion fails.
    close(ready[1]);
    char signal = 0;
    ASSERT_EQ(read(ready[0], &signal, 1), 1);
    close(ready[0]);
    kill(child, SIGKILL);
    int status = 0;
    // Collects the child, so that it and its file locks are gone before the caller reopens the
    // file.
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
    TestSupport::ExpectedErrorLog expectedErrors;
    {
        std::ofstream out(file, std::ios::binary);
        out << "this is not a database, just forty-odd bytes of garbage text......";
    }
    SqliteSettingsStore store(file);
    ASSERT_FALSE(store.SetAsidePath().empty());
    EXPECT_TRUE(std::filesystem::exists(store.SetAsidePath()));
    EXPECT_FALSE(store.HasKey("anything"));
    store.SetInt("fresh", 9);
    ASSERT_TRUE(store.Flush());
    SqliteSettingsStore reopened(file);
    EXPECT_TRUE(reopened.SetAsidePath().empty());
    EXPECT_EQ(reopened.GetInt("fresh", 0), 9);
}

// A second connection to the store's file, as another program (or a damaged copy) would see it.
class RawDatabase {
public:
    // sqlite3_open creates a missing file, which lets a test build a database before a store sees
    // it.
    explicit RawDatabase(const std::filesystem::path& file) { sqlite3_open(file.string().c_str(), &db_); }
    ~RawDatabase() { sqlite3_close(db_); }
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    bool Exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK; }
    // Reads one stored value as text, whatever its kind: sqlite3_column_text turns the number 1
    // into "1". A key without a row gives "(absent)".
    std::string Value(const std::string& key) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db_, "SELECT value FROM settings WHERE key = ?1;", -1, &statement, nullptr);
        sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        std::string value = "(absent)";
        // Copied out here because the text belongs to the statement and ends with
        // sqlite3_finalize.
        if (sqlite3_step(statement) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
        return value;
    }

private:
    sqlite3* db_ = nullptr;
};

using Tavorin::Tessaro::Shared::Model::CapturedLog;

TEST_F(SqliteSettingsStoreTest, aFlushFailingHalfWayRollsBackReportsAndIsTriedAgain) {
    TestSupport::ExpectedErrorLog expectedErrors;
    SqliteSettingsStore store(file);
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Flush());
    RawDatabase other(file);
    // "a" is written first inside the transaction, then "poison" fails it.
    ASSERT_TRUE(other.Exec("CREATE TRIGGER refuse BEFORE INSERT ON settings WHEN NEW.key = 'poison' "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    store.SetInt("a", 2);
    store.SetInt("poison", 1);
    CapturedLog log;
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(log.CountContaining("flush failed: refused"), 1);
    EXPECT_EQ(other.Value("a"), "1");
    // No transaction was left open: another writer gets the file's write lock.
    EXPECT_TRUE(other.Exec("BEGIN IMMEDIATE; COMMIT;"));
    // The failed write stays pending in the store, so the next Flush needs no new SetInt to write
    // the 2.
    EXPECT_EQ(store.GetInt("a", 0), 2);

    ASSERT_TRUE(other.Exec("DROP TRIGGER refuse;"));
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(other.Value("a"), "2");
    EXPECT_EQ(other.Value("poison"), "1");
}

TEST_F(SqliteSettingsStoreTest, everyFlushIntoAViewFails) {
    TestSupport::ExpectedErrorLog expectedErrors;
    {
        RawDatabase made(file);
        ASSERT_TRUE(made.Exec("CREATE TABLE kept (key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
                              "INSERT INTO kept VALUES ('a', 1);"
                              "CREATE VIEW settings AS SELECT key, value FROM kept;"));
    }
    SqliteSettingsStore store(file);
    // Reading through a view works; writing needs an INSTEAD OF trigger, which this one lacks.
    EXPECT_EQ(store.GetInt("a", 0), 1);
    for (int attempt = 0; attempt < 2; ++attempt) {
        // A new value each time keeps something pending, and the second failure shows that the
        // first left no state that lets a flush pass.
        store.SetInt("a", 2 + attempt);
        EXPECT_FALSE(store.Flush()) << attempt;
    }
}

// Files damaged by hand, each of which must be set aside when the store opens, before a
// flush could be reported as made into it.
struct DamageCase {
    std::string name;
    int keys;        // written by a store first
    int cutBytes;    // then cut from the end of the file
};

void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

// Takes the parameter interface alone, since TestWithParam would bring in a second ::testing::Test
// base beside the fixture's.
class SqliteSettingsStoreDamageTest : public SqliteSettingsStoreTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(SqliteSettingsStoreDamageTest, aCutFileIsSetAsideAtOpen) {
    TestSupport::ExpectedErrorLog expectedErrors;
    const DamageCase& damage = GetParam();
    {
        SqliteSettingsStore store(file);
        for (int i = 0; i < damage.keys; ++i) store.SetInt("Currency.Coins" + std::to_string(i) + ".Amount", i);
        ASSERT_TRUE(store.Flush());
    }
    const auto size = std::filesystem::file_size(file);
    std::filesystem::resize_file(file, size - damage.cutBytes);

    SqliteSettingsStore store(file);
    ASSERT_FALSE(store.SetAsidePath().empty());
    // An equal size shows that the cut file itself was kept, not a repaired or fresh one.
    EXPECT_EQ(std::filesystem::file_size(store.SetAsidePath()), size - damage.cutBytes);
    EXPECT_FALSE(store.HasKey("Currency.Coins0.Amount"));
    store.SetInt("fresh", 1);
    EXPECT_TRUE(store.Flush());
}

// SQLite files consist of whole pages, so even one missing byte leaves the last page incomplete. A
// thousand keys put that page further from the start of the file than three do.
INSTANTIATE_TEST_SUITE_P(Cuts, SqliteSettingsStoreDamageTest,
                         ::testing::Values(DamageCase{"oneByteOfAFewKeys", 3, 1}, DamageCase{"oneByteOfAThousandKeys", 1000, 1},
                                           DamageCase{"halfAPage", 50, 2048}),
                         TestSupport::NameFrom<&DamageCase::name>{});

TEST_F(SqliteSettingsStoreTest, twoSetAsidesInOneSecondKeepBothFiles) {
    TestSupport::ExpectedErrorLog expectedErrors;
    std::filesystem::path kept[2];
    for (int i = 0; i < 2; ++i) {
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before the store opens it. In the second round it overwrites what the first store left
        // there.
        std::ofstream(file, std::ios::binary) << "damaged store number " << i << ", not a database at all......";
        SqliteSettingsStore store(file);
        kept[i] = store.SetAsidePath();
    }
    // A name made from the time in whole seconds alone could be the same twice, and the later file
    // would replace the earlier.
    ASSERT_NE(kept[0], kept[1]);
    for (int i = 0; i < 2; ++i) {
        std::ifstream in(kept[i], std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text.rfind("damaged store number " + std::to_string(i), 0), 0u) << kept[i];
    }
}

TEST_F(SqliteSettingsStoreTest, integersBeyond32BitsReadAsAbsentAndStayStored) {
    TestSupport::ExpectedErrorLog expectedErrors;
    {
        SqliteSettingsStore store(file);
        // Makes sure the settings table exists for the raw INSERT below.
        ASSERT_TRUE(store.Flush());
        RawDatabase made(file);
        // 4294967296 is 2^32 and cut to 32 bits would read as 0; -2147483649 is one below the
        // smallest int and would wrap to 2147483647. The other two are the outermost values that
        // fit.
        ASSERT_TRUE(made.Exec("INSERT INTO settings VALUES ('wide', 4294967296), ('below', -2147483649), "
                              "('lowest', -2147483648), ('highest', 2147483647);"));
    }
    CapturedLog log;
    SqliteSettingsStore store(file);
    EXPECT_EQ(store.GetInt("wide", 5), 5);
    EXPECT_FALSE(store.HasKey("below"));
    EXPECT_EQ(store.GetInt("lowest", 0), INT_MIN);
    EXPECT_EQ(store.GetInt("highest", 0), INT_MAX);
    EXPECT_EQ(log.CountContaining("beyond a 32-bit integer"), 2);
    EXPECT_TRUE(store.SetAsidePath().empty());
    store.SetInt("other", 1);
    ASSERT_TRUE(store.Flush());
    // Flushing another key does not touch a row whose value the store could not use.
    EXPECT_EQ(RawDatabase(file).Value("wide"), "4294967296");
}

TEST_F(SqliteSettingsStoreTest, anEmptyFileOpensEmptyWithAWarning) {
    std::ofstream(file, std::ios::binary).close();
    CapturedLog log;
    SqliteSettingsStore store(file);
    // A file of zero bytes is a valid empty database to SQLite, so it is used as it is and only
    // the warning tells it from a new one.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1);
    EXPECT_EQ(log.CountContaining("is empty (0 bytes)"), 1);
    EXPECT_TRUE(store.SetAsidePath().empty());
    store.SetInt("a", 1);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(SqliteSettingsStore(file).GetInt("a", 0), 1);
}

TEST_F(SqliteSettingsStoreTest, aNewFileOpensSilently) {
    CapturedLog log;
    SqliteSettingsStore store(file);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_TRUE(store.SetAsidePath().empty());
}

// The store holds the cloud sign-in's refresh token: neither a new file nor one an earlier
// version left readable to others may be read by another user of the machine.
TEST_F(SqliteSettingsStoreTest, theFileAndANewFolderAreThePlayersAlone) {
    using std::filesystem::perms;
    const auto others = perms::group_all | perms::others_all;
    for (const bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "a file open to others" : "a new file in a new folder");
        const auto folder = dir.path() / (existing ? "old" : "new");
        const auto path = folder / "settings.sqlite";
        if (existing) {
            { SqliteSettingsStore(path).Flush(); }
            // Widened while no store is open, so only the next opening can narrow it again.
            std::filesystem::permissions(path, perms::owner_read | perms::owner_write | perms::group_read | perms::others_read);
        }
        SqliteSettingsStore store(path);
        store.SetString("CloudUser.RefreshToken", "refresh-secret");
        ASSERT_TRUE(store.Flush());
        EXPECT_EQ(std::filesystem::status(path).permissions() & others, perms::none);
        if (!existing) {
            EXPECT_EQ(std::filesystem::status(folder).permissions() & others, perms::none);
        }
    }
}

// A second process holds the file in a write transaction for `holdFor`, as another copy of
// the game does while it flushes; returns once it holds the lock. Its id is for waitpid.
pid_t HoldWriteLock(const std::filesystem::path& file, std::chrono::milliseconds holdFor) {
    // Works only on a file in which a store has already made the settings table. Gives -1 when the
    // pipe, the fork or the child's lock fails.
    int ready[2];
    if (pipe(ready) != 0) return -1;
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(ready[0]);
        // Opened after the fork, because an SQLite connection must not be carried from one process
        // into another.
        sqlite3* db = nullptr;
        if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) _exit(3);
        // A flush in progress: the write lock, and the journal on disk.
        if (sqlite3_exec(db, "BEGIN EXCLUSIVE; INSERT OR REPLACE INTO settings VALUES ('other', 9);", nullptr, nullptr, nullptr) !=
            SQLITE_OK)
            _exit(4);
        // Sent only once the lock is held, so the parent cannot open the file too early.
        const char locked = 'x';
        (void)!write(ready[1], &locked, 1);
        usleep(static_cast<useconds_t>(holdFor.count() * 1000));
        sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        _exit(0);
    }
    close(ready[1]);
    char locked = 0;
    // A child that left early closed its end of the pipe, so read returns 0 and the caller gets
    // -1.
    const bool held = child > 0 && read(ready[0], &locked, 1) == 1;
    close(ready[0]);
    return held ? child : -1;
}

// Waits for the child and gives its exit code, or -1 when it was ended by a signal.
int ExitOf(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(SqliteSettingsStoreTest, aFileAnotherProcessWritesForAMomentIsWaitedForAndRead) {
    {
        SqliteSettingsStore first(file);
        first.SetInt("Currency.Coins.Amount", 250);
        ASSERT_TRUE(first.Flush());
    }
    const pid_t other = HoldWriteLock(file, std::chrono::milliseconds(300));
    ASSERT_GT(other, 0);
    CapturedLog log;
    // Has to wait here until the child commits after about 300 ms; the default wait must be longer
    // than that.
    SqliteSettingsStore store(file);
    EXPECT_EQ(ExitOf(other), 0);
    EXPECT_TRUE(store.SetAsidePath().empty()) << "a busy file is no damaged file";
    EXPECT_FALSE(store.HeldByAnotherCopy());
    EXPECT_EQ(store.GetInt("Currency.Coins.Amount", 0), 250);
    EXPECT_EQ(store.GetInt("other", 0), 9) << "read after the other's write";
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

TEST_F(SqliteSettingsStoreTest, aFileAnotherCopyKeepsLockedIsLeftAloneAndThisCopyWritesNothing) {
    TestSupport::ExpectedErrorLog expectedErrors;
    {
        SqliteSettingsStore first(file);
        first.SetInt("Currency.Coins.Amount", 250);
        ASSERT_TRUE(first.Flush());
    }
    const pid_t other = HoldWriteLock(file, std::chrono::milliseconds(1500));
    ASSERT_GT(other, 0);
    CapturedLog log;
    {
        // Waits 200 ms while the lock lasts 1500, so it gives up with the lock still held.
        SqliteSettingsStore second(file, std::chrono::milliseconds(200));
        EXPECT_TRUE(second.HeldByAnotherCopy());
        EXPECT_TRUE(second.SetAsidePath().empty());
        EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "SqliteSettingsStore: another copy of the game holds the player's data in " +
                                                         file.string() + "; this one keeps no settings"));
        second.SetInt("Currency.Coins.Amount", 0);
        // Refused, so the 0 set above does not replace the 250 in the file.
        EXPECT_FALSE(second.Flush());
    }
    // The child's commit must be over before the folder is listed, or its journal could still be
    // there.
    EXPECT_EQ(ExitOf(other), 0) << "the other copy's flush went through";
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"settings.db"}) << "nothing renamed, no journal left";
    SqliteSettingsStore after(file);
    EXPECT_EQ(after.GetInt("Currency.Coins.Amount", 0), 250);
    EXPECT_EQ(after.GetInt("other", 0), 9);
}

}  // namespace
}  // namespace Engine
