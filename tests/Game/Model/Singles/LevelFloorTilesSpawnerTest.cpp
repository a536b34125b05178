#include <gtest/gtest.h>

#include "Engine/Services/Services.h"
#include "Game/Model/Levels/BoardTestSupport.h"
#include "Game/Model/Levels/LevelFloorTilesSpawner.h"
#include "Game/Model/Singles/SinglesFixtures.h"
#include "Game/Model/Tiles/FloorTile.h"

namespace Tavorin::Tessaro::Game::Model::Singles {
namespace {

using Levels::LevelFloorTilesSpawner;
using Testing::At;
using Testing::LoadFixture;
using Tiles::FloorTile;

TEST(LevelFloorTilesSpawnerTest, withNothingFreeAndNothingReusableNoFloorTileAppears) {
    auto level = LoadFixture("floor-full");
    level->Initialize();
    EXPECT_EQ(LevelFloorTilesSpawner(*level).SpawnOrReuseOne(), nullptr);
}

TEST(LevelFloorTilesSpawnerTest, aCollectedUncoveredFloorTileIsBlockedAgainWhenItIsTheOnlyPlace) {
    auto level = LoadFixture("floor-full");
    level->Initialize();
    auto* collected = At<FloorTile>(*level, 0, 6, 6);
    ASSERT_NE(collected, nullptr);
    collected->blocked = false;
    EXPECT_EQ(LevelFloorTilesSpawner(*level).SpawnOrReuseOne(), collected);
    EXPECT_TRUE(collected->blocked);
}

TEST(LevelFloorTilesSpawnerTest, aNewFloorTileFillsTheOnlyWholeGapNeverAHalfOffsetPlace) {
    auto level = LoadFixture("floor-gap");
    level->Initialize();
    const auto before = level->allTiles().size();
    auto* spawned = LevelFloorTilesSpawner(*level).SpawnOrReuseOne();
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->x(), 6);
    EXPECT_EQ(spawned->y(), 6);
    EXPECT_TRUE(spawned->dynamic);
    EXPECT_TRUE(spawned->blocked);
    EXPECT_EQ(spawned->layer()->index, 0);
    EXPECT_EQ(spawned->name.rfind("Tile_DF_", 0), 0u);
    EXPECT_EQ(level->allTiles().size(), before + 1);
}

TEST(LevelFloorTilesSpawnerTest, respawnMovesEveryBlockedFloorTileAndRemovesTheDynamicOnes) {
    auto level = LoadFixture("floor-gap");
    level->Initialize();
    LevelFloorTilesSpawner spawner(*level);
    auto* dynamicTile = spawner.SpawnOrReuseOne();  // fills the gap
    ASSERT_NE(dynamicTile, nullptr);
    auto* plain = At<FloorTile>(*level, 0, 0, 6);
    for (auto* floor : level->allFloorTiles())
        if (floor != dynamicTile && floor != plain) floor->blocked = false;
    std::vector<FloorTile*> oldTiles, newTiles;
    spawner.RespawnAll(oldTiles, newTiles);
    ASSERT_EQ(oldTiles.size(), 2u);
    EXPECT_TRUE(dynamicTile->removed());
    EXPECT_FALSE(plain->blocked);
    EXPECT_TRUE(plain->solved());
    ASSERT_EQ(newTiles.size(), 2u);
    for (auto* floor : newTiles) {
        ASSERT_NE(floor, nullptr);
        EXPECT_TRUE(floor->blocked);
    }
}

TEST(LevelFloorTilesSpawnerTest, stuckFloorTilesMoveOnlyWithinTheBoardsSpanNeverBesideIt) {
    // A board of 3 x 3 floor tiles, smaller than the grid of places: the hole in its middle is
    // the only free place on the floor, however the draw falls. A place right of or below the
    // board would put the tile off the board the screen shows.
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        auto level = Levels::Testing::MakeLevel({{"F F F", "F _ F", "F F F"}, {"s1 _ s1"}});
        level->Initialize();
        auto* stuck = At<FloorTile>(*level, 0, 0, 0);
        ASSERT_NE(stuck, nullptr);
        for (auto* floor : level->allFloorTiles()) floor->blocked = floor == stuck;
        Engine::Services::SharedRandom().Seed(seed);
        std::vector<FloorTile*> oldTiles, newTiles;
        LevelFloorTilesSpawner(*level).RespawnAll(oldTiles, newTiles);
        ASSERT_EQ(newTiles.size(), 1u);
        ASSERT_NE(newTiles.front(), nullptr);
        // The hole, or a collected floor tile of the board blocked again.
        EXPECT_GE(newTiles.front()->x(), 0);
        EXPECT_LE(newTiles.front()->x(), 4);
        EXPECT_GE(newTiles.front()->y(), 0);
        EXPECT_LE(newTiles.front()->y(), 4);
    }
}

TEST(LevelFloorTilesSpawnerTest, aRespawnLeavesTheFreeRuleFreshForTheViewsThatAskNext) {
    // The board is full, so the stuck tile's place goes to a collected one: no new tile is
    // added, so nothing on the way validates the floor after the stuck tile counts as solved.
    auto level = LoadFixture("floor-full");
    level->Initialize();
    auto* stuck = At<FloorTile>(*level, 0, 6, 6);
    ASSERT_NE(stuck, nullptr);
    for (auto* floor : level->allFloorTiles()) floor->blocked = floor == stuck;
    std::vector<FloorTile*> oldTiles, newTiles;
    LevelFloorTilesSpawner(*level).RespawnAll(oldTiles, newTiles);
    ASSERT_EQ(oldTiles, std::vector<FloorTile*>{stuck});
    ASSERT_EQ(newTiles.size(), 1u);
    ASSERT_NE(newTiles.front(), nullptr);
    EXPECT_TRUE(newTiles.front()->blocked);
    EXPECT_NO_THROW(stuck->isFullyCovered());
    EXPECT_NO_THROW(stuck->isAccessible());
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Model::Singles
