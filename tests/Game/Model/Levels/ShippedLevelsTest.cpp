// The level content that ships with the game, read through the game's own loader: the
// catalogue's shape, the rules the map's progression relies on (boosters from their unlock
// level, each new tile kind first on the level whose tutorial explains it) and the German
// names. The level tool's lint checks each board on its own (CTest levels_lint_shipped).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Services/Services.h"
#include "Game/Model/AddOns/EnclosedAddOn.h"
#include "Game/Model/AddOns/FogAddOn.h"
#include "Game/Model/Boosters/Booster.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Levels/LevelConfig.h"
#include "Game/Model/Tiles/IceTile.h"
#include "Game/Model/Tiles/IconTile.h"
#include "Game/Model/Tiles/LockTile.h"
#include "Game/Model/Tiles/MovesChangerTile.h"
#include "Game/Model/Tiles/SingleTile.h"
#include "Game/Model/Tiles/ViralSpawnTile.h"
#include "Shared/Model/EnumUtil.h"
#include "Shared/Model/Localizations/Language.h"
#include "TestSupport/CaseNames.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
namespace {

using Boosters::BoosterName;

constexpr int MAP_LEVELS = 180;
constexpr int EVENT_LEVELS = 8;

void UseShippedResources() {
    Engine::Services::SetResources(std::make_shared<Engine::FileResources>(
        std::vector<std::filesystem::path>{std::filesystem::path(TESSARO_RESOURCE_DIR)}));
}

std::vector<std::unique_ptr<Level>> LoadMapLevels() {
    std::vector<std::unique_ptr<Level>> levels;
    for (int number = 1; number <= LevelConfig::LevelCount("Map"); ++number)
        levels.push_back(std::make_unique<Level>("Map", number));
    return levels;
}

template <typename Predicate>
bool AnyTile(const Level& level, Predicate predicate) {
    for (const Tiles::Tile* tile : level.allTiles())
        if (predicate(*tile)) return true;
    return false;
}

template <typename T>
bool HasTile(const Level& level) {
    return AnyTile(level, [](const Tiles::Tile& tile) { return dynamic_cast<const T*>(&tile) != nullptr; });
}

template <typename T>
bool HasAddOn(const Level& level) {
    return AnyTile(level, [](const Tiles::Tile& tile) { return dynamic_cast<const T*>(tile.addOn()) != nullptr; });
}

TEST(ShippedLevelsTest, catalogueHoldsTheMapAndEventGroupsOfEightLevels) {
    UseShippedResources();
    EXPECT_EQ(LevelConfig::LevelCount("Map"), MAP_LEVELS);
    int eventGroups = 0;
    for (const std::string& group : LevelConfig::FindAllLevelGroups()) {
        if (group == "Map") continue;
        EXPECT_EQ(group.rfind("LevelEvent_", 0), 0u) << group;
        EXPECT_EQ(LevelConfig::LevelCount(group), EVENT_LEVELS) << group;
        ++eventGroups;
    }
    EXPECT_GE(eventGroups, 2);
}

// The map button and the chests read the catalogue's mode and hard mark, the level screen
// the file's: both must tell the same. Every name must have its German text.
TEST(ShippedLevelsTest, everyLevelLoadsWithTheCatalogueModeHardMarkAndAGermanName) {
    UseShippedResources();
    const Shared::Model::Localizations::Language german("German");
    ASSERT_FALSE(german.translations().empty());
    for (const std::string& group : LevelConfig::FindAllLevelGroups()) {
        for (int number = 1; number <= LevelConfig::LevelCount(group); ++number) {
            const auto* config = LevelConfig::FindByLevelGroupAndLevelNumber(group, number);
            ASSERT_NE(config, nullptr);
            const Level level(group, number);
            const std::string where = group + "/" + std::to_string(number);
            EXPECT_EQ(level.mode(), config->mode) << where;
            EXPECT_EQ(level.hard, config->hard) << where;
            EXPECT_TRUE(german.translations().contains("Level Name|" + level.name)) << where << ": " << level.name;
        }
    }
}

// A booster shows on the map from its unlock level on; the first map level that deals its
// tiles is that very level, and the extra-moves and extra-time boosters only come where
// they can help.
TEST(ShippedLevelsTest, mapBoostersStartOnTheirUnlockLevelAndFitTheMode) {
    UseShippedResources();
    const auto levels = LoadMapLevels();
    ASSERT_EQ(levels.size(), static_cast<std::size_t>(MAP_LEVELS));
    std::map<BoosterName, int> firstLevel;
    for (const auto& level : levels) {
        const std::string where = "Map/" + std::to_string(level->number);
        if (level->number <= 5) {
            EXPECT_EQ(level->boosterName, BoosterName::None) << where;
            continue;
        }
        ASSERT_NE(level->boosterName, BoosterName::None) << where;
        const auto* booster = Boosters::Booster::FindByName(level->boosterName);
        ASSERT_NE(booster, nullptr) << where;
        EXPECT_LE(booster->unlockLevel(), level->number) << where;
        firstLevel.try_emplace(level->boosterName, level->number);
        if (level->boosterName == BoosterName::Moves) {
            EXPECT_EQ(level->mode(), Mode::Moves) << where;
        }
        if (level->boosterName == BoosterName::Time) {
            EXPECT_EQ(level->mode(), Mode::Time) << where;
        }
    }
    EXPECT_EQ(levels[5]->boosterName, BoosterName::Moves);
    for (const auto& [name, number] : firstLevel)
        EXPECT_EQ(number, Boosters::Booster::FindByName(name)->unlockLevel()) << Shared::Model::EnumUtil::Name(name);
}

int PairsToSolve(const Level& level) {
    int solves = 0;
    for (const Tiles::Tile* tile : level.allTiles())
        if (dynamic_cast<const Tiles::IconTile*>(tile)) solves += tile->requiredSolveCount;
    return solves / 2;
}

// A budget below the pairs on the board makes a level that cannot be won however well it is
// played; a timed level gets at least two seconds for every pair.
TEST(ShippedLevelsTest, everyBudgetCoversThePairsOnTheBoard) {
    UseShippedResources();
    for (const std::string& group : LevelConfig::FindAllLevelGroups()) {
        for (int number = 1; number <= LevelConfig::LevelCount(group); ++number) {
            const Level level(group, number);
            const std::string where = group + "/" + std::to_string(number);
            const int pairs = PairsToSolve(level);
            if (level.mode() == Mode::Moves) {
                EXPECT_GT(level.totalMovesCount, pairs) << where;
            }
            if (level.mode() == Mode::Time) {
                EXPECT_GE(level.totalSeconds, 2 * pairs) << where;
            }
        }
    }
}

struct FirstAppearance {
    const char* what;
    int level;
    std::function<bool(const Level&)> shows;
};

void PrintTo(const FirstAppearance& appearance, std::ostream* out) { *out << appearance.what; }

class ShippedFirstAppearanceTest : public ::testing::TestWithParam<FirstAppearance> {};

// Each tutorial explains something new on its level: it must be there, and on no map
// level before it.
TEST_P(ShippedFirstAppearanceTest, comesFirstOnTheLevelThatExplainsIt) {
    UseShippedResources();
    const FirstAppearance& appearance = GetParam();
    const auto levels = LoadMapLevels();
    ASSERT_GE(levels.size(), static_cast<std::size_t>(appearance.level));
    for (const auto& level : levels) {
        if (level->number > appearance.level) break;
        EXPECT_EQ(appearance.shows(*level), level->number == appearance.level) << "Map/" << level->number;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tutorials, ShippedFirstAppearanceTest,
    ::testing::Values(
        FirstAppearance{"moves budget", 4, [](const Level& level) { return level.mode() == Mode::Moves; }},
        FirstAppearance{"time limit", 15, [](const Level& level) { return level.mode() == Mode::Time; }},
        FirstAppearance{"locks", 21, HasTile<Tiles::LockTile>},
        FirstAppearance{"ice", 41, HasTile<Tiles::IceTile>},
        FirstAppearance{"single tiles", 47, HasTile<Tiles::SingleTile>},
        FirstAppearance{"viral spawn tiles", 61,
                        [](const Level& level) { return level.viralSpawnTilesPercent > 0 || HasTile<Tiles::ViralSpawnTile>(level); }},
        FirstAppearance{"fog", 81, HasAddOn<AddOns::FogAddOn>},
        FirstAppearance{"enclosures", 101, HasAddOn<AddOns::EnclosedAddOn>},
        FirstAppearance{"moves changers", 121, HasTile<Tiles::MovesChangerTile>}),
    TestSupport::NameFrom<&FirstAppearance::what>{});

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Model::Levels
