/*
 * Checks how a chest index is turned into a material by a text with one material per line. One
 * parameterised suite walks indexes through a twelve-line order, another feeds in broken texts,
 * and single tests cover a missing table, line endings, a negative index and the shipped order.
 * Each test that brings its own text installs it before the first lookup, since that lookup
 * triggers the load.
 */
#include "Shared/Model/Chests/ChestsOrderConfig.h"

#include <gtest/gtest.h>

#include "Shared/Model/Chests/ChestTestWorld.h"
#include "TestSupport/ExpectedErrorLog.h"
#include "TestSupport/OverlayResources.h"

namespace Tavorin::Tessaro::Shared::Model::Chests {
namespace {

using Testing::Lines;

// Twelve lines, each naming where it stands: the eleventh Gold and the twelfth Magical are the
// only ones of their kind, so a lookup shows which line it landed on.
const std::vector<std::string> TWELVE = {"Wooden", "Silver", "Silver", "Silver", "Silver", "Silver",
                                         "Silver", "Silver", "Silver", "Wooden", "Gold",   "Magical"};

struct IndexCase {
    int index;
    ChestMaterial expected;
};

// GoogleTest finds this by argument type and uses it to describe a failing case instead of dumping
// its bytes.
void PrintTo(const IndexCase& c, std::ostream* out) { *out << "index " << c.index; }

class ChestsOrderIndexTest : public ::testing::TestWithParam<IndexCase> {};

// The first ten lines are used once and the rest repeat. With twelve lines an index past the end
// lands on 10 + (index - 10) % 2, so 12 gives line index 10, Gold, and 1001 gives 10 + 991 % 2 =
// 11, Magical.
TEST_P(ChestsOrderIndexTest, pastTheEndCyclesFromTheEleventhLine) {
    TestSupport::OverlayResources::Install()->Set("Config/ChestsOrder", Lines(TWELVE));
    EXPECT_EQ(ChestsOrderConfig::GetMaterialAtIndex(GetParam().index), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(TwelveLines, ChestsOrderIndexTest,
                         ::testing::Values(IndexCase{0, ChestMaterial::Wooden}, IndexCase{1, ChestMaterial::Silver},
                                           IndexCase{9, ChestMaterial::Wooden}, IndexCase{10, ChestMaterial::Gold},
                                           IndexCase{11, ChestMaterial::Magical}, IndexCase{12, ChestMaterial::Gold},
                                           IndexCase{13, ChestMaterial::Magical}, IndexCase{14, ChestMaterial::Gold},
                                           IndexCase{1001, ChestMaterial::Magical}));

struct BrokenCase {
    const char* name;
    std::string text;
    const char* messagePart;
};

void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.name; }

class ChestsOrderBrokenTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(ChestsOrderBrokenTest, isRejectedAtLoadAndEveryLookupFails) {
    TestSupport::ExpectedErrorLog expectedErrors;
    TestSupport::OverlayResources::Install()->Set("Config/ChestsOrder", GetParam().text);
    // The second attempt must fail with the same message, which shows that a rejected order never
    // becomes usable later.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            // Index 25 lies past the end of every text in the suite, so the lookup would have to
            // use the repeating part.
            ChestsOrderConfig::GetMaterialAtIndex(25);
            FAIL() << "the broken order was accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(GetParam().messagePart), std::string::npos) << e.what();
        }
    }
    EXPECT_FALSE(ChestsOrderConfig::configLoaded());
}

std::vector<std::string> WithLine(int lineIndex, const std::string& line) {
    auto lines = TWELVE;
    lines[static_cast<std::size_t>(lineIndex)] = line;
    return lines;
}

// The short names "Wood" and "Magic" are valid in the area table but refused here, as is "None",
// although the enum has that value. The lambda turns each case's name into the test name, so names
// must be unique and purely alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Tables, ChestsOrderBrokenTest,
    ::testing::Values(
        // Ten lines or fewer: an index past the end would never step back into the list.
        BrokenCase{"TenLines", Lines({"Wooden", "Silver", "Gold", "Silver", "Wooden", "Silver", "Gold", "Silver",
                                      "Magical", "Silver"}),
                   "more than 10 chests, it names 10"},
        BrokenCase{"OneLine", Lines({"Wooden"}), "it names 1"},
        BrokenCase{"Empty", "", "it names 0"},
        BrokenCase{"AreaAliasWood", Lines(WithLine(2, "Wood")), "line 3 is not a chest material: \"Wood\""},
        BrokenCase{"AreaAliasMagic", Lines(WithLine(11, "Magic")), "line 12 is not a chest material"},
        BrokenCase{"NoChest", Lines(WithLine(0, "None")), "line 1 is not a chest material"},
        BrokenCase{"WrongCase", Lines(WithLine(4, "gold")), "line 5 is not a chest material"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChestsOrderConfigTest, missingTableIsAnError) {
    TestSupport::ExpectedErrorLog expectedErrors;
    // With no folder to search, no resource can be found.
    Engine::Services::SetResources(std::make_shared<Engine::FileResources>(std::vector<std::filesystem::path>{}));
    EXPECT_THROW(ChestsOrderConfig::GetMaterialAtIndex(0), std::runtime_error);
}

// Blank lines before and after the list are not counted, hence twelve. The lookup of the last
// entry shows that the carriage return does not become part of the name.
TEST(ChestsOrderConfigTest, blankLinesAndWindowsLineEndsAreRead) {
    std::string text;
    for (const auto& line : TWELVE) text += line + "\r\n";
    TestSupport::OverlayResources::Install()->Set("Config/ChestsOrder", "\n" + text + "\n\n");
    EXPECT_EQ(ChestsOrderConfig::materialsCount(), 12);
    EXPECT_EQ(ChestsOrderConfig::GetMaterialAtIndex(11), ChestMaterial::Magical);
}

// A negative index must not reach the repeating part, where % would keep the negative sign.
TEST(ChestsOrderConfigTest, negativeIndexIsRefused) {
    TestSupport::OverlayResources::Install()->Set("Config/ChestsOrder", Lines(TWELVE));
    EXPECT_THROW(ChestsOrderConfig::GetMaterialAtIndex(-1), std::out_of_range);
}

TEST(ChestsOrderConfigTest, shippedOrderLoadsStrictly) {
    ASSERT_NO_THROW(ChestsOrderConfig::LoadConfig());
    const auto& materials = ChestsOrderConfig::materials();
    // There must be at least one line after the lead-in, or nothing would be left to repeat.
    ASSERT_GT(materials.size(), static_cast<std::size_t>(ChestsOrderConfig::LEAD_IN_COUNT));
    // The first chest is wooden, so a new player opens one soon; every later index is served.
    EXPECT_EQ(materials.front(), ChestMaterial::Wooden);
    for (int index = 0; index < 500; ++index) EXPECT_NE(ChestsOrderConfig::GetMaterialAtIndex(index), ChestMaterial::None);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::Model::Chests
