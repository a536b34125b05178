/*
 * Converts between the engine's clock readings and Unix time, and turns a target time into a
 * countdown text. The date overload of UntilString goes through SecondsUntil, so the text depends
 * on the engine clock at the moment of the call and has to be asked for again to count down.
 */
#include "Shared/Model/DateTimeUtil.h"

#include <string>

#include "Engine/Services/Services.h"
#include "Shared/Model/Localizations/L10n.h"

namespace Tavorin::Tessaro::Shared::Model {

std::int64_t DateTimeUtil::unixTime() { return UnixTimeMillis(Engine::Services::Clock().UtcNow()) / 1000; }

std::int64_t DateTimeUtil::unixTimeMillis() { return UnixTimeMillis(Engine::Services::Clock().UtcNow()); }

std::int64_t DateTimeUtil::UnixTimeMillis(Engine::DateTime dateTime) {
    return (dateTime - EPOCH_START).count();
}

Engine::DateTime DateTimeUtil::UtcFromUnixTimeMillis(std::int64_t unixTimeMillis) {
    return EPOCH_START + std::chrono::seconds(unixTimeMillis / 1000);
}

std::int64_t DateTimeUtil::SecondsUntil(Engine::DateTime utcDateTime) {
    // The default time would otherwise count as a moment far in the past; both end as "0:00".
    if (utcDateTime == Engine::DateTimeMin()) return 0;
    const std::int64_t millis = (utcDateTime - Engine::Services::Clock().UtcNow()).count();
    // Round to the nearest second, halves to the even one.
    std::int64_t seconds = millis / 1000;
    std::int64_t rest = millis % 1000;
    // C++ division truncates toward zero, so a negative rest is moved up to 0..999 and the second
    // down by one. For example, -1500 ms gives -1 and -500, then -2 and 500, and stays -2; 2500
    // gives 2, 3500 gives 4.
    if (rest < 0) {
        rest += 1000;
        seconds -= 1;
    }
    if (rest > 500 || (rest == 500 && seconds % 2 != 0)) ++seconds;
    return seconds;
}

std::string DateTimeUtil::UntilString(Engine::DateTime utcDateTime, bool full) {
    return UntilString(SecondsUntil(utcDateTime), full);
}

namespace {
std::string TwoDigits(std::int64_t value) {
    std::string text = std::to_string(value);
    if (text.size() < 2) text.insert(text.begin(), '0');
    return text;
}
}  // namespace

std::string DateTimeUtil::UntilString(std::int64_t seconds, bool full) {
    if (seconds <= 0) return "0:00";
    // With `full`, hours run past 24: 90061 seconds give "25:01:01", without it "1 day".
    if (seconds < 86400 || full) {
        const std::int64_t h = seconds / 3600;
        const std::int64_t m = (seconds / 60) % 60;
        const std::int64_t s = seconds % 60;
        if (h > 0) return std::to_string(h) + ":" + TwoDigits(m) + ":" + TwoDigits(s);
        return std::to_string(m) + ":" + TwoDigits(s);
    }
    return daysString(seconds / 86400);
}

std::string DateTimeUtil::daysString(std::int64_t days) {
    if (days == 1) return Localizations::L10n::GetString("1 day");
    return Localizations::L10n::GetString("{0} days", days);
}

}  // namespace Tavorin::Tessaro::Shared::Model
