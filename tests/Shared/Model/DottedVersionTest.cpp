/*
 * Runs MainView::CompareVersions over a table of version pairs, where the sign of the result tells
 * which side is newer and an empty optional tells that a side could not be read.
 */
#include "Shared/Model/DottedVersion.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Main/View/MainView.h"
#include "TestSupport/CaseNames.h"

namespace Tavorin::Tessaro::Shared::Model {
namespace {

struct VersionCase {
    std::string description;
    std::string version;
    std::string minimumVersion;
    // Seen from version: -1 if it is older than minimumVersion, 1 if it is newer.
    std::optional<int> comparison;  // none: one side is no dotted version
};

class DottedVersionTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(DottedVersionTest, comparesPartByPartAndAMissingPartIsLower) {
    const auto& c = GetParam();
    EXPECT_EQ(Main::View::MainView::CompareVersions(c.version, c.minimumVersion), c.comparison);
}

// Parts compare as numbers, so "1.10" beats "1.9" although it sorts first as text. A missing part
// is lower even than a zero, so "1.2" is older than "1.2.0". One unreadable side is enough to give
// no result, whichever side it is.
INSTANTIATE_TEST_SUITE_P(
    Versions, DottedVersionTest,
    ::testing::Values(VersionCase{"equal", "1.2.0", "1.2.0", 0}, VersionCase{"missing build is older", "1.2", "1.2.0", -1},
                      VersionCase{"extra build is newer", "1.2.0", "1.2", 1},
                      VersionCase{"minor compared as a number", "1.10", "1.9", 1},
                      VersionCase{"major wins over minor", "1.99.99", "2.0", -1},
                      VersionCase{"revision", "1.2.3.4", "1.2.3.5", -1}, VersionCase{"default minimum", "1.0.0", "0.0.0", 1},
                      VersionCase{"letters", "1.0.0", "abc", std::nullopt},
                      VersionCase{"empty part", "1..0", "1.0", std::nullopt},
                      VersionCase{"trailing dot", "1.0.", "1.0", std::nullopt},
                      VersionCase{"five parts", "1.0.0.0.0", "1.0", std::nullopt},
                      VersionCase{"empty app version", "", "1.0", std::nullopt},
                      VersionCase{"sign", "1.-1", "1.0", std::nullopt}),
    TestSupport::NameFrom<&VersionCase::description>{});

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::Model
