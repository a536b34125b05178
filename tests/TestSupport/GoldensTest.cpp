// The text goldens' comparison: where two texts first differ, and what a failing or
// updating comparison does with the files.
#include "TestSupport/Goldens.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "TestSupport/TempDirectory.h"

namespace TestSupport {
namespace {

// `expected` and `actual` are whole texts, while the last two members are the single lines to be
// reported, with nullopt for a text that has already ended.
struct DifferenceCase {
    const char* name;
    const char* expected;
    const char* actual;
    std::size_t line;
    std::optional<std::string> expectedLine, actualLine;
};

void PrintTo(const DifferenceCase& c, std::ostream* out) { *out << c.name; }

class FirstDifferingLineTest : public ::testing::TestWithParam<DifferenceCase> {};

TEST_P(FirstDifferingLineTest, namesTheLineAndBothVersionsOfIt) {
    const auto& c = GetParam();
    const auto difference = FirstDifferingLine(c.expected, c.actual);
    // Stops the test here, since the lines below dereference the result.
    ASSERT_TRUE(difference.has_value());
    EXPECT_EQ(difference->line, c.line);
    EXPECT_EQ(difference->expected, c.expectedLine);
    EXPECT_EQ(difference->actual, c.actualLine);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FirstDifferingLineTest,
    ::testing::Values(DifferenceCase{"changedLine", "a\nb\nc\n", "a\nB\nc\n", 2, "b", "B"},
                      DifferenceCase{"actualEndsEarly", "a\nb\n", "a\n", 2, "b", std::nullopt},
                      DifferenceCase{"actualGoesOn", "a\n", "a\nb\n", 2, std::nullopt, "b"},
                      DifferenceCase{"onlyTheLastNewline", "a\nb", "a\nb\n", 2, "b", "b\\n"},
                      DifferenceCase{"emptyExpected", "", "x\n", 1, std::nullopt, "x"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FirstDifferingLineTest, equalTextsHaveNoDifference) {
    EXPECT_FALSE(FirstDifferingLine("a\nb\n", "a\nb\n").has_value());
    EXPECT_FALSE(FirstDifferingLine("", "").has_value());
}

// Reads in binary, so the bytes are compared as they were written.
std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(TextGoldenTest, anUpdateWritesTheGoldenThatThenMatchesAndAChangeFailsAtItsFirstLine) {
    TempDirectory folder;
    // Neither subfolder exists yet, so the writes below have to create them.
    const auto golden = folder.path() / "stored" / "deal.txt";
    const auto failure = folder.path() / "failures" / "deal.txt";
    // Run before any golden is written. The result is kept in a variable because its message is
    // checked as well.
    const auto missing = MatchesTextFile(golden, failure, "one\ntwo\n", false);
    EXPECT_FALSE(missing);
    EXPECT_NE(std::string(missing.message()).find("no golden"), std::string::npos) << missing.message();

    EXPECT_TRUE(MatchesTextFile(golden, failure, "one\ntwo\nthree\n", true));
    EXPECT_EQ(Read(golden), "one\ntwo\nthree\n");
    EXPECT_TRUE(MatchesTextFile(golden, failure, "one\ntwo\nthree\n", false));
    // Neither the missing golden nor the match may leave a failure file, so the one read at the
    // end comes from the changed text.
    EXPECT_FALSE(std::filesystem::exists(failure));

    // Only the second line changes, so the message must carry ":2:" after the path, with "two" and
    // "2" as the two versions.
    const auto changed = MatchesTextFile(golden, failure, "one\n2\nthree\n", false);
    EXPECT_FALSE(changed);
    const std::string message = changed.message();
    EXPECT_NE(message.find(golden.string() + ":2:"), std::string::npos) << message;
    EXPECT_NE(message.find("expected: \"two\""), std::string::npos) << message;
    EXPECT_NE(message.find("actual:   \"2\""), std::string::npos) << message;
    // The failure file holds the whole text, not just the line that differs.
    EXPECT_EQ(Read(failure), "one\n2\nthree\n");
    EXPECT_EQ(Read(golden), "one\ntwo\nthree\n");  // a failure never touches the golden
}

}  // namespace
}  // namespace TestSupport
