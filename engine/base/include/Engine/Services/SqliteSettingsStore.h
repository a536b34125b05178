#pragma once
// The settings store on disk: one SQLite table, read whole at open. Writes stay in memory
// and are committed in one transaction on Flush, so a crash leaves the values of the last
// complete flush, and a flush that fails says so and is tried again by the next one.
// A file that fails the checks at open (SQLite cannot read it, its size is not the pages its
// header counts, or the integrity check finds a fault) is set aside under a name of its own
// and a fresh store begins, so the game always starts and no damage is found later.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "Engine/Services/SettingsStore.h"

struct sqlite3;

namespace Engine {

class SqliteSettingsStore final : public ISettingsStore {
public:
    explicit SqliteSettingsStore(std::filesystem::path file);
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    bool HasKey(const std::string& key) const override;
    int GetInt(const std::string& key, int defaultValue) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    void SetInt(const std::string& key, int value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool Flush() override;

    // Where a damaged file was moved at open, empty when the file was sound.
    const std::filesystem::path& SetAsidePath() const { return setAsidePath_; }
    const std::filesystem::path& FilePath() const { return file_; }

private:
    struct ConnectionCloser {
        void operator()(sqlite3* db) const;
    };

    bool TryOpenAndRead();
    void RestrictToOwner() const;
    void ReadAll();
    void SetAsideAndStartFresh();

    std::filesystem::path file_;
    std::filesystem::path setAsidePath_;
    std::unique_ptr<sqlite3, ConnectionCloser> db_;
    std::map<std::string, MemorySettingsStore::Value> values_;
    std::set<std::string> dirty_;
};

}  // namespace Engine
