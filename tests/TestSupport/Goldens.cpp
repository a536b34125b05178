/*
 * Compares a text made by a test with a stored file and reports the first line where they part.
 * MatchesTextGolden turns a name into two paths, reads the update switch and leaves the work to
 * MatchesTextFile. That either rewrites the stored file or reads it whole, has FirstDifferingLine
 * compare the texts and saves the actual one on a difference. Files are read and written in
 * binary, so line endings count as they are.
 */
#include "TestSupport/Goldens.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace TestSupport {
namespace {

constexpr const char* kUpdateSwitch = "TESSARO_UPDATE_GOLDENS";

// A final newline closes the last line and does not open an empty one: "a\nb" and "a\nb\n" both
// give "a" and "b", and an empty text gives no lines. FirstDifferingLine has to tell such texts
// apart itself.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The end of a text is shown without quotes, so it cannot be taken for a line with those words.
std::string Quoted(const std::optional<std::string>& line) { return line ? "\"" + *line + "\"" : "(end of text)"; }

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    // Opening a file for writing does not create its folders, so they are made first.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

bool UpdatingGoldens() {
    const char* value = std::getenv(kUpdateSwitch);
    return value && *value && std::string(value) != "0";
}

std::filesystem::path GoldenPath(const std::string& name) {
    return std::filesystem::path(TESSARO_TEST_FIXTURES) / "goldens" / name;
}

std::filesystem::path GoldenFailurePath(const std::string& name) {
    return std::filesystem::path(TESSARO_GOLDEN_FAILURES) / name;
}

std::optional<LineDifference> FirstDifferingLine(const std::string& expected, const std::string& actual) {
    // Everything below relies on the texts being different.
    if (expected == actual) return std::nullopt;
    const auto expectedLines = Lines(expected);
    const auto actualLines = Lines(actual);
    const std::size_t common = std::min(expectedLines.size(), actualLines.size());
    std::size_t i = 0;
    while (i < common && expectedLines[i] == actualLines[i]) ++i;
    LineDifference difference;
    difference.line = i + 1;
    if (i < expectedLines.size()) difference.expected = expectedLines[i];
    if (i < actualLines.size()) difference.actual = actualLines[i];
    // Same lines, different endings: one text ends in a newline and the other does not.
    if (difference.expected == difference.actual) {
        difference.line = common;
        difference.expected = expectedLines[common - 1] + (expected.back() == '\n' ? "\\n" : "");
        difference.actual = actualLines[common - 1] + (actual.back() == '\n' ? "\\n" : "");
    }
    return difference;
}

::testing::AssertionResult MatchesTextGolden(const std::string& name, const std::string& actual) {
    return MatchesTextFile(GoldenPath(name), GoldenFailurePath(name), actual, UpdatingGoldens());
}

::testing::AssertionResult MatchesTextFile(const std::filesystem::path& path, const std::filesystem::path& failed,
                                           const std::string& actual, bool update) {
    // Returns before anything is read, so an update also works when no golden exists yet.
    if (update) {
        WriteFile(path, actual);
        return ::testing::AssertionSuccess() << "rewrote " << path.string();
    }
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return ::testing::AssertionFailure() << "no golden " << path.string() << "; run with " << kUpdateSwitch
                                             << "=1 to write it";
    std::ostringstream stored;
    stored << in.rdbuf();
    const auto difference = FirstDifferingLine(stored.str(), actual);
    if (!difference) return ::testing::AssertionSuccess();
    // Written only when the texts differ; a missing golden returns earlier and leaves no such
    // file.
    WriteFile(failed, actual);
    return ::testing::AssertionFailure() << path.string() << ":" << difference->line << ": differs from the golden\n"
                                         << "  expected: " << Quoted(difference->expected) << "\n"
                                         << "  actual:   " << Quoted(difference->actual) << "\n"
                                         << "the whole actual text is in " << failed.string() << "; run with "
                                         << kUpdateSwitch << "=1 to accept it";
}

}  // namespace TestSupport
