#include "Engine/Services/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <chrono>
#include <stdexcept>
#include <system_error>

#include "Engine/Services/Services.h"

namespace Engine {
namespace {

struct StatementDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

Statement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        throw std::runtime_error(std::string("settings store: ") + sqlite3_errmsg(db));
    }
    return Statement(raw);
}

void Exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : sqlite3_errmsg(db);
        sqlite3_free(error);
        throw std::runtime_error("settings store: " + message);
    }
}

}  // namespace

SqliteSettingsStore::SqliteSettingsStore(std::filesystem::path file) : file_(std::move(file)) {
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    if (!TryOpenAndRead()) SetAsideAndStartFresh();
}

SqliteSettingsStore::~SqliteSettingsStore() { Close(); }

void SqliteSettingsStore::Close() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool SqliteSettingsStore::TryOpenAndRead() {
    values_.clear();
    try {
        if (sqlite3_open_v2(file_.string().c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
            throw std::runtime_error(db_ ? sqlite3_errmsg(db_) : "cannot open");
        Exec(db_, "PRAGMA synchronous=FULL;");
        auto check = Prepare(db_, "PRAGMA quick_check;");
        if (sqlite3_step(check.get()) != SQLITE_ROW ||
            std::string(reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0))) != "ok")
            throw std::runtime_error("integrity check failed");
        check.reset();
        Exec(db_, "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value NOT NULL);");
        auto read = Prepare(db_, "SELECT key, value FROM settings;");
        int rc;
        while ((rc = sqlite3_step(read.get())) == SQLITE_ROW) {
            const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(read.get(), 0));
            if (sqlite3_column_type(read.get(), 1) == SQLITE_INTEGER) {
                values_[key] = static_cast<int>(sqlite3_column_int64(read.get(), 1));
            } else {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(read.get(), 1));
                values_[key] = std::string(text ? text : "");
            }
        }
        if (rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db_));
        return true;
    } catch (const std::exception& e) {
        Services::Log().Error("SqliteSettingsStore: cannot read " + file_.string() + ": " + e.what());
        Close();
        values_.clear();
        return false;
    }
}

void SqliteSettingsStore::SetAsideAndStartFresh() {
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch()).count();
    setAsidePath_ = file_;
    setAsidePath_ += ".damaged-" + std::to_string(stamp);
    std::error_code ec;
    std::filesystem::rename(file_, setAsidePath_, ec);
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        auto side = file_;
        side += suffix;
        auto sideAside = setAsidePath_;
        sideAside += suffix;
        std::filesystem::rename(side, sideAside, ec);
    }
    Services::Log().Error("SqliteSettingsStore: damaged store kept as " + setAsidePath_.string() + "; starting a fresh one");
    if (!TryOpenAndRead()) {
        // Not even a fresh file can be made (read-only folder): play on in memory.
        Services::Log().Error("SqliteSettingsStore: cannot create " + file_.string() + "; settings will not be kept");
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

void SqliteSettingsStore::Flush() {
    if (dirty_.empty() || !db_) return;
    try {
        Exec(db_, "BEGIN IMMEDIATE;");
        auto upsert = Prepare(db_, "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2);");
        for (const auto& key : dirty_) {
            const auto& value = values_.at(key);
            sqlite3_bind_text(upsert.get(), 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            if (const int* i = std::get_if<int>(&value)) {
                sqlite3_bind_int64(upsert.get(), 2, *i);
            } else {
                const auto& s = std::get<std::string>(value);
                sqlite3_bind_text(upsert.get(), 2, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
            }
            if (sqlite3_step(upsert.get()) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db_));
            sqlite3_reset(upsert.get());
            sqlite3_clear_bindings(upsert.get());
        }
        upsert.reset();
        Exec(db_, "COMMIT;");
        dirty_.clear();
    } catch (const std::exception& e) {
        // The values stay in memory and dirty, so the next flush tries again.
        sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
        Services::Log().Error(std::string("SqliteSettingsStore: flush failed: ") + e.what());
    }
}

}  // namespace Engine
