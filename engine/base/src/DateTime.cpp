/*
 * Writes a time as a fixed 20-character UTC text and reads that text back. Milliseconds are
 * dropped in writing, so a round trip keeps whole seconds. Text that does not fit gives an empty
 * optional, not an exception.
 */
#include "Engine/Core/DateTime.h"

#include <cstdio>

namespace Engine {

using namespace std::chrono;

std::string FormatUniversalSortable(DateTime t) {
    // floor goes to the earlier day, also before 1970, so the time of day is never negative: one
    // millisecond before the epoch is 1969-12-31 23:59:59.
    const auto day = floor<days>(t);
    const year_month_day date{day};
    const hh_mm_ss<seconds> time{floor<seconds>(t - day)};
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02lld:%02lld:%02lldZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<long long>(time.hours().count()), static_cast<long long>(time.minutes().count()),
                  static_cast<long long>(time.seconds().count()));
    return text;
}

std::optional<DateTime> ParseUniversalSortable(const std::string& text) {
    // Exactly "YYYY-MM-DD hh:mm:ssZ", digits where digits belong.
    static constexpr const char* shape = "dddd-dd-dd dd:dd:ddZ";
    // The length must be settled first, since the loop indexes the shape by positions in the text.
    if (text.size() != 20) return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool wantDigit = shape[i] == 'd';
        const bool isDigit = text[i] >= '0' && text[i] <= '9';
        if (wantDigit ? !isDigit : text[i] != shape[i]) return std::nullopt;
    }
    // Called only after the shape check, so every character it reads is a digit and needs no test
    // here.
    auto number = [&](std::size_t at, std::size_t width) {
        int v = 0;
        for (std::size_t i = at; i < at + width; ++i) v = v * 10 + (text[i] - '0');
        return v;
    };
    const year_month_day date{year{number(0, 4)}, month{static_cast<unsigned>(number(5, 2))},
                              day{static_cast<unsigned>(number(8, 2))}};
    const int h = number(11, 2), m = number(14, 2), s = number(17, 2);
    // The shape lets through numbers no calendar has: ok() turns away month 13 or 2023-02-29, and
    // the rest turns away hour 24 and second 60.
    if (!date.ok() || h > 23 || m > 59 || s > 59) return std::nullopt;
    return DateTime(sys_days(date)) + hours(h) + minutes(m) + seconds(s);
}

}  // namespace Engine
