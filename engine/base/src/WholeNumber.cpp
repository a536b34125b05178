/*
 * Turns text into an integer, accepting only a complete decimal number within inclusive bounds.
 */
#include "Engine/Core/WholeNumber.h"

#include <charconv>
#include <system_error>

namespace Engine {

std::optional<long long> ParseWholeNumber(std::string_view text, long long min, long long max) {
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // "12a" stops at the 'a', short of end, and is refused.
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    if (value < min || value > max) return std::nullopt;
    return value;
}

}  // namespace Engine
