#pragma once
// Strict reading of one catalogue entry: a missing key or a value of the wrong kind throws
// with the item's name and the key, so a broken entry is named in the load error.
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "Engine/Core/JsonReader.h"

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

// The widest sensible value of each number the catalogue holds; anything past it is a typo or a
// hostile file, and refusing it keeps a wrapped or truncated number from reaching a purchase.
struct Range {
    long long min;
    long long max;
};
inline constexpr Range PRICE_RANGE{0, 1'000'000};
inline constexpr Range AMOUNT_RANGE{0, 10'000'000};
inline constexpr Range MINUTES_RANGE{0, 366 * 24 * 60};
inline constexpr Range POWER_UP_AMOUNT_RANGE{0, 10'000};

// A whole number within `range`. Read through Engine::IntegerOf, so a number from 2^63 up is
// refused instead of wrapping to a negative one that would pass the range.
inline int ToInt(const nlohmann::json& item, const char* key, const nlohmann::json& value, Range range) {
    const auto number = Engine::IntegerOf(value);
    if (!number) {
        const bool whole = value.is_number_integer();
        throw std::runtime_error("\"" + std::string(key) + "\" of " + Where(item) +
                                 (whole ? " is out of range" : " must be a whole number"));
    }
    if (*number < range.min || *number > range.max) {
        throw std::runtime_error("\"" + std::string(key) + "\" of " + Where(item) + " is out of range (" +
                                 std::to_string(range.min) + " to " + std::to_string(range.max) + ")");
    }
    return static_cast<int>(*number);
}

inline int RequireInt(const nlohmann::json& item, const char* key, Range range) {
    return ToInt(item, key, Require(item, key), range);
}

inline int OptionalInt(const nlohmann::json& item, const char* key, int fallback, Range range) {
    const auto it = item.find(key);
    return it == item.end() ? fallback : ToInt(item, key, *it, range);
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
