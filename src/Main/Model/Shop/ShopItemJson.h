#pragma once
// Strict reading of one catalogue entry: a missing key or a value of the wrong kind throws
// with the item's name and the key, so a broken entry is named in the load error.
#include <climits>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace Tavorin::Tessaro::Main::Model::Shop::ShopItemJson {

inline std::string Where(const nlohmann::json& item) {
    const auto name = item.find("name");
    return name != item.end() && name->is_string() ? "shop item " + name->get<std::string>() : "a shop item";
}

inline const nlohmann::json& Require(const nlohmann::json& item, const char* key) {
    const auto it = item.find(key);
    if (it == item.end()) throw std::runtime_error(Where(item) + " has no \"" + key + "\"");
    return *it;
}

// A whole number of the JSON reader, narrowed to 32 bits.
inline int ToInt(const nlohmann::json& item, const char* key, const nlohmann::json& value) {
    if (!value.is_number_integer()) {
        throw std::runtime_error("\"" + std::string(key) + "\" of " + Where(item) + " must be a whole number");
    }
    const long long number = value.get<long long>();
    if (number < INT_MIN || number > INT_MAX) {
        throw std::runtime_error("\"" + std::string(key) + "\" of " + Where(item) + " is out of range");
    }
    return static_cast<int>(number);
}

inline int RequireInt(const nlohmann::json& item, const char* key) { return ToInt(item, key, Require(item, key)); }

inline int OptionalInt(const nlohmann::json& item, const char* key, int fallback) {
    const auto it = item.find(key);
    return it == item.end() ? fallback : ToInt(item, key, *it);
}

inline std::string ToText(const nlohmann::json& item, const char* key, const nlohmann::json& value) {
    if (!value.is_string()) throw std::runtime_error("\"" + std::string(key) + "\" of " + Where(item) + " must be a text");
    return value.get<std::string>();
}

inline std::string RequireText(const nlohmann::json& item, const char* key) { return ToText(item, key, Require(item, key)); }

inline std::string OptionalText(const nlohmann::json& item, const char* key) {
    const auto it = item.find(key);
    return it == item.end() ? std::string() : ToText(item, key, *it);
}

inline float RequireFloat(const nlohmann::json& item, const char* key) {
    const nlohmann::json& value = Require(item, key);
    if (!value.is_number()) throw std::runtime_error("\"" + std::string(key) + "\" of " + Where(item) + " must be a number");
    return value.get<float>();
}

// An optional array; absent reads as empty.
inline const nlohmann::json& OptionalArray(const nlohmann::json& item, const char* key) {
    static const nlohmann::json empty = nlohmann::json::array();
    const auto it = item.find(key);
    if (it == item.end()) return empty;
    if (!it->is_array()) throw std::runtime_error("\"" + std::string(key) + "\" of " + Where(item) + " must be an array");
    return *it;
}

}  // namespace Tavorin::Tessaro::Main::Model::Shop::ShopItemJson
