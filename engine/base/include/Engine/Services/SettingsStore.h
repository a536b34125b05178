#pragma once
// The key-value settings store: integer and text values by text key, and an explicit flush.
// Nothing is ever deleted from it.
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace Engine {

class ISettingsStore {
public:
    virtual ~ISettingsStore() = default;
    virtual bool HasKey(const std::string& key) const = 0;
    // The stored integer, or the default when the key is absent or holds a text.
    virtual int GetInt(const std::string& key, int defaultValue) const = 0;
    // The stored text, or the default when the key is absent or holds an integer.
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    // Makes every write since the last flush durable at once. False when that failed: the
    // writes are then kept in memory and the next flush tries them again.
    [[nodiscard]] virtual bool Flush() = 0;
};

// Values held in memory only; the default store of tests.
class MemorySettingsStore : public ISettingsStore {
public:
    using Value = std::variant<int, std::string>;

    bool HasKey(const std::string& key) const override { return values_.contains(key); }
    int GetInt(const std::string& key, int defaultValue) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    void SetInt(const std::string& key, int value) override { values_[key] = value; }
    void SetString(const std::string& key, const std::string& value) override { values_[key] = value; }
    bool Flush() override {
        ++flushCount_;
        return true;
    }

    int FlushCount() const { return flushCount_; }
    const std::map<std::string, Value>& Values() const { return values_; }

private:
    std::map<std::string, Value> values_;
    int flushCount_ = 0;
};

}  // namespace Engine
