// The level content that ships with the game, read through the game's own loader: the
// catalogue's shape, the rules the map's progression relies on (boosters from their unlock
// level, each new tile kind first on the level whose tutorial explains it) and the German
// names. The level tool's lint checks each board on its own (CTest levels_lint_shipped).
#include <gtest/gtest.h>

#include <algorithm>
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
#include "Shared/Model/Tutorials/TutorialName.h"
#include "TestSupport/CaseNames.h"
#include "Tutorials/Model/TutorialStepsConfig.h"
#include "Tutorials/View/TutorialHoleView.h"
#include "Tutorials/View/MovesBombTutorialView.h"
#include "Tutorials/View/WelcomeTutorialView.h"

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

using Shared::Model::Tutorials::TutorialName;

// The map level each tutorial whose steps frame tiles plays on.
const std::map<TutorialName, int> kTutorialBoards = {
    {TutorialName::Welcome, 1},           {TutorialName::FreeTiles, 2},     {TutorialName::GoalMoves, 4},
    {TutorialName::GoalTime, 15},         {TutorialName::LockTiles, 21},    {TutorialName::IceTile, 41},
    {TutorialName::SingleTileSwitchBack, 47}, {TutorialName::ViralSpawnTile, 61}, {TutorialName::FogTile, 81},
    {TutorialName::EnclosedTiles, 101},   {TutorialName::MovesChangerTile, 121}, {TutorialName::MovesBomb, 6},
};

std::vector<std::string> SplitTargets(const std::string& target) {
    std::vector<std::string> names;
    std::size_t from = 0;
    for (std::size_t to; (to = target.find(Tutorials::View::TutorialHoleView::TARGET_SEPARATOR, from)) != std::string::npos;
         from = to + 1)
        names.push_back(target.substr(from, to - from));
    names.push_back(target.substr(from));
    return names;
}

const Tiles::Tile* FindTile(const Level& level, const std::string& name) {
    for (const Tiles::Tile* tile : level.allTiles())
        if (tile->name == name) return tile;
    return nullptr;
}

// A step whose hole frames a tile that is not there shows a dim without a hole: every tile a
// step names must stand on the board of its tutorial's level, and the texts be translated.
TEST(ShippedLevelsTest, everyTileTheTutorialStepsFrameStandsOnTheirLevel) {
    UseShippedResources();
    const Shared::Model::Localizations::Language german("German");
    const auto& table = Tutorials::Model::TutorialStepsConfig::All();
    ASSERT_FALSE(table.empty());
    for (const auto& [name, steps] : table) {
        const std::string tutorial = Shared::Model::EnumUtil::Name(name);
        const auto board = kTutorialBoards.find(name);
        const auto level = board == kTutorialBoards.end() ? nullptr : std::make_unique<Level>("Map", board->second);
        for (std::size_t step = 0; step < steps.size(); ++step) {
            const std::string where = tutorial + " step " + std::to_string(step + 1);
            EXPECT_TRUE(german.translations().contains(steps[step].text)) << where << ": " << steps[step].text;
            if (steps[step].target.empty()) continue;
            for (const std::string& target : SplitTargets(steps[step].target)) {
                if (target.rfind("Tile_", 0) != 0) continue;
                ASSERT_NE(level, nullptr) << where << " frames " << target << " but plays on no known board";
                // A tile that replaces another in play (a booster tile) takes its name with a "_" added.
                const std::string placed = target.back() == '_' ? target.substr(0, target.size() - 1) : target;
                EXPECT_NE(FindTile(*level, placed), nullptr) << where << ": no " << placed << " on Map/" << level->number;
            }
        }
    }
}

// The first level's tutorial restricts taps to its first pair until a move is made: the two
// tiles must match and be free from the start, or the level could never be played. So the
// level fixes one icon on each pair, another on each, all four free, and the steps frame them.
TEST(ShippedLevelsTest, theWelcomePairsAreFreeAndFixedToOneIconEachOnTheFirstLevel) {
    UseShippedResources();
    Level level("Map", 1);
    level.Validate(true);
    const auto& free = level.accessibleTiles();
    std::vector<int> icons;
    for (const auto& pair : {Tutorials::View::WelcomeTutorialView::DefaultFirstActiveTileNames(),
                             Tutorials::View::WelcomeTutorialView::DefaultSecondActiveTileNames()}) {
        std::vector<int> pairIcons;
        for (const std::string& name : pair) {
            const auto* tile = dynamic_cast<const Tiles::IconTile*>(FindTile(level, name));
            ASSERT_NE(tile, nullptr) << name;
            EXPECT_TRUE(tile->fixedIconNumber) << name;
            EXPECT_NE(std::find(free.begin(), free.end(), tile), free.end()) << name << " is not free";
            pairIcons.push_back(tile->iconNumber);
        }
        EXPECT_EQ(pairIcons[0], pairIcons[1]);
        icons.push_back(pairIcons[0]);
    }
    EXPECT_NE(icons[0], icons[1]) << "each pair has its own icon";

    const auto& welcome = Tutorials::Model::TutorialStepsConfig::All().at(TutorialName::Welcome);
    ASSERT_EQ(welcome.size(), 4u);
    const auto names = [](const auto& pair) { return std::vector<std::string>(pair.begin(), pair.end()); };
    EXPECT_EQ(SplitTargets(welcome[2].target), names(Tutorials::View::WelcomeTutorialView::DefaultFirstActiveTileNames()));
    EXPECT_EQ(SplitTargets(welcome[3].target), names(Tutorials::View::WelcomeTutorialView::DefaultSecondActiveTileNames()));
}

// Map level 6 walks the player through the first booster pair, which lands on two named tiles
// that alone take taps: they must be free, plain and of one icon from the start, or the level
// could never be played. The tile the bomb is aimed at must be free once the pair is gone.
TEST(ShippedLevelsTest, theFirstBoosterPairsTilesAreFreeAndFixedToOneIconOnLevelSix) {
    UseShippedResources();
    Level level("Map", 6);
    level.Validate(true);
    std::vector<Tiles::Tile*> pair;
    std::vector<int> icons;
    for (const std::string& name : Tutorials::View::MovesBombTutorialView::DefaultFirstActiveTileNames()) {
        auto* tile = dynamic_cast<Tiles::IconTile*>(const_cast<Tiles::Tile*>(FindTile(level, name)));
        ASSERT_NE(tile, nullptr) << name;
        EXPECT_TRUE(tile->fixedIconNumber) << name;
        EXPECT_EQ(tile->addOn(), nullptr) << name;
        const auto& free = level.accessibleTiles();
        EXPECT_NE(std::find(free.begin(), free.end(), tile), free.end()) << name << " is not free";
        pair.push_back(tile);
        icons.push_back(tile->iconNumber);
    }
    EXPECT_EQ(icons[0], icons[1]);
    ASSERT_TRUE(pair[0]->WillSolve(*pair[1]));
    for (auto* tile : pair) tile->Solve(pair[0] == tile ? pair[1] : pair[0]);
    level.Validate(true);
    const Tiles::Tile* target = FindTile(level, Tutorials::View::MovesBombTutorialView::DefaultPlaceBombTileName());
    ASSERT_NE(target, nullptr);
    const auto& free = level.accessibleTiles();
    EXPECT_NE(std::find(free.begin(), free.end(), target), free.end()) << target->name << " is not free after the pair";
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Model::Levels
