#pragma once
// One merge of a local record with one remote attribute dictionary. The sync declares each
// attribute with its local value and default and sets its synced value by the attribute's
// merge rule; Commit writes the synced values into the dictionary (keys nobody declared stay
// as they are) and says whether anything differed between the two sides.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Shared/Model/Database/SyncAttribute.h"

namespace Tavorin::Tessaro::Shared::Model::Database {

class RecordSyncer {
public:
    // `attributes` must be a dictionary and outlive the syncer.
    explicit RecordSyncer(nlohmann::json& attributes) : attributes_(attributes) {}

    // Throws std::runtime_error when the remote value under `key` is not exactly of type T.
    template <typename T>
    SyncAttribute<T>& AddSyncAttribute(const std::string& key, typename SyncAttribute<T>::Value localValue,
                                       typename SyncAttribute<T>::Value defaultValue) {
        auto remoteValue = RemoteValue<T>(key, std::move(defaultValue));
        auto attribute = std::make_unique<SyncAttribute<T>>(key, std::move(localValue), std::move(remoteValue));
        auto& added = *attribute;
        syncAttributes_.push_back(std::move(attribute));
        if (added.differs()) differs_ = true;
        return added;
    }

    // An attribute the remote side always wins; its record always counts as changed.
    template <typename T>
    SyncAttribute<T>& SyncAttributeFromRemote(const std::string& key) {
        using Value = typename SyncAttribute<T>::Value;
        auto& added = AddSyncAttribute<T>(key, Value{}, Value{});
        added.TakeRemote();
        differs_ = true;
        return added;
    }

    // Throws std::logic_error for an attribute no merge rule was applied to.
    bool Commit();

    bool differs() const { return differs_; }
    const nlohmann::json& attributes() const { return attributes_; }

private:
    static const char* TypeNameOf(const nlohmann::json& value);
    static bool IsInt64(const nlohmann::json& value);

    template <typename T>
    typename SyncAttribute<T>::Value RemoteValue(const std::string& key, typename SyncAttribute<T>::Value defaultValue) {
        const auto found = attributes_.find(key);
        // The database keeps no nulls, so a null reads as an absent key.
        if (found == attributes_.end() || found->is_null()) return defaultValue;
        bool matches = false;
        if constexpr (std::is_same_v<T, bool>) matches = found->is_boolean();
        else if constexpr (std::is_same_v<T, std::int64_t>) matches = IsInt64(*found);
        else matches = found->is_string();
        if (!matches) {
            throw std::runtime_error("remote value for " + key + " is is type " + TypeNameOf(*found) + " not " +
                                     SyncTypeName<T>());
        }
        return found->template get<T>();
    }

    nlohmann::json& attributes_;
    std::vector<std::unique_ptr<SyncAttribute<>>> syncAttributes_;
    bool differs_ = false;
};

}  // namespace Tavorin::Tessaro::Shared::Model::Database
