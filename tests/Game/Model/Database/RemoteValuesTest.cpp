#include "Game/Model/Database/RemoteValues.h"

#include <gtest/gtest.h>

namespace Tavorin::Tessaro::Game::Model::Database {
namespace {

using nlohmann::json;

std::string Repeat(const std::string& part, int times) {
    std::string repeated;
    for (int i = 0; i < times; ++i) repeated += part;
    return repeated;
}

TEST(RemoteValuesTest, playerNamesKeepFortyCharactersWithoutControlsOrBrokenBytes) {
    struct Case {
        std::string remote;
        std::string shown;
    };
    const std::string forty(40, 'a');
    const Case cases[] = {
        {"Ann", "Ann"},
        {forty, forty},
        {forty + "b", forty},
        // Forty characters of two bytes each stay whole; a cut never splits one.
        {Repeat("\xC3\xA9", 41), Repeat("\xC3\xA9", 40)},
        {"A\tn\nn\x7F", "Ann"},
        {"A\xC2\x85nn", "Ann"},             // a C1 control
        {"A\xFFn\xC3n", "Ann"},             // stray and cut-off bytes
        {"A\xC0\xAFnn", "Ann"},             // an overlong slash
        {"\xF0\x9F\x98\x80 ok", "\xF0\x9F\x98\x80 ok"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(RemoteValues::PlayerName(c.remote), c.shown) << c.remote;
}

TEST(RemoteValuesTest, integersMustFitAndTextMustBeDecimal) {
    EXPECT_EQ(RemoteValues::ToInt(57), 57);
    EXPECT_EQ(RemoteValues::ToInt(-5), -5);
    EXPECT_EQ(RemoteValues::ToInt("33"), 33);
    EXPECT_EQ(RemoteValues::ToInt(json(9999999999LL)), std::nullopt);
    EXPECT_EQ(RemoteValues::ToInt(json(18446744073709551615ULL)), std::nullopt);
    EXPECT_EQ(RemoteValues::ToInt(5.5), std::nullopt);
    EXPECT_EQ(RemoteValues::ToInt("3x"), std::nullopt);
    EXPECT_EQ(RemoteValues::ToInt(true), std::nullopt);
    EXPECT_EQ(RemoteValues::ParseDecimalKey("120"), 120);
    EXPECT_EQ(RemoteValues::ParseDecimalKey("-1"), std::nullopt);
    EXPECT_EQ(RemoteValues::ParseDecimalKey("+1"), std::nullopt);
    EXPECT_EQ(RemoteValues::ParseDecimalKey("99999999999"), std::nullopt);
    EXPECT_EQ(RemoteValues::IntAt({{"n", 3}}, "n"), 3);
    EXPECT_THROW(RemoteValues::IntAt({{"n", 3000000000LL}}, "n"), std::runtime_error);
    EXPECT_THROW(RemoteValues::IntAt({{"n", "3"}}, "n"), std::runtime_error);
    EXPECT_THROW(RemoteValues::IntAt(json::object(), "n"), std::runtime_error);
}

TEST(RemoteValuesTest, timesMustBeWholeMillisecondsWithinTheYearsADateHolds) {
    EXPECT_EQ(RemoteValues::TimeAt({{"t", 0}}, "t"), Engine::DateTimeFromUnixMilliseconds(0));
    // The unset time of a record is the first day of year 1: it goes out and comes back.
    EXPECT_EQ(RemoteValues::TimeAt({{"t", RemoteValues::MIN_TIME_MILLIS}}, "t"), Engine::DateTimeMin());
    EXPECT_NO_THROW(RemoteValues::TimeAt({{"t", RemoteValues::MAX_TIME_MILLIS}}, "t"));
    // Past 2^63 the reader holds it unsigned; read as signed it would wrap to a negative time.
    EXPECT_THROW(RemoteValues::TimeAt({{"t", json(18446744073709551615ULL)}}, "t"), std::runtime_error);
    EXPECT_THROW(RemoteValues::TimeAt({{"t", RemoteValues::MAX_TIME_MILLIS + 1}}, "t"), std::runtime_error);
    EXPECT_THROW(RemoteValues::TimeAt({{"t", RemoteValues::MIN_TIME_MILLIS - 1}}, "t"), std::runtime_error);
    EXPECT_THROW(RemoteValues::TimeAt({{"t", 1.5}}, "t"), std::runtime_error);
    EXPECT_THROW(RemoteValues::TimeAt({{"t", "now"}}, "t"), std::runtime_error);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Model::Database
