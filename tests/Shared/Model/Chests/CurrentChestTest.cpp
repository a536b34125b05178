/*
 * Follows the chest a player is currently filling: how it is read from the store, how many points
 * fill it, what a finished level adds and how the next chest takes over. Each test builds a
 * ChestTestWorld and writes the stored values first, because the chest reads them when
 * FindOrInitialze creates it. Later calls return that same object, so changing the store
 * afterwards would have no effect on it. Increasing progress changes only memory, while moving to
 * the next chest also saves.
 */
#include "Shared/Model/Chests/CurrentChest.h"

#include <gtest/gtest.h>

#include "Game/Model/Levels/BoardTestSupport.h"
#include "Game/Model/Levels/LevelProgress.h"
#include "Shared/Model/Chests/ChestTestWorld.h"
#include "TestSupport/ExpectedErrorLog.h"

namespace Tavorin::Tessaro::Shared::Model::Chests {
namespace {

using Testing::ChestTestWorld;

TEST(CurrentChestTest, freshStoreGivesTheFirstChestOfTheOrderAndStoresNothing) {
    ChestTestWorld world;
    auto& chest = CurrentChest::FindOrInitialze();
    EXPECT_EQ(chest.index(), 0);
    EXPECT_EQ(chest.material(), ChestMaterial::Wooden);
    EXPECT_EQ(chest.progress(), 0);
    EXPECT_FALSE(world.store->HasKey("Chest.CurrentChest_1.Material"));
    EXPECT_FALSE(world.store->HasKey("Chest.CurrentChest_1.Progress"));
    // The same address proves that a second call hands out the existing chest instead of building
    // another.
    EXPECT_EQ(&CurrentChest::FindOrInitialze(), &chest);
}

struct TriggerCase {
    const char* material;
    int index;
    int expected;
};

void PrintTo(const TriggerCase& c, std::ostream* out) { *out << c.material << " chest, index " << c.index; }

class CurrentChestTriggerTest : public ::testing::TestWithParam<TriggerCase> {};

// The amount needed depends on material and index together. Wooden takes 10 at index 1 and 3,
// while Silver and Gold take only 500 at index 1 against 1000 and 2500 at the later indexes
// tested.
TEST_P(CurrentChestTriggerTest, fullAt) {
    ChestTestWorld world;
    world.StoreString("Chest.CurrentChest_1.Material", GetParam().material);
    world.StoreInt("Chest.CurrentChest_1.Index", GetParam().index);
    EXPECT_EQ(CurrentChest::FindOrInitialze().progressTrigger(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Materials, CurrentChestTriggerTest,
                         ::testing::Values(TriggerCase{"Wooden", 3, 10}, TriggerCase{"Wooden", 1, 10},
                                           TriggerCase{"Silver", 1, 500}, TriggerCase{"Gold", 1, 500},
                                           TriggerCase{"Silver", 2, 1000}, TriggerCase{"Gold", 7, 2500},
                                           TriggerCase{"Magical", 9, 5000}));

struct ProgressCase {
    const char* name;
    int movesBoosterLevel;
    int startProgress;
    int levelNumber;
    int solvedTiles;
    // Counts the finish being reported, so 1 means the first finish and anything above it a
    // replay.
    int playedCount;
    int expectedProgress;
    bool expectedFull;
};

void PrintTo(const ProgressCase& c, std::ostream* out) { *out << c.name; }

class CurrentChestProgressTest : public ::testing::TestWithParam<ProgressCase> {};

// A silver chest at index 2 (full at 1000), unless the case starts at index 1 (full at 500).
TEST_P(CurrentChestProgressTest, fillsFromAFinishedLevel) {
    const auto& c = GetParam();
    ChestTestWorld world;
    world.StoreInt("Booster.Moves.LevelNumber", c.movesBoosterLevel);
    // Keeps the card count in line with the booster level: the test booster needs 0 cards for
    // level 1 and 5 for level 2.
    world.StoreInt("Booster.Moves.Cards", c.movesBoosterLevel == 1 ? 0 : 5);
    world.StoreString("Chest.CurrentChest_1.Material", "Silver");
    // The start value 480 doubles as the switch to index 1. A new case starting at 480 therefore
    // gets a chest that is full at 500, and any other start gets 1000.
    world.StoreInt("Chest.CurrentChest_1.Index", c.startProgress == 480 ? 1 : 2);
    world.StoreInt("Chest.CurrentChest_1.Progress", c.startProgress);
    auto& chest = CurrentChest::FindOrInitialze();
    EXPECT_EQ(chest.IncreaseProgress(c.levelNumber, c.solvedTiles, c.playedCount), c.expectedFull);
    EXPECT_EQ(chest.progress(), c.expectedProgress);
    // The caller saves.
    EXPECT_EQ(world.StoredInt("Chest.CurrentChest_1.Progress"), c.startProgress);
}

// Level 11 with the Moves booster still at level 1 jumps straight to 1000; once upgraded it adds
// its tiles, 100 + 40 = 140. Level 7 counts on its first finish only, level 12 also on its fifth:
// 100 + 64 = 164. 480 + 35 would be 515 and is cut to 500, and 960 + 40 reaches 1000 exactly,
// which already counts as full.
INSTANTIATE_TEST_SUITE_P(
    Levels, CurrentChestProgressTest,
    ::testing::Values(
        ProgressCase{"Level11FillsAtOnceBeforeTheFirstMovesUpgrade", 1, 100, 11, 40, 1, 1000, true},
        ProgressCase{"Level11CountsTilesAfterTheUpgrade", 2, 100, 11, 40, 3, 140, false},
        ProgressCase{"ReplayOfAnEarlyLevelAddsNothing", 2, 100, 7, 40, 2, 100, false},
        ProgressCase{"FirstFinishOfAnEarlyLevelCounts", 2, 100, 7, 40, 1, 140, false},
        ProgressCase{"LaterLevelsAlwaysCount", 1, 100, 12, 64, 5, 164, false},
        ProgressCase{"FullIsCappedAtTheTrigger", 2, 480, 15, 35, 1, 500, true},
        ProgressCase{"ExactlyFull", 2, 960, 15, 40, 1, 1000, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CurrentChestTest, aFinishedMapLevelFillsByItsSolvedTilesOnItsFirstFinishOnly) {
    ChestTestWorld world;
    world.StoreString("Chest.CurrentChest_1.Material", "Silver");
    world.StoreInt("Chest.CurrentChest_1.Index", 2);
    auto level = Game::Model::Levels::Testing::MakeLevel({{"F"}, {"_"}}, "", "[]", "Map", 7);
    level->solvedTilesCount = 30;
    auto& chest = CurrentChest::FindOrInitialze();
    // The play count is set by hand before each call, since the chest reads it from the level's
    // progress to tell a first finish from a replay.
    level->levelProgress()->playedCount = 1;
    EXPECT_FALSE(chest.IncreaseProgressForLevel(*level));
    EXPECT_EQ(chest.progress(), 30);
    level->levelProgress()->playedCount = 2;
    EXPECT_FALSE(chest.IncreaseProgressForLevel(*level));
    EXPECT_EQ(chest.progress(), 30);
}

TEST(CurrentChestTest, nextChestMovesOnAndSaves) {
    ChestTestWorld world;
    auto& chest = CurrentChest::FindOrInitialze();
    // Gives the chest some progress first, so that the zero after NextChest shows a real reset.
    chest.IncreaseProgress(12, 30, 1);
    chest.NextChest();
    EXPECT_EQ(chest.index(), 1);
    EXPECT_EQ(chest.progress(), 0);
    EXPECT_EQ(chest.material(), ChestMaterial::Silver);
    // Drops the models, so chest must not be used from here on. What the reloaded chest shows can
    // only have come from the store.
    ChestTestWorld::Restart();
    auto& reloaded = CurrentChest::FindOrInitialze();
    EXPECT_EQ(reloaded.index(), 1);
    EXPECT_EQ(reloaded.material(), ChestMaterial::Silver);
    EXPECT_EQ(world.StoredString("Chest.CurrentChest_1.Material"), "Silver");
}

TEST(CurrentChestTest, maxIndexIsOnePastTheOrder) {
    ChestTestWorld world;
    // The test world's order has twelve lines, so the result is 12 + 1.
    EXPECT_EQ(CurrentChest::maxIndex(), 13);
}

// The stored index 5 is dropped together with the unreadable material, so the chest starts over at
// index 0 instead of combining old and new values.
TEST(CurrentChestTest, unknownStoredMaterialStartsAFreshChest) {
    TestSupport::ExpectedErrorLog expectedErrors;
    ChestTestWorld world;
    world.StoreString("Chest.CurrentChest_1.Material", "Platinum");
    world.StoreInt("Chest.CurrentChest_1.Index", 5);
    auto& chest = CurrentChest::FindOrInitialze();
    EXPECT_EQ(chest.index(), 0);
    EXPECT_EQ(chest.material(), ChestMaterial::Wooden);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::Model::Chests
