/*
 * Reads single values out of cloud JSON and lets through only what fits the local types. A field
 * that must be there goes through IntegerAt, which IntAt and TimeAt call with their own bounds and
 * which throws; a value that may be unusable goes through ToInt or ParseDecimalKey, which answer
 * nullopt instead. PlayerName refuses no name as a whole: it walks the bytes with DecodeUtf8 and
 * leaves out what it cannot show.
 */
#include "Game/Model/Database/RemoteValues.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "Engine/Core/JsonReader.h"
#include "Shared/Model/DateTimeUtil.h"

namespace Tavorin::Tessaro::Game::Model::Database {

namespace {

std::optional<int> FromInt64(std::int64_t value) {
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(value);
}

// Takes the text only when from_chars used it up to the end, so "12a" and "12 " give nullopt, as
// does a number past int. A leading minus is read; a leading plus or blank is not.
std::optional<int> ParseInt(const std::string& text) {
    int value = 0;
    const auto* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || last != end) return std::nullopt;
    return value;
}

// The length of the UTF-8 sequence starting at `text[i]` and its code point, or 0 when the
// bytes there are no well-formed sequence.
int DecodeUtf8(const std::string& text, std::size_t i, char32_t& codePoint) {
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(i);
    int length = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    // 0xC0 and 0xC1 could only begin overlong forms, so they are left out. The mask keeps the
    // lead's payload bits: C3 A9 gives 0x03, then (0x03 << 6) | 0x29 = 0xE9.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (i + length > text.size()) return 0;
    for (int k = 1; k < length; ++k) {
        const unsigned char next = byte(i + k);
        if ((next & 0xC0) != 0x80) return 0;
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past the last code point are no characters.
    const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // The table is indexed by length: E0 80 80 decodes to 0, below 0x800 for three bytes, and is
    // refused.
    if (codePoint < smallest[length] || (codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF) {
        return 0;
    }
    return length;
}

bool IsControl(char32_t codePoint) { return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F); }

}  // namespace

int RemoteValues::IntAt(const nlohmann::json& attributes, const std::string& key) {
    return static_cast<int>(IntegerAt(attributes, key, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

long long RemoteValues::IntegerAt(const nlohmann::json& attributes, const std::string& key, long long min, long long max) {
    const auto found = attributes.find(key);
    // find gives end() also when attributes is no object, so that ends in the same error.
    if (found == attributes.end() || !found->is_number_integer()) throw std::runtime_error(key + " is no integer");
    const auto value = Engine::IntegerOf(*found);
    if (!value || *value < min || *value > max)
        throw std::runtime_error(key + " " + Engine::JsonForMessage(*found) + " is out of range");
    return *value;
}

Engine::DateTime RemoteValues::TimeAt(const nlohmann::json& attributes, const std::string& key) {
    return Shared::Model::DateTimeUtil::UtcFromUnixTimeMillis(IntegerAt(attributes, key, MIN_TIME_MILLIS, MAX_TIME_MILLIS));
}

std::optional<int> RemoteValues::ToInt(const nlohmann::json& value) {
    if (value.is_number_integer()) {
        const auto whole = Engine::IntegerOf(value);
        return whole ? FromInt64(*whole) : std::nullopt;
    }
    if (value.is_string()) return ParseInt(value.get<std::string>());
    return std::nullopt;
}

std::optional<int> RemoteValues::ParseDecimalKey(const std::string& key) {
    if (key.empty() || key.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    return ParseInt(key);
}

std::string RemoteValues::PlayerName(const std::string& remoteName) {
    std::string name;
    int characters = 0;
    for (std::size_t i = 0; i < remoteName.size() && characters < MAX_NAME_CHARACTERS;) {
        char32_t codePoint = 0;
        const int length = DecodeUtf8(remoteName, i, codePoint);
        if (length == 0) {
            // Skips one byte only, so a well-formed character right after a broken one is still
            // found.
            ++i;
            continue;
        }
        // Control characters are dropped without using up the limit, which counts code points, not
        // bytes: 40 of them may take 160 bytes.
        if (!IsControl(codePoint)) {
            name.append(remoteName, i, static_cast<std::size_t>(length));
            ++characters;
        }
        i += static_cast<std::size_t>(length);
    }
    return name;
}

}  // namespace Tavorin::Tessaro::Game::Model::Database
