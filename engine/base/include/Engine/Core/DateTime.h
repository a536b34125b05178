#pragma once
// A clock reading with millisecond precision. Whether it is UTC or a local wall-clock
// reading is up to the caller (the stored "u" form carries no zone), as on the platforms
// the game was first written for.
#include <chrono>
#include <cstdint>

namespace Engine {

using DateTime = std::chrono::time_point<std::chrono::system_clock, std::chrono::milliseconds>;

inline DateTime DateTimeFromUnixMilliseconds(std::int64_t ms) { return DateTime(std::chrono::milliseconds(ms)); }
inline std::int64_t ToUnixMilliseconds(DateTime t) { return t.time_since_epoch().count(); }
// The smallest reading, used as "never" by records that have no time yet.
inline constexpr DateTime DateTimeMin() { return DateTime(std::chrono::milliseconds(-62135596800000LL)); }

}  // namespace Engine

#include <optional>
#include <string>

namespace Engine {

// The universal sortable form "2024-03-05 17:04:09Z": whole seconds, no zone conversion
// (the reading is written as it is, whatever clock it came from).
std::string FormatUniversalSortable(DateTime t);
// The exact parse of that form; nothing for any other text.
std::optional<DateTime> ParseUniversalSortable(const std::string& text);

}  // namespace Engine
