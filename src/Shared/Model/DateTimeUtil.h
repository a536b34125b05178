#pragma once
// Unix time for the cloud backend and countdown texts for timers and offers.
#include <cstdint>

#include "Engine/Core/DateTime.h"

namespace Tavorin::Tessaro::Shared::Model {

class DateTimeUtil {
public:
    static constexpr Engine::DateTime EPOCH_START{};  // 1970-01-01 00:00:00 UTC

    // Whole seconds since the epoch, now (UTC).
    static std::int64_t unixTime();
    static std::int64_t unixTimeMillis();
    // Milliseconds since the epoch; the reading is taken as UTC whatever clock it came from.
    static std::int64_t UnixTimeMillis(Engine::DateTime dateTime);
    // The epoch plus whole seconds (integer division toward zero); milliseconds are dropped.
    static Engine::DateTime UtcFromUnixTimeMillis(std::int64_t unixTimeMillis);

    // "0:00" when passed or never set, "m:ss" / "h:mm:ss" below a day (or always with
    // `full`), else the localised day count ("1 day", "{0} days").
    static std::string UntilString(Engine::DateTime utcDateTime, bool full = false);
    static std::string UntilString(std::int64_t seconds, bool full = false);

private:
    // Seconds until the time, rounded half to even; 0 for the default ("never") time.
    static std::int64_t SecondsUntil(Engine::DateTime utcDateTime);
    static std::string daysString(std::int64_t days);
};

}  // namespace Tavorin::Tessaro::Shared::Model
