/*
 * Runs ParseWholeNumber over a table of texts with bounds and checks each answer: the value, or
 * nullopt when the text is not a whole decimal number or lies outside the bounds.
 */
#include "Engine/Core/WholeNumber.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

namespace Engine {
namespace {

TEST(WholeNumberTest, onlyAWholeDecimalWithinTheBoundsIsANumber) {
    struct Case {
        std::string text;
        long long min, max;
        std::optional<long long> expected;
    };
    // Both bounds are inclusive: for 1 to 100, 1 and 100 pass while 0 and 101 fail. One past
    // LLONG_MAX must give nullopt, not a wrapped value.
    const Case cases[] = {
        {"12", 1, 100, 12},
        {"1", 1, 100, 1},
        {"100", 1, 100, 100},
        {"-5", -10, 10, -5},
        {"9223372036854775807", 0, LLONG_MAX, LLONG_MAX},
        {"0", 1, 100, std::nullopt},
        {"101", 1, 100, std::nullopt},
        {"-1", 0, 100, std::nullopt},
        {"12abc", 1, 100, std::nullopt},
        {"abc", 1, 100, std::nullopt},
        {"", 1, 100, std::nullopt},
        {" 7", 1, 100, std::nullopt},
        {"7 ", 1, 100, std::nullopt},
        {"+3", 1, 100, std::nullopt},
        {"1e3", 1, 10000, std::nullopt},
        {"9223372036854775808", 0, LLONG_MAX, std::nullopt},
        {"99999999999", 1, INT_MAX, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseWholeNumber(c.text, c.min, c.max), c.expected) << '"' << c.text << '"';
}

}  // namespace
}  // namespace Engine
