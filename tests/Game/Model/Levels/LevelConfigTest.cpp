/*
 * Checks how the level catalogue Config/Levels.json is read and looked up. The first question to
 * LevelConfig reads the file and the entries are kept, so a test sets its resources before asking,
 * and a file swapped in later goes unseen until Reset. Entries are filed by group, the part of the
 * path before the slash, and numbered from 1 within it.
 */
#include "Game/Model/Levels/LevelConfig.h"

#include <gtest/gtest.h>

#include "Game/Model/Levels/BoardTestSupport.h"
#include "Game/Model/Levels/LevelFileError.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
namespace {

using Testing::UseResources;

// The Map entries stand first and third with an event between them, so a number taken from the
// place in the file would make Map/b.json 3 instead of 2.
const char* interleaved = R"({"levels": [
    {"path": "Map/a.json", "hard": false, "mode": "Moves"},
    {"path": "LevelEvent_1/a.json", "hard": true, "mode": "Time"},
    {"path": "Map/b.json", "hard": true, "mode": "Solve"},
    {"path": "Loose.json", "hard": false, "mode": "Moves"}]})";

TEST(LevelConfigTest, groupsAreNumberedFromOneInFileOrderEvenWhenInterleaved) {
    UseResources({{"Config/Levels.json", interleaved}});
    const auto* first = LevelConfig::FindByLevelGroupAndLevelNumber("Map", 1);
    const auto* second = LevelConfig::FindByLevelGroupAndLevelNumber("Map", 2);
    const auto* event = LevelConfig::FindByLevelGroupAndLevelNumber("LevelEvent_1", 1);
    ASSERT_TRUE(first && second && event);
    EXPECT_EQ(first->path, "Map/a.json");
    EXPECT_EQ(second->path, "Map/b.json");
    EXPECT_EQ(second->levelNumber, 2);
    EXPECT_TRUE(second->hard);
    EXPECT_EQ(second->mode, Mode::Solve);
    EXPECT_EQ(event->mode, Mode::Time);
    // A path without "/" is a group of its own.
    ASSERT_NE(LevelConfig::FindByLevelGroupAndLevelNumber("Loose.json", 1), nullptr);
    EXPECT_EQ(LevelConfig::LevelCount("Map"), 2);
}

TEST(LevelConfigTest, numberZeroIsNullQuietlyAndPastTheEndWarns) {
    UseResources({{"Config/Levels.json", interleaved}});
    Testing::CapturedLog log;
    // Number 0 gives null without a log line, so the log is checked before the lookup past the end
    // adds its warning.
    EXPECT_EQ(LevelConfig::FindByLevelGroupAndLevelNumber("Map", 0), nullptr);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(LevelConfig::FindByLevelGroupAndLevelNumber("Map", 3), nullptr);
    EXPECT_TRUE(log.Contains("Cannot find level Map/3"));
}

TEST(LevelConfigTest, lookingUpAnUnknownGroupDoesNotCreateIt) {
    UseResources({{"Config/Levels.json", interleaved}});
    EXPECT_EQ(LevelConfig::FindByLevelGroupAndLevelNumber("LevelEvent_9", 1), nullptr);
    EXPECT_FALSE(LevelConfig::LevelGroupExists("LevelEvent_9"));
    EXPECT_TRUE(LevelConfig::LevelGroupExists("LevelEvent_1"));
    // The groups come back sorted by name, not in file order, where Map stands first.
    const auto groups = LevelConfig::FindAllLevelGroups();
    EXPECT_EQ(groups, (std::vector<std::string>{"LevelEvent_1", "Loose.json", "Map"}));
}

struct BrokenCatalogueCase {
    const char* text;
    // A part of the expected message, searched for within the full problem text.
    const char* problem;
    bool firstLevelFiled;  // the fault comes after the entry of Map/1
};

void PrintTo(const BrokenCatalogueCase& c, std::ostream* out) { *out << "catalogue " << c.text; }

class BrokenCatalogueTest : public ::testing::TestWithParam<BrokenCatalogueCase> {};

TEST_P(BrokenCatalogueTest, failsOnceWithAVisibleErrorThenAnswersFromTheEntriesFiledBeforeTheFault) {
    const auto& c = GetParam();
    UseResources({{"Config/Levels.json", c.text}});
    try {
        LevelConfig::FindByLevelGroupAndLevelNumber("Map", 1);
        FAIL() << c.text;
    } catch (const LevelFileError& e) {
        EXPECT_EQ(e.file(), "Config/Levels.json");
        EXPECT_NE(e.problem().find(c.problem), std::string::npos) << e.what();
    }
    // The file is read once per process: a mended file is seen only after a reset (the next start).
    UseResources({{"Config/Levels.json", interleaved}});
    Testing::CapturedLog log;
    EXPECT_EQ(LevelConfig::FindByLevelGroupAndLevelNumber("Map", 1) != nullptr, c.firstLevelFiled);
    EXPECT_EQ(log.Contains("Cannot find level Map/1"), !c.firstLevelFiled);
    // The mended file does have a Map/2, so null here shows that the answer still comes from the
    // first read.
    EXPECT_EQ(LevelConfig::FindByLevelGroupAndLevelNumber("Map", 2), nullptr);
    LevelConfig::Reset();
    EXPECT_NE(LevelConfig::FindByLevelGroupAndLevelNumber("Map", 2), nullptr);
}

// The first text is 12 characters long, so the parser reports column 13, just past its end.
// Entries are counted from 0: "entry 1" is the second, which leaves the first one filed and makes
// this the one case with firstLevelFiled true. Modes are matched by case, so "moves" is unknown.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenCatalogueTest,
    ::testing::Values(
        BrokenCatalogueCase{"{\"levels\": [", "not valid JSON at line 1, column 13", false},
        BrokenCatalogueCase{"{\"levels\": [], \"levels\": []}", "the member \"levels\" appears twice", false},
        BrokenCatalogueCase{"{}", "missing \"levels\"", false},
        BrokenCatalogueCase{R"({"levels": [{"path": "Map/a.json", "hard": false, "mode": "Moves"},
                                            {"path": "Map/b.json", "mode": "Moves"}]})",
                            "entry 1: missing \"hard\"", true},
        BrokenCatalogueCase{R"({"levels": [{"path": "Map/a.json", "hard": false, "mode": "moves"}]})", "unknown mode", false},
        BrokenCatalogueCase{R"({"levels": [{"path": 3, "hard": false, "mode": "Moves"}]})", "\"path\" must be a text", false}));

TEST(LevelConfigTest, missingCatalogueNamesTheFile) {
    UseResources({});
    try {
        // Asking whether a group exists loads the file too, so its absence shows here as a
        // LevelFileError and not as a plain false.
        LevelConfig::LevelGroupExists("Map");
        FAIL();
    } catch (const LevelFileError& e) {
        EXPECT_EQ(std::string(e.what()), "Config/Levels.json: Resource not found: Config/Levels");
    }
}

TEST(LevelConfigTest, shippedCatalogueReadsAndItsMapLevelsExist) {
    Engine::Services::SetResources(std::make_shared<Engine::FileResources>(
        std::vector<std::filesystem::path>{std::filesystem::path(TESSARO_RESOURCE_DIR)}));
    // Without this check an empty group would let the loop pass with nothing checked.
    ASSERT_TRUE(LevelConfig::LevelGroupExists("Map"));
    // The numbers have to run from 1 to the count without a gap, and each path is relative to
    // Config/Levels.
    for (int n = 1; n <= LevelConfig::LevelCount("Map"); ++n) {
        const auto* config = LevelConfig::FindByLevelGroupAndLevelNumber("Map", n);
        ASSERT_NE(config, nullptr);
        EXPECT_TRUE(Engine::Services::Resources().Exists("Config/Levels/" + config->path)) << config->path;
    }
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Model::Levels
