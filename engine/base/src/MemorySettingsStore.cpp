/*
 * Reads typed settings from a map in memory and gives the caller's default when the key is missing
 * or holds the other type.
 */
#include "Engine/Services/SettingsStore.h"

namespace Engine {

int MemorySettingsStore::GetInt(const std::string& key, int defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // Types are not converted: a key stored as the string "5" gives the default here, not 5.
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

std::string MemorySettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : defaultValue;
}

}  // namespace Engine
