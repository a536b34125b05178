// The printed deal of the level tool, pinned: each deal fixture and a few shipped levels,
// dealt with seeds 1 to 3, must print exactly the stored text under
// tests/fixtures/goldens/deals. A change that alters a deal fails here and passes again only
// after TESSARO_UPDATE_GOLDENS=1 rewrote the files, so the new deals show in the diff.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <tuple>

#include "TestSupport/Goldens.h"
#include "TestSupport/ProgramRun.h"
#include "TestSupport/TempDirectory.h"

namespace {

struct DealLevel {
    const char* root;   // the folder the tool runs in, so the printed path is the same everywhere
    const char* level;  // relative to it; its folder names the level's group
};

void PrintTo(const DealLevel& level, std::ostream* out) { *out << level.level; }

const DealLevel kLevels[] = {
    {TESSARO_TEST_FIXTURES, "deal/nominal.json"},
    {TESSARO_TEST_FIXTURES, "deal/pyramid.json"},
    {TESSARO_TEST_FIXTURES, "deal/towers.json"},
    {TESSARO_TEST_FIXTURES, "deal/mixed.json"},
    {TESSARO_TEST_FIXTURES, "deal/largest.json"},
    {TESSARO_TEST_FIXTURES, "deal/odd.json"},
    // Shipped levels: the first tutorial, keys with locks and multi tiles, ice with
    // enclosures, and an event level, which plays as another group.
    {TESSARO_RESOURCE_DIR, "Config/Levels/Map/001.json"},
    {TESSARO_RESOURCE_DIR, "Config/Levels/Map/039.json"},
    {TESSARO_RESOURCE_DIR, "Config/Levels/Map/102.json"},
    {TESSARO_RESOURCE_DIR, "Config/Levels/LevelEvent_Spring/008.json"},
};

using TestSupport::ShellQuote;

// "deal/nominal.json" -> "deal/nominal", "Config/Levels/Map/001.json" -> "Map/001"
std::string ShortName(const std::string& path) {
    std::string name = path.substr(0, path.rfind('.'));
    if (name.rfind("Config/Levels/", 0) == 0) name = name.substr(14);
    return name;
}

// Runs the tool in `folder` with a fresh data folder, so no stored progress of this machine
// reaches the deal.
TestSupport::ProgramRun RunTool(const std::string& folder, const std::string& arguments, const std::string& dataFolder) {
    return TestSupport::RunProgram("cd " + ShellQuote(folder) + " && TESSARO_DATA_DIR=" + ShellQuote(dataFolder) + " " +
                                   TestSupport::ProgramCommand(TESSARO_LEVELS_TOOL) + " " + arguments);
}

class DealGoldenTest : public ::testing::TestWithParam<std::tuple<DealLevel, int>> {};

TEST_P(DealGoldenTest, printsTheStoredDeal) {
    const auto& [level, seed] = GetParam();
    TestSupport::TempDirectory data;
    const auto run = RunTool(level.root, "deal " + ShellQuote(level.level) + " --seed " + std::to_string(seed), data.path().string());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(TestSupport::MatchesTextGolden(
        "deals/" + ShortName(level.level) + "-seed" + std::to_string(seed) + ".txt", run.output));
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<DealLevel, int>>& info) {
    std::string name = ShortName(std::get<0>(info.param).level);
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name + "_seed" + std::to_string(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Levels, DealGoldenTest, ::testing::Combine(::testing::ValuesIn(kLevels), ::testing::Range(1, 4)),
                         CaseName);

}  // namespace
