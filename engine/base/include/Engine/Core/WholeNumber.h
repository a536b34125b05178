#pragma once
// Reading a number typed by a person or written in a file: the whole text must be one
// decimal integer within the caller's bounds, or there is no number at all. "12abc", "",
// " 7", "+3" and values past the bounds are refused rather than read in part or wrapped.
#include <optional>
#include <string_view>

namespace Engine {

std::optional<long long> ParseWholeNumber(std::string_view text, long long min, long long max);

}  // namespace Engine
