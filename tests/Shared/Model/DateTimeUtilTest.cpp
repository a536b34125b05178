/*
 * Checks the countdown texts and the Unix time conversions of DateTimeUtil. One table of countdown
 * cases runs through two tests, once per language, and the language is chosen by replacing the app
 * info in Engine::Services before the text is asked for. The tests that need a current time
 * install a FakeClock the same way, so their results do not depend on the real time.
 */
#include "Shared/Model/DateTimeUtil.h"

#include <gtest/gtest.h>

#include <memory>

#include "Engine/Services/Services.h"

namespace Tavorin::Tessaro::Shared::Model {
namespace {

struct CountdownCase {
    std::int64_t seconds;
    bool full;
    const char* english;
    const char* german;
};

void PrintTo(const CountdownCase& c, std::ostream* out) { *out << c.seconds << " s" << (c.full ? ", full" : ""); }

class CountdownTest : public ::testing::TestWithParam<CountdownCase> {};

// Replaces the shared app info and does not put the old one back, so a test that expects day texts
// must call this before it asks for them.
void UseLanguage(const char* name) {
    auto app = std::make_shared<Engine::AppInfo>();
    app->systemLanguage = name;
    Engine::Services::SetApp(app);
}

TEST_P(CountdownTest, showsClockFormBelowADayAndLocalisedDaysAbove) {
    UseLanguage("English");
    EXPECT_EQ(DateTimeUtil::UntilString(GetParam().seconds, GetParam().full), GetParam().english);
}

TEST_P(CountdownTest, dayTextsComeFromTheTranslationFile) {
    UseLanguage("German");
    EXPECT_EQ(DateTimeUtil::UntilString(GetParam().seconds, GetParam().full), GetParam().german);
}

// Below a day the text is a clock form: 3909 s is 1 h, 5 min and 9 s, so "1:05:09". From 86400 s
// on, whole days are counted downwards, so one second short of two days is still "1 day". With
// full set the hours run on past 24 instead. Negative seconds show as zero.
INSTANTIATE_TEST_SUITE_P(
    Texts, CountdownTest,
    ::testing::Values(CountdownCase{0, false, "0:00", "0:00"}, CountdownCase{-5, false, "0:00", "0:00"},
                      CountdownCase{-5, true, "0:00", "0:00"}, CountdownCase{59, false, "0:59", "0:59"},
                      CountdownCase{60, false, "1:00", "1:00"}, CountdownCase{247, false, "4:07", "4:07"},
                      CountdownCase{3600, false, "1:00:00", "1:00:00"},
                      CountdownCase{3909, false, "1:05:09", "1:05:09"},
                      CountdownCase{86399, false, "23:59:59", "23:59:59"},
                      CountdownCase{86400, false, "1 day", "1 Tag"},
                      CountdownCase{2 * 86400 - 1, false, "1 day", "1 Tag"},
                      CountdownCase{2 * 86400, false, "2 days", "2 Tage"},
                      CountdownCase{25 * 3600, true, "25:00:00", "25:00:00"},
                      CountdownCase{49 * 3600, true, "49:00:00", "49:00:00"}));

TEST(DateTimeUtilTest, untilATimeRoundsHalfSecondsToEven) {
    UseLanguage("English");
    auto clock = std::make_shared<Engine::FakeClock>();
    Engine::Services::SetClock(clock);
    const auto now = clock->UtcNow();
    using std::chrono::milliseconds;
    // A tie goes to the even second: 2500 ms gives 2, but 3500 ms gives 4. One millisecond to
    // either side of 3500 rounds to the nearest second as usual.
    const std::pair<milliseconds, const char*> cases[] = {
        {milliseconds(2500), "0:02"}, {milliseconds(3500), "0:04"}, {milliseconds(3499), "0:03"},
        {milliseconds(3501), "0:04"}, {milliseconds(-2500), "0:00"}, {milliseconds(500), "0:00"},
        {milliseconds(1500), "0:02"}, {std::chrono::hours(30), "1 day"},
    };
    for (const auto& [ahead, text] : cases)
        EXPECT_EQ(DateTimeUtil::UntilString(now + ahead), text) << ahead.count();
    EXPECT_EQ(DateTimeUtil::UntilString(now + std::chrono::hours(30), true), "30:00:00");
    EXPECT_EQ(DateTimeUtil::UntilString(Engine::DateTimeMin()), "0:00");
}

TEST(DateTimeUtilTest, unixTimeConversions) {
    // Part seconds are cut towards zero: -1999 ms becomes -1 s, which is 23:59:59, where rounding
    // down would give 23:59:58.
    const std::pair<std::int64_t, const char*> fromMillis[] = {
        {0, "1970-01-01 00:00:00Z"},
        {1999, "1970-01-01 00:00:01Z"},
        {-1999, "1969-12-31 23:59:59Z"},
        {1'709'658'249'999, "2024-03-05 17:04:09Z"},
    };
    for (const auto& [millis, text] : fromMillis)
        EXPECT_EQ(Engine::FormatUniversalSortable(DateTimeUtil::UtcFromUnixTimeMillis(millis)), text) << millis;

    const auto when = *Engine::ParseUniversalSortable("2024-03-05 17:04:09Z") + std::chrono::milliseconds(250);
    EXPECT_EQ(DateTimeUtil::UnixTimeMillis(when), 1'709'658'249'250);

    // The 999 ms show that unixTime drops the fraction instead of rounding up to the next second.
    auto clock = std::make_shared<Engine::FakeClock>(Engine::DateTimeFromUnixMilliseconds(1'700'000'000'999));
    Engine::Services::SetClock(clock);
    EXPECT_EQ(DateTimeUtil::unixTime(), 1'700'000'000);
    EXPECT_EQ(DateTimeUtil::unixTimeMillis(), 1'700'000'000'999);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::Model
