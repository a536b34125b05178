#include "Engine/Services/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <chrono>
#include <limits>
#include <stdexcept>
#include <system_error>

#include "Engine/Services/Services.h"

namespace Engine {
namespace {

constexpr const char* TAG = "SqliteSettingsStore: ";

struct StatementDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// What SQLite refused, with its result code: a file locked by another process is not damage.
class SqliteFailure : public std::runtime_error {
public:
    explicit SqliteFailure(sqlite3* db, const std::string& message)
        : std::runtime_error(message), code_(sqlite3_extended_errcode(db)) {}
    bool Locked() const { return (code_ & 0xff) == SQLITE_BUSY || (code_ & 0xff) == SQLITE_LOCKED; }

private:
    int code_;
};

Statement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        throw SqliteFailure(db, sqlite3_errmsg(db));
    }
    return Statement(raw);
}

void Exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : sqlite3_errmsg(db);
        sqlite3_free(error);
        throw SqliteFailure(db, message);
    }
}

long long SingleInteger(sqlite3* db, const char* sql) {
    auto statement = Prepare(db, sql);
    if (sqlite3_step(statement.get()) != SQLITE_ROW) throw SqliteFailure(db, sqlite3_errmsg(db));
    return sqlite3_column_int64(statement.get(), 0);
}

// A write transaction that rolls back unless it was committed, so no error path between
// BEGIN and COMMIT leaves it open (an open one would hold the file's write lock and make
// every later BEGIN fail).
class Transaction {
public:
    explicit Transaction(sqlite3* db) : db_(db) { Exec(db_, "BEGIN IMMEDIATE;"); }
    ~Transaction() {
        if (!committed_) sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Commit() {
        Exec(db_, "COMMIT;");
        committed_ = true;
    }

private:
    sqlite3* db_;
    bool committed_ = false;
};

// The full check reads every page and compares the table with its key index: the quick
// check does not, and a file cut by a few bytes passes it.
void CheckIntegrity(sqlite3* db, const std::filesystem::path& file) {
    auto check = Prepare(db, "PRAGMA integrity_check(1);");
    if (sqlite3_step(check.get()) != SQLITE_ROW) throw SqliteFailure(db, sqlite3_errmsg(db));
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (!verdict || std::string(verdict) != "ok")
        throw std::runtime_error(std::string("integrity check failed: ") + (verdict ? verdict : "no answer"));
    check.reset();
    // After the check has read the file (and rolled back a crashed write), its size must be
    // the pages the header counts: a file cut short reads its missing bytes as zeros.
    const long long expected = SingleInteger(db, "PRAGMA page_count;") * SingleInteger(db, "PRAGMA page_size;");
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (!ec && static_cast<long long>(size) != expected)
        throw std::runtime_error("the file holds " + std::to_string(size) + " bytes, its pages " + std::to_string(expected));
}

// `<file>.damaged-<seconds>`, with a count added when a file of that name (or one of its
// journals) is already kept, so a second set-aside within a second keeps both.
std::filesystem::path FreeSetAsidePath(const std::filesystem::path& file) {
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch()).count();
    for (int attempt = 1;; ++attempt) {
        auto candidate = file;
        candidate += ".damaged-" + std::to_string(stamp) + (attempt > 1 ? "-" + std::to_string(attempt) : "");
        bool taken = false;
        for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
            auto side = candidate;
            side += suffix;
            std::error_code ec;
            taken = taken || std::filesystem::exists(side, ec);
        }
        if (!taken) return candidate;
    }
}

}  // namespace

void SqliteSettingsStore::ConnectionCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

SqliteSettingsStore::SqliteSettingsStore(std::filesystem::path file, std::chrono::milliseconds busyTimeout)
    : file_(std::move(file)), busyTimeout_(busyTimeout) {
    std::error_code ec;
    // The store holds the player's sign-in to the cloud: a folder made here is the player's alone.
    if (file_.has_parent_path() && std::filesystem::create_directories(file_.parent_path(), ec))
        std::filesystem::permissions(file_.parent_path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace, ec);
    if (std::filesystem::exists(file_, ec) && std::filesystem::file_size(file_, ec) == 0 && !ec)
        Services::Log().Warning(std::string(TAG) + file_.string() + " is empty (0 bytes); starting with no stored values");
    switch (TryOpenAndRead()) {
        case Opening::Read:
            break;
        case Opening::Damaged:
            SetAsideAndStartFresh();
            break;
        case Opening::HeldElsewhere:
            // A second copy of the game on the same data: the file is sound and the other
            // copy's own. This one plays on in memory and writes nothing over it.
            heldByAnotherCopy_ = true;
            Services::Log().Error(std::string(TAG) + "another copy of the game holds the player's data in " + file_.string() +
                                  "; this one keeps no settings");
            break;
    }
}

SqliteSettingsStore::~SqliteSettingsStore() = default;

void SqliteSettingsStore::RestrictToOwner() const {
    // Readable by the player only, also a file an earlier version left open to others; SQLite
    // gives its journal the same permissions.
    std::error_code ec;
    std::filesystem::permissions(file_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace, ec);
    if (ec) Services::Log().Warning(std::string(TAG) + "cannot make " + file_.string() + " private: " + ec.message());
}

SqliteSettingsStore::Opening SqliteSettingsStore::TryOpenAndRead() {
    values_.clear();
    try {
        sqlite3* raw = nullptr;
        const int opened = sqlite3_open_v2(file_.string().c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        db_.reset(raw);
        if (opened != SQLITE_OK) throw std::runtime_error(raw ? sqlite3_errmsg(raw) : "cannot open");
        // Another process writing the file holds its lock for a moment: wait for it.
        sqlite3_busy_timeout(db_.get(), static_cast<int>(busyTimeout_.count()));
        RestrictToOwner();
        Exec(db_.get(), "PRAGMA synchronous=FULL;");
        Exec(db_.get(), "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value NOT NULL);");
        // One read transaction: no other process can change the file between the checks and
        // the read, where a write half seen would look like a file cut short.
        Exec(db_.get(), "BEGIN;");
        CheckIntegrity(db_.get(), file_);
        ReadAll();
        Exec(db_.get(), "COMMIT;");
        return Opening::Read;
    } catch (const SqliteFailure& e) {
        return Failed(e.what(), e.Locked());
    } catch (const std::exception& e) {
        return Failed(e.what(), false);
    }
}

SqliteSettingsStore::Opening SqliteSettingsStore::Failed(const std::string& why, bool locked) {
    if (!locked) Services::Log().Error(std::string(TAG) + "cannot read " + file_.string() + ": " + why);
    db_.reset();
    values_.clear();
    return locked ? Opening::HeldElsewhere : Opening::Damaged;
}

void SqliteSettingsStore::ReadAll() {
    auto read = Prepare(db_.get(), "SELECT key, value FROM settings;");
    int rc;
    while ((rc = sqlite3_step(read.get())) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(read.get(), 0));
        const std::string key = keyText ? keyText : "";
        if (sqlite3_column_type(read.get(), 1) == SQLITE_INTEGER) {
            const sqlite3_int64 value = sqlite3_column_int64(read.get(), 1);
            // The game writes only 32-bit integers; a wider one is not a value it wrote, and
            // cutting it to 32 bits would read something else. The key reads as absent and the
            // row stays as it is until the game writes the key again.
            if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
                Services::Log().Error(std::string(TAG) + key + " holds " + std::to_string(value) +
                                      ", beyond a 32-bit integer; it reads as absent");
                continue;
            }
            values_[key] = static_cast<int>(value);
        } else {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(read.get(), 1));
            values_[key] = std::string(text ? text : "");
        }
    }
    if (rc != SQLITE_DONE) throw SqliteFailure(db_.get(), sqlite3_errmsg(db_.get()));
}

void SqliteSettingsStore::SetAsideAndStartFresh() {
    setAsidePath_ = FreeSetAsidePath(file_);
    std::error_code ec;
    std::filesystem::rename(file_, setAsidePath_, ec);
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        auto side = file_;
        side += suffix;
        auto sideAside = setAsidePath_;
        sideAside += suffix;
        std::filesystem::rename(side, sideAside, ec);
    }
    Services::Log().Error(std::string(TAG) + "damaged store kept as " + setAsidePath_.string() + "; starting a fresh one");
    if (TryOpenAndRead() != Opening::Read) {
        // Not even a fresh file can be made (read-only folder): play on in memory.
        Services::Log().Error(std::string(TAG) + "cannot create " + file_.string() + "; settings will not be kept");
    }
}

bool SqliteSettingsStore::HasKey(const std::string& key) const { return values_.contains(key); }

int SqliteSettingsStore::GetInt(const std::string& key, int defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

std::string SqliteSettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : defaultValue;
}

void SqliteSettingsStore::SetInt(const std::string& key, int value) {
    values_[key] = value;
    dirty_.insert(key);
}

void SqliteSettingsStore::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
    dirty_.insert(key);
}

bool SqliteSettingsStore::Flush() {
    if (!db_) return false;
    if (dirty_.empty()) return true;
    try {
        Transaction transaction(db_.get());
        auto upsert = Prepare(db_.get(), "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2);");
        for (const auto& key : dirty_) {
            const auto& value = values_.at(key);
            sqlite3_bind_text(upsert.get(), 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            if (const int* i = std::get_if<int>(&value)) {
                sqlite3_bind_int64(upsert.get(), 2, *i);
            } else {
                const auto& s = std::get<std::string>(value);
                sqlite3_bind_text(upsert.get(), 2, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
            }
            if (sqlite3_step(upsert.get()) != SQLITE_DONE) throw SqliteFailure(db_.get(), sqlite3_errmsg(db_.get()));
            sqlite3_reset(upsert.get());
            sqlite3_clear_bindings(upsert.get());
        }
        upsert.reset();
        transaction.Commit();
        dirty_.clear();
        return true;
    } catch (const std::exception& e) {
        // The values stay in memory and dirty, so the next flush tries again.
        Services::Log().Error(std::string(TAG) + "flush failed: " + e.what());
        return false;
    }
}

}  // namespace Engine
