/*
 * Checks that marked-up text is split into runs of one style each, and that text from players can
 * be put inside such markup without acting as markup. The parser cases compare the whole run list,
 * so text, style and the places where runs split must all match. The escape tests send
 * EscapeRichText's output back through ParseRichText, while PlainText skips the parsing.
 */
#include "Engine/Rendering/RichText.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Size 30 and not bold, so the sizes and bold tags in the cases make a visible difference.
const TextStyle kBase{Color{1, 1, 1, 1}, false, 30};

TextStyle With(Color color, bool bold, float size) { return TextStyle{color, bold, size}; }

struct RichCase {
    const char* name;
    const char* text;
    std::vector<TextRun> expected;
};

void PrintTo(const RichCase& c, std::ostream* out) { *out << c.name; }

class RichTextParse : public testing::TestWithParam<RichCase> {};

TEST_P(RichTextParse, givesStyledRuns) {
    EXPECT_EQ(ParseRichText(GetParam().text, kBase), GetParam().expected);
}

const Color kRed{1, 0, 0, 1};
// The hex pair 80 is 128, so the expected channel is 128 / 255 rather than 0.5.
const Color kOrange{1, 128 / 255.0f, 0, 1};

// A tag that is not accepted joins the text around it in one run. In CrossedCloseIsShown the
// colour is the innermost open tag, so the bold close does not match it: it is shown, and the text
// stays bold and red.
INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextParse,
    testing::Values(
        RichCase{"Plain", "Level 12", {{"Level 12", kBase}}},
        RichCase{"NamedColour", "a<color=red>b</color>c", {{"a", kBase}, {"b", With(kRed, false, 30)}, {"c", kBase}}},
        RichCase{"HexColourWithAlpha", "<color=#FF800080>x</color>", {{"x", With(Color{1, 128 / 255.0f, 0, 128 / 255.0f}, false, 30)}}},
        RichCase{"NestedBoldSizeColour", "<b>A<size=50><color=#FF8000>B</color></size></b>C",
                 {{"A", With(kBase.color, true, 30)}, {"B", With(kOrange, true, 50)}, {"C", kBase}}},
        RichCase{"NewlinesStayInTheText", "one\n<b>two</b>", {{"one\n", kBase}, {"two", With(kBase.color, true, 30)}}},
        RichCase{"UnknownTagIsShown", "<i>x</i>", {{"<i>x</i>", kBase}}},
        RichCase{"MalformedColourIsShown", "<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>", kBase}}},
        RichCase{"ZeroSizeIsShown", "<size=0>x", {{"<size=0>x", kBase}}},
        RichCase{"CloseWithoutOpenIsShown", "x</b>", {{"x</b>", kBase}}},
        RichCase{"CrossedCloseIsShown", "<b><color=red>x</b>",
                 {{"x</b>", With(kRed, true, 30)}}},
        RichCase{"UnclosedTagRunsToTheEnd", "<b>x", {{"x", With(kBase.color, true, 30)}}},
        RichCase{"LoneAngleBracketIsShown", "3 < 4 > 2", {{"3 < 4 > 2", kBase}}},
        RichCase{"EntitiesAreDecoded", "&lt;b&gt; &amp; &copy;", {{"<b> & &copy;", kBase}}}),
    [](const testing::TestParamInfo<RichCase>& info) { return info.param.name; });

// A player who names themself after a tag must not restyle the label they appear in.
TEST(RichTextEscape, playerTextIsShownAsWrittenInsideStyledText) {
    // The name ends in an entity as well as holding tags: if only angle brackets were escaped, the
    // parser would decode that entity and show a bare bracket.
    const std::string name = "<color=red>Bob</color><size=200>&lt;";
    const auto runs = ParseRichText("<b>" + EscapeRichText(name) + "</b> sent you a life", kBase);
    // Two runs mean the whole name kept a single style; a tag acting inside it would have split it
    // or changed its size.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, name);
    EXPECT_EQ(runs[0].style, With(kBase.color, true, 30));
    EXPECT_EQ(runs[1].text, " sent you a life");
    EXPECT_EQ(runs[1].style, kBase);
}

TEST(RichTextEscape, playerTextCannotCloseTheGamesTags) {
    // The player's close tag comes before the game's own. Were it obeyed, the x would lose its red
    // and the game's close would be left over as visible text.
    const auto runs = ParseRichText("<color=red>" + EscapeRichText("</color>x") + "</color>!", kBase);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, "</color>x");
    EXPECT_EQ(runs[0].style.color, kRed);
    EXPECT_EQ(runs[1].text, "!");
}

TEST(RichTextPlain, keepsTagsAsText) {
    const auto runs = PlainText("<b>x</b>", kBase);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "<b>x</b>");
    // Empty text gives no runs at all, not one run with empty text.
    EXPECT_TRUE(PlainText("", kBase).empty());
}

}  // namespace
}  // namespace Engine
