/*
 * Checks that times of whole seconds and their universal sortable text convert both ways,
 * including times before 1970, and that the parser returns no value for text that strays from that
 * form.
 */
#include "Engine/Core/DateTime.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(DateTimeTest, universalSortableRoundTripsWholeSeconds) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "1970-01-01 00:00:00Z"},
        {1709658249000, "2024-03-05 17:04:09Z"},
        {-1000, "1969-12-31 23:59:59Z"},
        {951782400000, "2000-02-29 00:00:00Z"},
    };
    for (const auto& [ms, text] : cases) {
        EXPECT_EQ(FormatUniversalSortable(DateTimeFromUnixMilliseconds(ms)), text);
        EXPECT_EQ(ParseUniversalSortable(text), DateTimeFromUnixMilliseconds(ms)) << text;
    }
    EXPECT_EQ(FormatUniversalSortable(DateTimeMin()), "0001-01-01 00:00:00Z");
    // The 999 ms are dropped, not rounded up, so only whole seconds survive the round trip.
    EXPECT_EQ(FormatUniversalSortable(DateTimeFromUnixMilliseconds(1999)), "1970-01-01 00:00:01Z");
}

TEST(DateTimeTest, parseRejectsAnythingButTheExactForm) {
    // 2024 is a leap year, yet February 30 is still refused.
    for (const char* text : {"", "2024-03-05 17:04:09", "2024-03-05T17:04:09Z", "2024-02-30 00:00:00Z",
                             "2024-03-05 24:00:00Z", " 2024-03-05 17:04:09Z", "2024-3-05 17:04:09Z"}) {
        EXPECT_FALSE(ParseUniversalSortable(text).has_value()) << text;
    }
}

}  // namespace
}  // namespace Engine
