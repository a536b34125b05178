#pragma once
// The settings store on disk: one SQLite table, read whole at open. Writes stay in memory
// and are committed in one transaction on Flush, so a crash leaves the values of the last
// complete flush, and a flush that fails says so and is tried again by the next one.
// A file that fails the checks at open (SQLite cannot read it, its size is not the pages its
// header counts, or the integrity check finds a fault) is set aside under a name of its own
// and a fresh store begins, so the game always starts and no damage is found later. A file
// another process holds locked (a second copy of the game on the same data) is waited for a
// moment; when it stays locked it is no damage: it is left as it is, and this store keeps its
// values in memory only.
#include <chrono>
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
    static constexpr std::chrono::milliseconds DEFAULT_BUSY_TIMEOUT{2000};

    explicit SqliteSettingsStore(std::filesystem::path file, std::chrono::milliseconds busyTimeout = DEFAULT_BUSY_TIMEOUT);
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
    // True when another process held the file locked at open: nothing is read or written.
    bool HeldByAnotherCopy() const { return heldByAnotherCopy_; }

private:
    struct ConnectionCloser {
        void operator()(sqlite3* db) const;
    };

    enum class Opening { Read, Damaged, HeldElsewhere };
    Opening TryOpenAndRead();
    Opening Failed(const std::string& why, bool locked);
    void RestrictToOwner() const;
    void ReadAll();
    void SetAsideAndStartFresh();

    std::filesystem::path file_;
    std::filesystem::path setAsidePath_;
    std::chrono::milliseconds busyTimeout_;
    bool heldByAnotherCopy_ = false;
    std::unique_ptr<sqlite3, ConnectionCloser> db_;
    std::map<std::string, MemorySettingsStore::Value> values_;
    std::set<std::string> dirty_;
};

}  // namespace Engine
