#pragma once
// Text helpers shared by the model and the screens: first-letter capitals, composite
// formatting ("{0} days"), the text form of values, and a dump of nested dictionaries for logs.
#include <concepts>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace Tavorin::Tessaro::Shared::Model {

// A composite format text that does not fit its arguments: a stray brace, an index with no
// argument behind it, a broken placeholder.
class FormatError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

class StringUtil {
public:
    // Null or empty as is; otherwise the first character in upper case, the rest unchanged.
    static std::optional<std::string> UpperCaseFirst(const std::optional<std::string>& s);
    static std::string UpperCaseFirst(const std::string& s);

    // Composite formatting: "{0}", "{1}", ... replaced by the arguments, "{{" and "}}" give
    // one brace, "{0,5}" / "{0,-5}" pad to a width. Arguments arrive as text, so a format
    // part after ":" ("{0:x}") is accepted and leaves the text as it is.
    // Throws FormatError when the text does not fit the arguments.
    static std::string Format(std::string_view format, const std::vector<std::string>& arguments);

    // The text form of a value as the game writes it into texts and log lines.
    static std::string ToText(const std::string& value) { return value; }
    static std::string ToText(std::string_view value) { return std::string(value); }
    static std::string ToText(const char* value) { return value ? std::string(value) : std::string("null"); }
    static std::string ToText(bool value) { return value ? "True" : "False"; }
    template <typename T>
        requires(std::is_arithmetic_v<T> && !std::same_as<T, bool>)
    static std::string ToText(T value) {
        if constexpr (std::is_integral_v<T>) {
            return std::to_string(value);
        } else {
            std::ostringstream out;
            out << value;
            return out.str();
        }
    }
    template <typename T>
    static std::string ToText(const std::optional<T>& value) {
        return value ? ToText(*value) : std::string("null");
    }

    // A multi-line dump: null as "[null]", a dictionary as "{", one " key: value" line per
    // entry (nested dictionaries indented one more blank), then "}"; every line ends in "\n".
    static std::string PrettyPrint(const nlohmann::json& o);
    static std::string PrettyPrint(const nlohmann::ordered_json& o);
};

}  // namespace Tavorin::Tessaro::Shared::Model
