#pragma once
// One attribute of a record being merged with its cloud copy: the local and the remote value
// and, once the sync has applied its merge rule, the synced value that both sides take.
// `SyncAttribute<>` is the untyped part the record syncer writes back; `SyncAttribute<T>`, for
// T bool, std::int64_t or std::string, holds the typed values. A text may be absent (nullopt),
// which differs from every present text.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

namespace Tavorin::Tessaro::Shared::Model::Database {

template <typename T>
struct SyncValueOf {
    using type = T;
};
template <>
struct SyncValueOf<std::string> {
    using type = std::optional<std::string>;
};

// The name a type has in the type-mismatch message.
template <typename T>
constexpr const char* SyncTypeName() {
    if constexpr (std::is_same_v<T, bool>) return "bool";
    else if constexpr (std::is_same_v<T, std::int64_t>) return "int64";
    else return "string";
}

template <typename T = void>
class SyncAttribute;

template <>
class SyncAttribute<void> {
public:
    explicit SyncAttribute(std::string key) : key_(std::move(key)) {}
    virtual ~SyncAttribute() = default;
    SyncAttribute(const SyncAttribute&) = delete;
    SyncAttribute& operator=(const SyncAttribute&) = delete;

    const std::string& key() const { return key_; }
    // Unset until the sync applies its merge rule; null for an absent text.
    const std::optional<nlohmann::json>& syncedJson() const { return synced_; }

protected:
    void SetSyncedJson(nlohmann::json value) { synced_ = std::move(value); }

private:
    std::string key_;
    std::optional<nlohmann::json> synced_;
};

template <typename T>
class SyncAttribute : public SyncAttribute<> {
    static_assert(std::is_same_v<T, bool> || std::is_same_v<T, std::int64_t> || std::is_same_v<T, std::string>,
                  "Cloud records hold booleans, 64-bit integers and texts");

public:
    using Value = typename SyncValueOf<T>::type;

    SyncAttribute(std::string key, Value localValue, Value remoteValue)
        : SyncAttribute<>(std::move(key)), localValue_(std::move(localValue)), remoteValue_(std::move(remoteValue)) {}

    const Value& localValue() const { return localValue_; }
    const Value& remoteValue() const { return remoteValue_; }
    bool differs() const { return localValue_ != remoteValue_; }

    // The typed view of the synced value; asking before a merge rule set it is a bug.
    Value syncedValue() const {
        const auto& synced = syncedJson();
        if (!synced) throw std::logic_error("No synced value for " + key() + " yet");
        if constexpr (std::is_same_v<T, std::string>) {
            if (synced->is_null()) return std::nullopt;
            return synced->template get<std::string>();
        } else {
            return synced->template get<T>();
        }
    }

    void SetSyncedValue(const Value& value) {
        if constexpr (std::is_same_v<T, std::string>) {
            SetSyncedJson(value ? nlohmann::json(*value) : nlohmann::json(nullptr));
        } else {
            SetSyncedJson(nlohmann::json(value));
        }
    }

    // The merge rules a sync picks from.
    void TakeLarger()
        requires std::is_same_v<T, std::int64_t>
    {
        SetSyncedValue(std::max(localValue_, remoteValue_));
    }
    void TakeEither()
        requires std::is_same_v<T, bool>
    {
        SetSyncedValue(localValue_ || remoteValue_);
    }
    void TakeRemote() { SetSyncedValue(remoteValue_); }
    void TakeLocal() { SetSyncedValue(localValue_); }

private:
    Value localValue_;
    Value remoteValue_;
};

}  // namespace Tavorin::Tessaro::Shared::Model::Database
