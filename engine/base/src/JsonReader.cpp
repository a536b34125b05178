/*
 * Parses JSON text under limits on size and nesting, refuses repeated member names, and reports
 * failures as JsonError with the source and, where known, the place. ParseJson and
 * ParseOrderedJson share the template Parse, which first runs CheckBounds over the raw text and
 * then lets a callback watch the member names while the library parses. ShortForMessage and
 * JsonForMessage cut values down to what fits in a message.
 */
#include "Engine/Core/JsonReader.h"

#include <set>
#include <vector>

namespace Engine {
namespace {

std::string Prefix(std::string_view source) { return source.empty() ? std::string() : std::string(source) + ": "; }

// "line 3, column 7" of a byte offset (1-based, counted in bytes).
std::string PlaceOf(std::string_view text, std::size_t offset) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Size and nesting, checked on the raw text before the parser builds anything.
void CheckBounds(std::string_view text, std::string_view source, const JsonLimits& limits) {
    if (text.size() > limits.maxBytes)
        throw JsonError(Prefix(source) + std::to_string(text.size()) + " bytes, more than the " +
                        std::to_string(limits.maxBytes) + " it may hold");
    int depth = 0;
    // Brackets inside strings are not nesting, so the scan follows quotes, and escapes too: an
    // escaped quote does not end its string.
    bool inString = false, escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            // With a limit of 2, "[[[" is refused at its third bracket, column 3.
            if (++depth > limits.maxDepth)
                throw JsonError(Prefix(source) + "nested deeper than " + std::to_string(limits.maxDepth) + " levels at " +
                                PlaceOf(text, i));
        } else if (c == '}' || c == ']') {
            // A stray closing bracket can take the depth below 0. The count is then too low, but
            // the parser stops at that same bracket with a syntax error.
            --depth;
        }
    }
}

template <typename Json>
Json Parse(std::string_view text, std::string_view source, const JsonLimits& limits) {
    CheckBounds(text, source, limits);
    // The member names seen in each open object, innermost last.
    std::vector<std::set<std::string>> openObjects;
    std::string duplicate;
    // One set for each open object means that only names in the same object clash: {"a":{"a":1}}
    // passes, {"a":1,"a":2} does not. The callback needs the key events because the finished
    // document holds a repeated name no longer as two members.
    const auto watch = [&](int, nlohmann::json::parse_event_t event, Json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        if (event == Event::object_start) {
            openObjects.emplace_back();
        } else if (event == Event::object_end && !openObjects.empty()) {
            openObjects.pop_back();
        } else if (event == Event::key && !openObjects.empty() && duplicate.empty()) {
            // At a key event the parsed value is the member name itself, as a string.
            const auto& name = parsed.template get_ref<const std::string&>();
            if (!openObjects.back().insert(name).second) duplicate = name;
        }
        // True keeps the value; false would make the parser drop it from the document.
        return true;
    };
    try {
        Json document = Json::parse(text.begin(), text.end(), watch);
        // Looked at only after the parse has succeeded, so a syntax error is reported ahead of a
        // repeated name. Only the first repeated name is kept.
        if (!duplicate.empty())
            throw JsonError(Prefix(source) + "the member \"" + ShortForMessage(duplicate) + "\" appears twice in one object");
        return document;
    } catch (const nlohmann::json::parse_error& error) {
        // The library's own text quotes what it read last, which may be the whole bad value.
        throw JsonError(Prefix(source) + "not valid JSON at " + PlaceOf(text, error.byte > 0 ? error.byte - 1 : 0));
    } catch (const nlohmann::json::out_of_range&) {
        // 1e999 or a 400-digit whole number: valid JSON the reader cannot hold as a number.
        throw JsonError(Prefix(source) + "holds a number too large to read");
    } catch (const nlohmann::json::exception&) {
        // The base class comes last, or it would catch the two kinds above before they get their
        // own messages.
        throw JsonError(Prefix(source) + "could not be read as JSON");
    }
}

}  // namespace

// The members of this document are sorted by name.
nlohmann::json ParseJson(std::string_view text, std::string_view source, JsonLimits limits) {
    return Parse<nlohmann::json>(text, source, limits);
}

// The members keep the order they have in the text, for callers to whom that order matters.
nlohmann::ordered_json ParseOrderedJson(std::string_view text, std::string_view source, JsonLimits limits) {
    return Parse<nlohmann::ordered_json>(text, source, limits);
}

std::string ShortForMessage(std::string_view text, std::size_t maxLength) {
    std::string shown;
    for (const char c : text.substr(0, maxLength)) shown += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
    // A cut may split a multi-byte letter; drop its leading bytes rather than show half of it.
    if (text.size() > maxLength) {
        while (!shown.empty() && (static_cast<unsigned char>(shown.back()) & 0xC0) == 0x80) shown.pop_back();
        // The letter é is the bytes C3 A9. A cut between them leaves C3 at the end, and this
        // removes it.
        if (!shown.empty() && static_cast<unsigned char>(shown.back()) >= 0xC0) shown.pop_back();
        shown += "...";
    }
    return shown;
}

// Arrays and objects are told by their size alone, so a huge value does not fill the message.
// Strings are read directly because dump throws on text that is not valid UTF-8.
std::string JsonForMessage(const nlohmann::json& value) {
    if (value.is_array()) return "an array of " + std::to_string(value.size()) + " values";
    if (value.is_object()) return "an object of " + std::to_string(value.size()) + " members";
    if (value.is_string()) return "\"" + ShortForMessage(value.get_ref<const std::string&>()) + "\"";
    return ShortForMessage(value.dump());
}

}  // namespace Engine
