#pragma once
// Reading JSON from outside the program (shipped tables, level files, stored files, network
// answers) within bounds: a document larger than its limit, nested deeper than its limit
// or holding one member twice in an object is refused before any code walks it, so a
// broken or hostile file cannot overflow the stack or pick one of two values silently.
// Errors name the source and the place, never the bad value itself.
//
//     const nlohmann::json root = Engine::ParseJson(text, "Config/Shop");
//     const auto answer = Engine::ParseJson(body, "getCurrentEvent answer", {.maxBytes = 256 * 1024});
#include <cstddef>
#include <initializer_list>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

struct JsonLimits {
    std::size_t maxBytes = 1024 * 1024;  // larger than any file the game ships
    int maxDepth = 32;                   // the game's own files nest at most 4 deep
};

// What was wrong and where: "Config/Shop: not valid JSON at line 3, column 7".
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The document in `text`, or a JsonError. `source` names it in the message (a path, a
// resource, a request); leave it empty when the caller puts its own name before the message.
nlohmann::json ParseJson(std::string_view text, std::string_view source, JsonLimits limits = {});
// The same, keeping the members' order.
nlohmann::ordered_json ParseOrderedJson(std::string_view text, std::string_view source, JsonLimits limits = {});

// A text for a message about a value from outside: at most `maxLength` bytes, cut with "...",
// control characters as "?".
std::string ShortForMessage(std::string_view text, std::size_t maxLength = 40);

// An integer value as the number it is, or nothing for any other value. The reader keeps
// integers from 2^63 up as unsigned, which `get<long long>()` would wrap to negative numbers
// that pass a range check; here they are nothing, like every number past 64-bit range.
template <typename Json>
std::optional<long long> IntegerOf(const Json& value) {
    if (!value.is_number_integer()) return std::nullopt;
    if (value.is_number_unsigned()) {
        const auto wide = value.template get<unsigned long long>();
        if (wide > static_cast<unsigned long long>(std::numeric_limits<long long>::max())) return std::nullopt;
        return static_cast<long long>(wide);
    }
    return value.template get<long long>();
}

// The names of the object's members that are not among `known`, in the object's order: in a
// file written by hand an unknown name is most often a misspelt known one, whose value would
// otherwise be dropped for the default without a word.
template <typename Json>
std::vector<std::string> UnknownMembers(const Json& object, std::initializer_list<std::string_view> known) {
    std::vector<std::string> unknown;
    if (!object.is_object()) return unknown;
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool found = false;
        for (const auto name : known) found = found || it.key() == name;
        if (!found) unknown.push_back(it.key());
    }
    return unknown;
}

// A value from outside for a message: a number, true, false or null as written, a text
// quoted and cut short, an array or object only by its size ("an array of 3 values").
std::string JsonForMessage(const nlohmann::json& value);

}  // namespace Engine
