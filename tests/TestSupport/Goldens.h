#pragma once
// Stored expected outputs ("goldens") under tests/fixtures/goldens. A test compares what it
// made with the stored file; with TESSARO_UPDATE_GOLDENS=1 in the environment it rewrites
// the file instead and passes, so a changed output reaches the repository only through a
// diff a reviewer sees.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace TestSupport {

// True when TESSARO_UPDATE_GOLDENS is set to anything but "" or "0".
bool UpdatingGoldens();

// The stored file for `name`, a path relative to tests/fixtures/goldens.
std::filesystem::path GoldenPath(const std::string& name);
// Where a failing golden test leaves what it made, beside the build: the same relative name
// under build/<config>/tests/golden-failures.
std::filesystem::path GoldenFailurePath(const std::string& name);

struct LineDifference {
    std::size_t line = 0;  // from 1
    std::optional<std::string> expected;  // nullopt: that text ended before this line
    std::optional<std::string> actual;
};

// The first line where two texts differ, or nullopt when they are equal.
std::optional<LineDifference> FirstDifferingLine(const std::string& expected, const std::string& actual);

// Compares `actual` with the stored text golden `name`; the failure names the file, the first
// differing line and both versions of it, and leaves the whole actual text beside the build.
::testing::AssertionResult MatchesTextGolden(const std::string& name, const std::string& actual);

// The same with the files given: `update` rewrites `golden`; a failure writes `failure`.
::testing::AssertionResult MatchesTextFile(const std::filesystem::path& golden, const std::filesystem::path& failure,
                                           const std::string& actual, bool update);

}  // namespace TestSupport
