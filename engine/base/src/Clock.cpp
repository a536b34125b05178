/*
 * Gives the system clock's time in whole milliseconds, as UTC or moved by the local zone's offset
 * at that instant.
 */
#include "Engine/Services/Clock.h"

#include <ctime>

namespace Engine {

DateTime SystemClock::UtcNow() const {
    return std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
}

DateTime SystemClock::LocalNow() const {
    const DateTime utc = UtcNow();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(utc);
    std::tm local{};
    std::tm gmt{};
#if defined(_WIN32)
    localtime_s(&local, &seconds);
    gmtime_s(&gmt, &seconds);
#else
    localtime_r(&seconds, &local);
    gmtime_r(&seconds, &gmt);
#endif
    // The zone offset is the difference between the two broken-down readings of one instant.
    gmt.tm_isdst = local.tm_isdst;
    // mktime takes both readings as local time: at UTC+2, 14:00 less 12:00 gives 7200 seconds.
    // Sharing the daylight flag keeps it from shifting just one of them by an hour.
    const auto offset = std::chrono::seconds(static_cast<long long>(std::difftime(std::mktime(&local), std::mktime(&gmt))));
    return utc + std::chrono::duration_cast<std::chrono::milliseconds>(offset);
}

}  // namespace Engine
