/*
 * Builds display and log texts: it capitalises a first letter, fills numbered placeholders and
 * dumps JSON values. Format scans the text once, handles doubled braces itself and passes each
 * placeholder to FormatItem, which appends the padded argument and reports where the placeholder
 * ended. Both PrettyPrint overloads run the same recursive template, which appends to one output
 * string. No state is kept between calls.
 */
#include "Shared/Model/StringUtil.h"

#include <cctype>

namespace Tavorin::Tessaro::Shared::Model {

std::optional<std::string> StringUtil::UpperCaseFirst(const std::optional<std::string>& s) {
    if (!s) return s;
    return UpperCaseFirst(*s);
}

std::string StringUtil::UpperCaseFirst(const std::string& s) {
    if (s.empty()) return s;
    std::string result = s;
    // toupper is undefined for negative values other than EOF, which a plain char above 127 can
    // be, hence the cast. Only this one byte changes.
    result[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(result[0])));
    return result;
}

namespace {

// Reads "index[,alignment][:format]" between the braces starting at `open`; returns the
// position of the closing brace.
std::size_t FormatItem(std::string_view format, std::size_t open, const std::vector<std::string>& arguments,
                       std::string& out) {
    const auto fail = [&](const std::string& why) {
        throw FormatError("Input string was not in a correct format (" + why + "): " + std::string(format));
    };
    std::size_t i = open + 1;
    std::size_t index = 0;
    std::size_t digits = 0;
    while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i]))) {
        index = index * 10 + static_cast<std::size_t>(format[i] - '0');
        // Checked after each digit, so a long run of digits fails before index can overflow.
        if (index > 1'000'000) fail("index too large");
        ++i;
        ++digits;
    }
    if (digits == 0) fail("placeholder without index");
    while (i < format.size() && format[i] == ' ') ++i;

    long width = 0;
    bool leftAligned = false;
    if (i < format.size() && format[i] == ',') {
        ++i;
        while (i < format.size() && format[i] == ' ') ++i;
        // The minus sign only picks the side; width itself stays positive.
        if (i < format.size() && format[i] == '-') {
            leftAligned = true;
            ++i;
        }
        std::size_t widthDigits = 0;
        while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i]))) {
            width = width * 10 + (format[i] - '0');
            if (width > 10'000) fail("alignment too large");
            ++i;
            ++widthDigits;
        }
        if (widthDigits == 0) fail("alignment without width");
        while (i < format.size() && format[i] == ' ') ++i;
    }
    if (i < format.size() && format[i] == ':') {
        // The format part is skipped unread up to the closing brace, since the arguments are
        // already text.
        while (i < format.size() && format[i] != '}') {
            if (format[i] == '{') fail("brace inside a format part");
            ++i;
        }
    }
    if (i >= format.size() || format[i] != '}') fail("unclosed placeholder");
    // Checked only once the placeholder has proved well formed, so a syntax error is reported
    // before a missing argument.
    if (index >= arguments.size()) fail("index beyond the arguments");

    const std::string& value = arguments[index];
    // Width counts bytes and never shortens a value: "abc" in "{0,5}" gets 5 - 3 = 2 blanks in
    // front, in "{0,-5}" two behind, and in "{0,2}" none. The comparison comes first because the
    // unsigned subtraction would wrap.
    const auto padding = width > static_cast<long>(value.size()) ? static_cast<std::size_t>(width) - value.size() : 0;
    if (!leftAligned) out.append(padding, ' ');
    out += value;
    if (leftAligned) out.append(padding, ' ');
    return i;
}

}  // namespace

std::string StringUtil::Format(std::string_view format, const std::vector<std::string>& arguments) {
    std::string out;
    out.reserve(format.size());
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '{') {
            // Doubled braces are tested before placeholders, so "{{0}}" gives the text "{0}" and
            // uses no argument.
            if (i + 1 < format.size() && format[i + 1] == '{') {
                out += '{';
                ++i;
            } else {
                // i now stands on the closing brace, and the loop's own increment steps past it.
                i = FormatItem(format, i, arguments, out);
            }
        } else if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                ++i;
            } else {
                throw FormatError("Input string was not in a correct format (stray closing brace): " +
                                  std::string(format));
            }
        } else {
            out += c;
        }
    }
    return out;
}

namespace {

template <typename Json>
std::string ScalarText(const Json& o) {
    if (o.is_string()) return o.template get<std::string>();
    if (o.is_boolean()) return o.template get<bool>() ? "True" : "False";
    // Numbers and arrays land here; an array is written as compact JSON on one line, even with
    // objects inside.
    return o.dump();
}

// The caller has already written the indent and key, so a value starts on the current line.
// {"a":{"b":1}} gives "{", " a: {", "  b: 1", " }" and "}" on five lines: entries sit one blank
// deeper than the closing brace of their object.
template <typename Json>
void PrettyPrintInto(const Json& o, std::size_t indent, std::string& out) {
    if (o.is_null()) {
        out += "[null]\n";
        return;
    }
    if (!o.is_object()) {
        out += ScalarText(o);
        out += '\n';
        return;
    }
    out += "{\n";
    for (auto it = o.begin(); it != o.end(); ++it) {
        out.append(indent + 1, ' ');
        out += it.key();
        out += ": ";
        PrettyPrintInto(it.value(), indent + 1, out);
    }
    out.append(indent, ' ');
    out += "}\n";
}

}  // namespace

// nlohmann::json sorts its keys, so entries come out in key order, not in the order they were
// added.
std::string StringUtil::PrettyPrint(const nlohmann::json& o) {
    std::string out;
    PrettyPrintInto(o, 0, out);
    return out;
}

// ordered_json keeps insertion order, and the dump follows it.
std::string StringUtil::PrettyPrint(const nlohmann::ordered_json& o) {
    std::string out;
    PrettyPrintInto(o, 0, out);
    return out;
}

}  // namespace Tavorin::Tessaro::Shared::Model
