#pragma once
// Base of every record kept on the device. A field is stored under
// "<storage name>[.<storage id>].<field>" in the settings store; integers as integers,
// booleans as 1/0 (true only for 1), texts as texts, times as "u" text, enumerations by name.
// Writing accessors do not flush; Save does.
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Core/DateTime.h"
#include "Shared/Model/EnumUtil.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Shared::Model {

class ModelBase {
public:
    explicit ModelBase(std::optional<std::string> storageId) : storageId_(std::move(storageId)) {}
    virtual ~ModelBase() = default;
    ModelBase(const ModelBase&) = delete;
    ModelBase& operator=(const ModelBase&) = delete;

    // The base flushes the store; overrides write their fields first.
    virtual void Save();
    // The base reads nothing; overrides read every field with its default. Call it from the
    // code that creates the record (after construction), never from a base constructor.
    virtual void Load() {}

    const std::optional<std::string>& storageId() const { return storageId_; }
    std::string GetStoragePrefix() const;
    std::string GetPrefKey(std::string_view fieldName) const;

protected:
    // The record's short class name unless a family shares one key space.
    virtual std::string GetStorageName() const;
    void SetStorageId(std::optional<std::string> id) { storageId_ = std::move(id); }

    void SetPrefInt(std::string_view fieldName, int value);
    int GetPrefInt(std::string_view fieldName, int defaultValue) const;
    void SetPrefString(std::string_view fieldName, const std::string& value);
    std::string GetPrefString(std::string_view fieldName, const std::string& defaultValue) const;
    void SetPrefBool(std::string_view fieldName, bool value);
    bool GetPrefBool(std::string_view fieldName, bool defaultValue) const;
    void SetPrefDateTime(std::string_view fieldName, Engine::DateTime value);
    // A stored text that is not a "u" time is logged and reads as the default, so one damaged
    // value cannot stop the game at every start.
    Engine::DateTime GetPrefDateTime(std::string_view fieldName, Engine::DateTime defaultValue) const;

    template <typename E>
    void SetPrefEnum(std::string_view fieldName, E value) {
        SetPrefString(fieldName, EnumUtil::Name(value));
    }
    // A stored name that no longer names a value is logged and reads as the default.
    template <typename E>
    E GetPrefEnum(std::string_view fieldName, E defaultValue) const {
        const auto text = GetPrefString(fieldName, EnumUtil::Name(defaultValue));
        E value{};
        if (EnumUtil::TryParse(text, value)) return value;
        LogCorruptValue(fieldName, text);
        return defaultValue;
    }

private:
    void LogCorruptValue(std::string_view fieldName, const std::string& text) const;

    std::optional<std::string> storageId_;
};

}  // namespace Tavorin::Tessaro::Shared::Model
