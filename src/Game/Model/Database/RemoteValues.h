#pragma once
// Checked readings of values that came from the cloud, where any client may have written
// anything: an integer field must fit the local record's int, a level may arrive as a number
// or as decimal text.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "Engine/Core/DateTime.h"

namespace Tavorin::Tessaro::Game::Model::Database {

class RemoteValues {
public:
    // The integer under `key`; throws std::runtime_error when it is missing, no integer or
    // outside int.
    static int IntAt(const nlohmann::json& attributes, const std::string& key);
    // The integer under `key` from `min` to `max`; throws std::runtime_error otherwise.
    static long long IntegerAt(const nlohmann::json& attributes, const std::string& key, long long min, long long max);
    // A time in Unix milliseconds under `key` within the years 1 to 9999 (a record's unset
    // time is the first); throws std::runtime_error otherwise.
    static Engine::DateTime TimeAt(const nlohmann::json& attributes, const std::string& key);
    static constexpr long long MIN_TIME_MILLIS = -62'135'596'800'000;
    static constexpr long long MAX_TIME_MILLIS = 253'402'300'799'999;
    // An integer value or a text of decimal digits (with an optional sign) that fits int.
    static std::optional<int> ToInt(const nlohmann::json& value);
    // A text of decimal digits only, fitting int: the storage id of a numbered record.
    static std::optional<int> ParseDecimalKey(const std::string& key);
    // Another player's name as this device shows it: at most MAX_NAME_CHARACTERS characters,
    // as the name input allows, without control characters or broken UTF-8.
    static std::string PlayerName(const std::string& remoteName);

    static constexpr int MAX_NAME_CHARACTERS = 40;
};

}  // namespace Tavorin::Tessaro::Game::Model::Database
