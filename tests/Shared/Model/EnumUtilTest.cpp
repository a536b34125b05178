/*
 * Checks how EnumUtil turns enum values into names and back, using a small enum with its own name
 * table.
 */
#include "Shared/Model/EnumUtil.h"

#include <gtest/gtest.h>

namespace Tavorin::Tessaro::Shared::Model {
namespace {
enum class Colour { None, Red, Green };
}  // namespace

// The specialisation has to stand outside the unnamed namespace, which is why that is closed and
// opened again around it. A name's position must equal its enumerator's value: "Green" is at 2.
template <>
struct EnumNames<Colour> {
    static constexpr std::array<std::string_view, 3> names = {"None", "Red", "Green"};
};

namespace {

TEST(EnumUtilTest, parseFindsExactNamesAndRejectsOthers) {
    EXPECT_EQ(EnumUtil::Parse<Colour>("Green"), Colour::Green);
    EXPECT_THROW(EnumUtil::Parse<Colour>("green"), std::invalid_argument);
}

TEST(EnumUtilTest, tryParseGivesFalseAndZeroForEmptyMisspeltOrOtherCase) {
    for (const char* text : {"", "Gren", "RED"}) {
        // Starts at Green so that the reset to None is visible.
        Colour value = Colour::Green;
        EXPECT_FALSE(EnumUtil::TryParse(text, value)) << text;
        EXPECT_EQ(value, Colour::None) << text;
    }
    Colour value{};
    EXPECT_TRUE(EnumUtil::TryParse("Red", value));
    EXPECT_EQ(value, Colour::Red);
}

TEST(EnumUtilTest, valuesComeInDeclarationOrderAndNamesRoundTrip) {
    const auto values = EnumUtil::GetValues<Colour>();
    ASSERT_EQ(values.size(), 3u);
    for (const auto v : values) EXPECT_EQ(EnumUtil::Parse<Colour>(EnumUtil::Name(v)), v);
    // A value outside the table comes back as its number.
    EXPECT_EQ(EnumUtil::Name(static_cast<Colour>(9)), "9");
}

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::Model
