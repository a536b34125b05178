/*
 * Checks line breaking, alignment and line heights of laid-out text against a made-up font whose
 * sizes can be worked out by hand. Text becomes runs through PlainText or ParseRichText, then
 * LayOutText places them using FixedMetrics. The wrap cases rebuild the lines from the placed
 * runs, and the other tests compare positions directly.
 */
#include "Engine/Rendering/TextLayout.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Every letter is 10 units wide at size 10 (bold ones 12), lines are 1.2 x size high.
class FixedMetrics : public IFontMetrics {
public:
    float Width(std::string_view utf8, const TextStyle& style) const override {
        float letters = 0;
        // Counts only bytes that start a UTF-8 letter, as continuation bytes have the top bits 10.
        // The two bytes C3 A9 thus count as one letter; the unsigned type keeps bytes above 127
        // from turning negative.
        for (unsigned char c : utf8)
            if ((c & 0xC0) != 0x80) ++letters;
        return letters * style.size * (style.bold ? 1.2f : 1.0f);
    }
    float LineHeight(const TextStyle& style) const override { return style.size * 1.2f; }
};

const TextStyle kBase{Color{}, false, 10};

// The text of each line; every line of kBase text is 12 high, so a run's line is its top / 12.
std::vector<std::string> Lines(const TextLayoutResult& result) {
    // Starts with one empty string per line, so a blank line, which has no text to add, still
    // appears in the comparison.
    std::vector<std::string> lines(result.lines);
    for (const PlacedRun& run : result.runs) lines.at(static_cast<std::size_t>(run.top / 12 + 0.5f)) += run.text;
    return lines;
}

struct WrapCase {
    const char* name;
    const char* text;
    float width;
    std::vector<std::string> lines;
};

void PrintTo(const WrapCase& c, std::ostream* out) { *out << c.name; }

class TextWrap : public testing::TestWithParam<WrapCase> {};

TEST_P(TextWrap, breaksLinesWhereExpected) {
    const auto& c = GetParam();
    TextLayoutOptions options;
    options.width = c.width;
    const auto result = LayOutText(PlainText(c.text, kBase), FixedMetrics(), options);
    EXPECT_EQ(Lines(result), c.lines);
    // A width of 0 means no wrapping, so the bound is then a number too large to matter.
    EXPECT_LE(result.width, c.width > 0 ? c.width : 1e9f);
}

// At 10 units a letter, a width of 80 holds the 7 characters of "tap two" but not the 13 of the
// whole text. A word wider than the box is cut into pieces that fit, 3 letters each at width 30.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextWrap,
    testing::Values(WrapCase{"FitsOnOneLine", "tap two", 100, {"tap two"}},
                    WrapCase{"WrapsAtTheSpace", "tap two tiles", 80, {"tap two", "tiles"}},
                    WrapCase{"DropsSpacesAtTheWrap", "ab    cd", 30, {"ab", "cd"}},
                    WrapCase{"LongWordBreaksBetweenLetters", "abcdefgh", 30, {"abc", "def", "gh"}},
                    WrapCase{"MultiByteLettersStayWhole", "\xC3\xA9\xC3\xA9\xC3\xA9", 20, {"\xC3\xA9\xC3\xA9", "\xC3\xA9"}},
                    WrapCase{"NewlinesBreakEvenWithoutWidth", "a\nb\n\nc", 0, {"a", "b", "", "c"}},
                    WrapCase{"NoWidthNoWrap", "a very long line", 0, {"a very long line"}}),
    [](const testing::TestParamInfo<WrapCase>& info) { return info.param.name; });

TEST(TextLayout, alignsLinesAndTheBlockInTheBox) {
    TextLayoutOptions options;
    options.width = 100;
    options.height = 60;
    options.horizontal = HorizontalAlignment::Center;
    options.vertical = VerticalAlignment::Middle;
    const auto centred = LayOutText(PlainText("abcd\nab", kBase), FixedMetrics(), options);
    ASSERT_EQ(centred.runs.size(), 2u);
    EXPECT_FLOAT_EQ(centred.runs[0].x, 30);  // (100 - 40) / 2
    // Lines are centred one by one: this one is 20 wide, so it starts at (100 - 20) / 2.
    EXPECT_FLOAT_EQ(centred.runs[1].x, 40);
    EXPECT_FLOAT_EQ(centred.runs[0].top, 18);  // (60 - 24) / 2
    EXPECT_FLOAT_EQ(centred.runs[1].top, 30);

    // The box stays 100 by 60; the single line is 20 wide and 12 high, which leaves 80 to its left
    // and 48 above.
    options.horizontal = HorizontalAlignment::Right;
    options.vertical = VerticalAlignment::Bottom;
    const auto right = LayOutText(PlainText("ab", kBase), FixedMetrics(), options);
    EXPECT_FLOAT_EQ(right.runs[0].x, 80);
    EXPECT_FLOAT_EQ(right.runs[0].top, 48);
}

TEST(TextLayout, lineTakesTheHeightOfItsLargestRunAndRunsFollowEachOther) {
    const auto runs = ParseRichText("ab<size=20>c</size>\nd", kBase);
    const auto result = LayOutText(runs, FixedMetrics(), TextLayoutOptions{});
    // The line break ends the first line without leaving a run of its own.
    ASSERT_EQ(result.runs.size(), 3u);
    EXPECT_FLOAT_EQ(result.runs[1].x, 20);
    EXPECT_FLOAT_EQ(result.runs[1].width, 20);
    // The small run reports the height of its whole line, 20 x 1.2 = 24, not its own 12. The next
    // line therefore starts at 24 and the block is 24 + 12 = 36 high.
    EXPECT_FLOAT_EQ(result.runs[0].lineHeight, 24);
    EXPECT_FLOAT_EQ(result.runs[2].top, 24);
    EXPECT_FLOAT_EQ(result.height, 36);
    EXPECT_FLOAT_EQ(result.width, 40);
}

}  // namespace
}  // namespace Engine
