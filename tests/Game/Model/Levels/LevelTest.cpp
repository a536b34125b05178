/*
 * Checks what a level derives from its group, number, budgets and board, and when it refreshes its
 * tile lists. MakeLevel takes the layers from the floor up, and TileAt picks a tile by layer, x
 * and y, where each entry of a row is two x units wide. The tile lists are kept between
 * validations, so a changed tile shows in them only after the level has validated again. The last
 * test reads shipped levels and a fixture board instead.
 */
#include "Game/Model/Levels/Level.h"

#include <gtest/gtest.h>

#include "Game/Model/Deal/DealTestSupport.h"
#include "Game/Model/Levels/BoardTestSupport.h"
#include "Game/Model/Levels/LevelConfig.h"
#include "Game/Model/Tiles/PairTile.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
namespace {

using Testing::MakeLevel;
using Testing::TileAt;

struct GroupCase {
    const char* group;
    int number;
    LevelGroupType type;
    bool supportsBoosters;
    const char* levelTrackingName;
    const char* areaTrackingName;
};

void PrintTo(const GroupCase& c, std::ostream* out) { *out << c.group << " " << c.number; }

class LevelGroupTest : public ::testing::TestWithParam<GroupCase> {};

TEST_P(LevelGroupTest, groupDecidesTypeBoostersAndTrackingNames) {
    const auto& c = GetParam();
    auto level = MakeLevel({{"F"}, {"s"}}, "", "[]", c.group, c.number);
    EXPECT_EQ(level->levelGroupType(), c.type);
    EXPECT_EQ(level->supportsBoosters(), c.supportsBoosters);
    EXPECT_EQ(level->levelTrackingName(), c.levelTrackingName);
    EXPECT_EQ(level->areaTrackingName(), c.areaTrackingName);
    // Only map levels have a progress record, so callers must expect null for other groups.
    EXPECT_EQ(level->levelProgress() != nullptr, c.type == LevelGroupType::Map);
}

// "Map" must match exactly, as "Mapx" is Unknown, while event groups match by the prefix
// "LevelEvent_", even with nothing after it, and case counts. Boosters are withheld only on early
// map levels: number 4 has none, number 5 does, and event level 1 has them too. Outside the map
// the tracking name is the group plus the number padded to four digits, so "levelEvent_1" and 1
// give "levelEvent_10001".
INSTANTIATE_TEST_SUITE_P(
    Groups, LevelGroupTest,
    ::testing::Values(GroupCase{"Map", 42, LevelGroupType::Map, true, "level0042", "area0003"},
                      GroupCase{"Map", 4, LevelGroupType::Map, false, "level0004", "area0001"},
                      GroupCase{"Map", 5, LevelGroupType::Map, true, "level0005", "area0001"},
                      GroupCase{"LevelEvent_", 2, LevelGroupType::LevelEvent, true, "LevelEvent_0002", "LevelEvent_"},
                      GroupCase{"LevelEvent_Spring", 1, LevelGroupType::LevelEvent, true, "LevelEvent_Spring0001", "LevelEvent_Spring"},
                      GroupCase{"Mapx", 1, LevelGroupType::Unknown, true, "Mapx0001", "Mapx"},
                      GroupCase{"levelEvent_1", 1, LevelGroupType::Unknown, true, "levelEvent_10001", "levelEvent_1"}));

struct ModeCase {
    int totalSeconds;
    int totalMovesCount;
    Mode mode;
};

void PrintTo(const ModeCase& c, std::ostream* out) { *out << "totalSeconds " << c.totalSeconds << ", totalMovesCount " << c.totalMovesCount; }

class LevelModeTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(LevelModeTest, timeWinsOverMovesAndNoBudgetIsSolve) {
    const auto& c = GetParam();
    auto level = MakeLevel({{"F"}, {"s"}}, "\"totalMovesCount\": " + std::to_string(c.totalMovesCount) +
                                               ", \"totalSeconds\": " + std::to_string(c.totalSeconds));
    EXPECT_EQ(level->mode(), c.mode);
}

// With both budgets set, 90 seconds and 30 moves, the time limit decides. A negative moves budget
// such as -3 counts as none.
INSTANTIATE_TEST_SUITE_P(Modes, LevelModeTest,
                         ::testing::Values(ModeCase{90, 30, Mode::Time}, ModeCase{0, 0, Mode::Solve},
                                           ModeCase{0, -3, Mode::Solve}, ModeCase{0, 30, Mode::Moves}));

TEST(LevelTest, accessiblePairsCountsWholePairsPerIcon) {
    // The gaps leave all four tiles free. Three s1 tiles make one whole pair, 3 / 2 = 1, and the
    // lone s2 makes none; solvable are the three s1 tiles, since each has a partner.
    auto level = MakeLevel({{Testing::FloorRow(8)}, {"s1 _ s1 _ s1 _ s2"}});
    EXPECT_EQ(level->accessiblePairTiles().size(), 4u);
    EXPECT_EQ(level->accessiblePairsCount(), 1);
    EXPECT_EQ(level->solvableTiles().size(), 3u);
}

TEST(LevelTest, validateRecomputesOnlyAfterAChangeUnlessForced) {
    auto level = MakeLevel({{Testing::FloorRow(4)}, {"s1 _ s1"}});
    auto* tile = TileAt(*level, 1, 0, 0);
    int updates = 0;
    auto subscription = tile->OnUpdated.Subscribe([&] { ++updates; });
    // Change a flag behind the level's back: only a forced validation notices.
    tile->SetRemoved(true);
    // Marking both layers valid again hides the removal. The unforced validation then trusts these
    // flags and still lists 2 tiles, and the forced one counts anew and finds 1.
    level->GetLayer(1)->valid = true;
    level->GetLayer(0)->valid = true;
    level->Validate(false);
    EXPECT_EQ(level->remainingTiles().size(), 2u);
    level->Validate(true);
    EXPECT_EQ(level->remainingTiles().size(), 1u);
    EXPECT_EQ(level->removedTiles(), (std::vector<Tiles::Tile*>{tile}));
}

TEST(LevelTest, partnerIdsCountUpFromZero) {
    auto level = MakeLevel({{"F"}, {"s"}});
    // Zero is a real partner id and cannot stand for "no partner".
    EXPECT_EQ(level->GetNextPartnerId(), 0);
    EXPECT_EQ(level->GetNextPartnerId(), 1);
    EXPECT_EQ(level->GetNextPartnerId(), 2);
}

TEST(LevelTest, resetBringsRemovedTilesBackAndRevalidates) {
    auto level = MakeLevel({{Testing::FloorRow(4)}, {"s1 _ s1"}});
    TileAt(*level, 1, 0, 0)->SetRemoved(true);
    level->Validate(false);
    EXPECT_EQ(level->remainingTiles().size(), 1u);
    // No Validate call follows, because Reset has to refresh the lists itself.
    level->Reset();
    EXPECT_EQ(level->remainingTiles().size(), 2u);
}

TEST(LevelTest, shippedMapLevelsLoadAndTheFullBoardHolds144Tiles) {
    // The level files and the catalogue are read through these resources, so they must be set
    // before the first LevelCount call.
    Engine::Services::SetResources(std::make_shared<Engine::FileResources>(
        std::vector<std::filesystem::path>{std::filesystem::path(TESSARO_RESOURCE_DIR)}));
    for (int n = 1; n <= LevelConfig::LevelCount("Map"); ++n) {
        Level level("Map", n);
        EXPECT_GT(level.initialRemainingTilesCount, 0) << n;
    }
    // The nominal board: 7 by 8 tiles with four layers above the floor, which the deal
    // lays on floor tiles.
    Level full("Test", 1, Deal::Testing::FixtureText("nominal.json"));
    full.Initialize();
    // The floor is not part of this count: the 144 tiles lie on the four upper layers, above 7 * 8
    // = 56 floor tiles.
    EXPECT_EQ(full.initialRemainingTilesCount, 144);
    EXPECT_EQ(full.layerCount(), 5);
    EXPECT_EQ(full.allFloorTiles().size(), 56u);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Model::Levels
