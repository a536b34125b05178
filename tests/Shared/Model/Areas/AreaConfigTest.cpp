/*
 * Loads the area table through AreaConfig and checks what lookups by area number, level number and
 * chest material give back. Tests without a fixture run against the shipped table, while the
 * fixture tests write their own JSON into a temporary folder and install that folder as the
 * resource service. The table has to be in place before the first call into AreaConfig, because a
 * lookup loads it on demand and a failed load is remembered until the models are reset. Failures
 * are checked by message text as well as by exception type.
 */
#include "Shared/Model/Areas/AreaConfig.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "Engine/Services/Services.h"
#include "Shared/Model/ModelRegistry.h"
#include "TestSupport/BrokenJson.h"
#include "TestSupport/ExpectedErrorLog.h"
#include "TestSupport/TempDirectory.h"

namespace Tavorin::Tessaro::Shared::Model::Areas {
namespace {
using Chests::ChestMaterial;
using ::testing::HasSubstr;

// A resource folder holding one "Config/Areas" text of the test's making.
class AreaTableTest : public ::testing::Test {
protected:
    // The output stream is a temporary, so the file is closed and complete before the resources
    // are swapped. Opening it truncates older text and an existing folder is accepted, so one test
    // may call this repeatedly. The new service looks only in this folder, which keeps the shipped
    // table out of reach.
    void WriteTable(const std::string& text) {
        std::filesystem::create_directories(folder.path() / "Config");
        std::ofstream(folder.path() / "Config" / "Areas.json") << text;
        Engine::Services::SetResources(std::make_shared<Engine::FileResources>(
            std::vector<std::filesystem::path>{folder.path()}));
    }

    // The chests text is pasted in unchanged, so it must already be a JSON array. The default
    // lists one Wood chest, and only the number varies otherwise: Area(3) differs from Area(1) in
    // nothing but "number".
    static std::string Area(int number, const std::string& chests = R"([{"material": "Wood", "minCoins": 1,
        "maxCoins": 2, "cards": 1, "minDiamonds": 0, "maxDiamonds": 1, "duration": 60}])") {
        return R"({"number": )" + std::to_string(number) +
               R"(, "coinsRewardForMove": 2, "hintInterval": 9, "chests": )" + chests + "}";
    }

    TestSupport::TempDirectory folder;
};

// Checks relations between the numbers rather than exact values, so the table can be rebalanced as
// long as later areas and better materials do not fall behind.
TEST(AreaConfigTest, shippedTableHoldsNineSteadyAreasWithEveryChest) {
    AreaConfig::LoadAll();
    const auto& areas = AreaConfig::areaConfigs();
    // An assertion that ends the test, since the loop below would pass without checking anything
    // on an empty table.
    ASSERT_EQ(areas.size(), 9u);
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const auto& area = areas[i];
        SCOPED_TRACE("area " + std::to_string(area.areaNumber));
        // The table is kept in area order without gaps: position 0 holds area 1 and position 8
        // holds area 9.
        EXPECT_EQ(area.areaNumber, static_cast<int>(i) + 1);
        EXPECT_GT(area.coinsRewardForMove, 0);
        EXPECT_GT(area.hintInterval, 0);
        for (auto material : {ChestMaterial::Wooden, ChestMaterial::Silver, ChestMaterial::Gold, ChestMaterial::Magical}) {
            // This throws for a material the area does not list, so reaching the checks below also
            // proves that all four chests are present.
            const auto& chest = area.GetChestConfig(material);
            EXPECT_GT(chest.minCoins, 0) << EnumUtil::Name(material);
            EXPECT_LE(chest.minCoins, chest.maxCoins);
            EXPECT_LE(chest.minDiamonds, chest.maxDiamonds);
            EXPECT_GT(chest.cards, 0);
            EXPECT_GT(chest.duration, 0);
            // The first area has no predecessor, and i - 1 on an unsigned zero would wrap to a
            // huge index.
            if (i > 0) {
                // Later areas never give less than earlier ones.
                const auto& before = areas[i - 1].GetChestConfig(material);
                EXPECT_GE(chest.maxCoins, before.maxCoins);
                EXPECT_GE(chest.cards, before.cards);
            }
        }
        // Better materials hold more.
        EXPECT_LT(area.GetChestConfig(ChestMaterial::Wooden).cards, area.GetChestConfig(ChestMaterial::Silver).cards);
        EXPECT_LT(area.GetChestConfig(ChestMaterial::Silver).cards, area.GetChestConfig(ChestMaterial::Gold).cards);
        EXPECT_LT(area.GetChestConfig(ChestMaterial::Gold).cards, area.GetChestConfig(ChestMaterial::Magical).cards);
    }
}

// The pairs sit on both sides of each boundary and follow (level - 1) / 20 + 1. Level 20 gives 19
// / 20 = 0, so area 1, and level 21 gives 20 / 20 = 1, so area 2. Level 180 is the last one of
// area 9.
TEST(AreaConfigTest, levelsFallIntoAreasOfTwenty) {
    const std::pair<int, int> cases[] = {{1, 1}, {20, 1}, {21, 2}, {40, 2}, {41, 3}, {161, 9}, {180, 9}};
    for (const auto& [level, area] : cases) {
        EXPECT_EQ(AreaConfig::GetAreaNumberByLevelNumber(level), area) << level;
        EXPECT_EQ(AreaConfig::FindByLevelNumber(level).areaNumber, area) << level;
    }
}

TEST(AreaConfigTest, areaPastTheLastGivesTheLast) {
    EXPECT_EQ(AreaConfig::Find(9).areaNumber, 9);
    EXPECT_EQ(AreaConfig::Find(12).areaNumber, 9);
    // Level 181 works out as area 10, which the table does not have, so the lookup falls back to
    // area 9 just as Find(12) does.
    EXPECT_EQ(AreaConfig::FindByLevelNumber(181).areaNumber, 9);
}

TEST(AreaConfigTest, materialAliasesNameTheSameMaterial) {
    const std::pair<const char*, ChestMaterial> cases[] = {
        {"Wood", ChestMaterial::Wooden}, {"Wooden", ChestMaterial::Wooden}, {"Magic", ChestMaterial::Magical},
        {"Magical", ChestMaterial::Magical}, {"Silver", ChestMaterial::Silver}, {"Gold", ChestMaterial::Gold}};
    for (const auto& [text, material] : cases) EXPECT_EQ(Chests::ParseChestMaterial(text), material) << text;
    // Names are matched with their exact case, and an unknown one throws instead of falling back
    // to some material.
    EXPECT_THROW(Chests::ParseChestMaterial("wood"), std::invalid_argument);
}

// Area 3 stands in the second place, where area 2 is due. The message names the expected area
// first and then the number that was read.
TEST_F(AreaTableTest, wrongAreaNumberStopsTheLoadAndLeavesNothingLoaded) {
    TestSupport::ExpectedErrorLog expectedErrors;
    WriteTable("[" + Area(1) + ", " + Area(3) + "]");
    std::vector<std::string> lines;
    // The handler writes into lines by reference. Declaring the subscription after lines means it
    // is destroyed first, so no log line can reach a vector that is gone.
    auto subscription = Engine::Services::Log().OnLine().Subscribe(
        [&](const Engine::LogLine& line) { lines.push_back(line.message); });
    try {
        AreaConfig::LoadAll();
        FAIL() << "a wrong area number must fail the load";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), HasSubstr("Wrong area number in area 2: 3"));
    }
    // Area 1 was already accepted when area 2 failed. That makes the next two checks meaningful:
    // the part that was read must be thrown away.
    EXPECT_THAT(lines, ::testing::Contains("AreaConfig: Added area config for area 1"));
    EXPECT_FALSE(AreaConfig::configLoaded());
    EXPECT_TRUE(AreaConfig::areaConfigs().empty());
    // Every later lookup reports the same error instead of finding half a table.
    std::filesystem::remove(folder.path() / "Config" / "Areas.json");
    // With the file gone, a second read would complain about a missing table. Getting the old
    // message back shows that the first error is kept and thrown again.
    try {
        AreaConfig::Find(1);
        FAIL() << "a failed table must not look loaded";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), HasSubstr("Wrong area number in area 2: 3"));
    }
}

TEST_F(AreaTableTest, brokenTablesAreRejectedWithTheirFault) {
    TestSupport::ExpectedErrorLog expectedErrors;
    // Each row pairs a table with a part of the message it must cause. "not json" fails at column
    // 2, where the "o" no longer fits "null". 18446744073709551615 is the largest unsigned 64-bit
    // value, so it parses as an integer but does not fit an int. "Wood" and "Wooden" count as a
    // duplicate because both are read as the same material.
    const std::pair<std::string, const char*> cases[] = {
        {"not json", "Config/Areas: not valid JSON at line 1, column 2"},
        {"[" + TestSupport::DeeplyNested() + "]", "nested deeper than 32 levels"},
        {R"([{"number": 1, "number": 1, "coinsRewardForMove": 2, "hintInterval": 9, "chests": []}])",
         "the member \"number\" appears twice"},
        {"[]", "holds no area"},
        {"{}", "must be an array"},
        {R"([{"number": 1, "hintInterval": 9, "chests": []}])", "no \"coinsRewardForMove\""},
        {R"([{"number": 18446744073709551615, "coinsRewardForMove": 2, "hintInterval": 9, "chests": []}])",
         "\"number\" of area 1 is out of range: 18446744073709551615"},
        {R"([{"number": 1, "coinsRewardForMove": "2", "hintInterval": 9, "chests": []}])", "must be an integer"},
        {R"([{"number": 1, "coinsRewardForMove": 2.5, "hintInterval": 9, "chests": []}])", "must be an integer"},
        {"[" + Area(1, R"([{"material": "Bronze", "minCoins": 1, "maxCoins": 2, "cards": 1, "minDiamonds": 0,
            "maxDiamonds": 1, "duration": 60}])") + "]", "Bronze"},
        {"[" + Area(1, R"([{"material": "Wood", "minCoins": 1, "maxCoins": 2, "cards": 1, "minDiamonds": 0,
            "maxDiamonds": 1, "duration": 60}, {"material": "Wooden", "minCoins": 1, "maxCoins": 2, "cards": 1,
            "minDiamonds": 0, "maxDiamonds": 1, "duration": 60}])") + "]", "listed twice"},
        {"[" + Area(1, R"([{"material": "Gold", "minCoins": 1, "maxCoins": 2, "cards": 1, "minDiamonds": 0,
            "duration": 60}])") + "]", "no \"maxDiamonds\""},
        {"[" + Area(1, R"([{"material": "Gold", "minCoins": 5, "maxCoins": 2, "cards": 1, "minDiamonds": 0,
            "maxDiamonds": 1, "duration": 60}])") + "]", "minCoins is above maxCoins"},
    };
    for (const auto& [text, fault] : cases) {
        // A failed load is remembered, so without this reset every row after the first would
        // report the first row's error.
        ModelRegistry::ResetAllForTests();
        WriteTable(text);
        try {
            AreaConfig::LoadAll();
            // Records the failure and carries on, so one wrongly accepted table does not hide the
            // results of the remaining rows.
            ADD_FAILURE() << "accepted: " << text;
        } catch (const std::exception& e) {
            EXPECT_THAT(e.what(), HasSubstr(fault)) << text;
            EXPECT_THAT(e.what(), HasSubstr("Config/Areas")) << text;
        }
        EXPECT_FALSE(AreaConfig::configLoaded()) << text;
    }
}

// An unknown key is only a warning. hintInterval stays 9 from the correctly spelt key, and the 3
// under the misspelt one is ignored.
TEST_F(AreaTableTest, misspeltKeysAreWarnedAndTheTableLoads) {
    WriteTable(R"([{"number": 1, "coinsRewardForMove": 2, "hintInterval": 9, "hintIntervall": 3, "chests": [{"material": "Wood",
        "minCoins": 1, "maxCoins": 2, "maxCoin": 9, "cards": 1, "minDiamonds": 0, "maxDiamonds": 1, "duration": 60}]}])");
    std::vector<std::string> lines;
    auto subscription = Engine::Services::Log().OnLine().Subscribe([&](const Engine::LogLine& line) {
        // Loading also reports each added area, so only warnings are kept for the exact comparison
        // below.
        if (line.level == Engine::LogLevel::Warning) lines.push_back(line.message);
    });
    AreaConfig::LoadAll();
    EXPECT_EQ(AreaConfig::Find(1).hintInterval, 9);
    // Order matters here: the area's own keys are reported before those of its chests. The chest
    // written as "Wood" is reported under the material's name, Wooden.
    EXPECT_THAT(lines, ::testing::ElementsAre("AreaConfig: area 1: unknown key \"hintIntervall\" is not read",
                                              "AreaConfig: area 1 chest Wooden: unknown key \"maxCoin\" is not read"));
}

TEST_F(AreaTableTest, missingTableIsAVisibleError) {
    TestSupport::ExpectedErrorLog expectedErrors;
    // The folder is installed without writing a table into it, so the load finds no Config/Areas.
    Engine::Services::SetResources(std::make_shared<Engine::FileResources>(
        std::vector<std::filesystem::path>{folder.path()}));
    EXPECT_THROW(AreaConfig::FindByLevelNumber(1), std::runtime_error);
    // The second call guards against a failed load that leaves an empty table behind and passes as
    // loaded.
    EXPECT_THROW(AreaConfig::FindByLevelNumber(1), std::runtime_error);
}

// An area need not list every material to load. The gap only shows when the missing chest is asked
// for, here Gold in an area that has Wood alone.
TEST_F(AreaTableTest, chestOfAnUnlistedMaterialFailsWhereItIsLookedUp) {
    WriteTable("[" + Area(1) + "]");
    const auto& area = AreaConfig::Find(1);
    EXPECT_EQ(area.GetChestConfig(ChestMaterial::Wooden).duration, 60);
    EXPECT_THROW(area.GetChestConfig(ChestMaterial::Gold), std::out_of_range);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::Model::Areas
