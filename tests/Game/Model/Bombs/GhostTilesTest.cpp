#include <gtest/gtest.h>

#include <functional>

#include "Engine/Services/Services.h"
#include "Game/Model/Bombs/BombTestSupport.h"
#include "Game/Model/Levels/Layer.h"
#include "Game/Model/Levels/LevelFloorTilesSpawner.h"
#include "Game/Model/Levels/LevelPairSpawner.h"
#include "Game/Model/Tiles/GhostTile.h"
#include "Game/Model/Tiles/RainBombTile.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {
namespace {

using Levels::Testing::MakeLevel;
using Levels::Testing::TileAt;
using Testing::Cells;
using Testing::CellsOf;
using Testing::MakeBomb;

TEST(GhostTilesTest, fillMissingPlacesNearestFirstInTheLineAndInsideTheBoard) {
    // Two tiles in row 0: a horizontal bomb on (0, 0) misses three of its five.
    auto level = MakeLevel({{"F F"}, {"s s"}});
    auto* bomb = MakeBomb(*level, "Horizontal");
    auto target = bomb->GetTarget(0, 0, 0, 0);
    ASSERT_EQ(target.missingAffectedTilesCount(), 3);
    bomb->CreateGhostTiles(target);
    // Free places in row 0 within the scan: (-2, 0) and (4, 0); (-4, 0) lies outside the
    // board and the others overlap a tile or another ghost.
    EXPECT_EQ(CellsOf(target.ghostTiles), (Cells{{-2, 0}, {4, 0}}));
    for (const auto* ghost : target.ghostTiles) {
        EXPECT_NE(dynamic_cast<const GhostTile*>(ghost), nullptr);
        EXPECT_EQ(ghost->layer()->index, 1);
        EXPECT_TRUE(ghost->name.starts_with("GHOST_")) << ghost->name;
        EXPECT_FALSE(level->allTiles().Contains(const_cast<Tile*>(ghost))) << "ghosts never join the level's tiles";
    }
    EXPECT_NE(target.ghostTiles[0]->name, target.ghostTiles[1]->name);

    bomb->RemoveGhostTiles(target);
    EXPECT_TRUE(target.ghostTiles.empty());
    EXPECT_EQ(level->GetLayer(1)->GetTileAtPosition(4, 0), nullptr);
}

TEST(GhostTilesTest, aBombWithoutAShapeMakesNoGhosts) {
    auto level = MakeLevel({{"F F"}, {"s"}});
    auto* bomb = MakeBomb(*level, "Breaker");
    auto target = bomb->GetTarget(0, 0, 0, 0);
    ASSERT_GT(target.missingAffectedTilesCount(), 0);
    bomb->CreateGhostTiles(target);
    EXPECT_TRUE(target.ghostTiles.empty());
}

TEST(GhostTilesTest, aLiveGhostNeverMakesAFallThrow) {
    // A tile on layer 2 rests half on (0, 0) and half over the empty place where a ghost
    // stands; when (0, 0) goes, the fall must wait for the ghost instead of throwing.
    auto level = MakeLevel({{"F F"}, {"s"}, {"10s"}});
    auto* bomb = MakeBomb(*level, "Magnet");
    auto* ghost = bomb->AddGhostTileAt(2, 0);
    ASSERT_NE(ghost, nullptr);
    auto* resting = TileAt(*level, 2, 1, 0);
    ASSERT_NE(resting, nullptr);

    TileAt(*level, 1, 0, 0)->SetRemoved(true);
    EXPECT_NO_THROW(level->FallDown());
    EXPECT_EQ(resting->layer()->index, 2) << "the board stays as it is while the ghost is shown";

    BombTarget target;
    target.ghostTiles = {ghost};
    bomb->RemoveGhostTiles(target);
    EXPECT_NO_THROW(level->FallDown());
    EXPECT_EQ(resting->layer()->index, 1);
}

struct Insertion {
    const char* name;
    std::function<void(Levels::Level&)> insert;
};

TEST(GhostTilesTest, liveGhostsNeverMakeAnInsertionThrowAndKeepTheirCells) {
    const Insertion insertions[] = {
        // New tiles slipped in beneath a top tile and beneath a tile beside a ghost.
        {"pairSpawner",
         [](Levels::Level& level) { Levels::LevelPairSpawner(level).SpawnPairBeneath(*TileAt(level, 2, 3, 0), *TileAt(level, 1, 4, 2)); }},
        {"floorSpawner", [](Levels::Level& level) { Levels::LevelFloorTilesSpawner(level).SpawnOrReuseOne(); }},
        // Rain around a tile next to the ghosts: its tiles land and fall.
        {"rain", [](Levels::Level& level) { static_cast<RainBombTile*>(MakeBomb(level, "Rain"))->GenerateTiles(4, 2, 8, false); }},
    };
    for (const auto& insertion : insertions) {
        Engine::Services::SharedRandom().Seed(3);
        // Two rows of three with a gap on the right, and two tiles lying across them on top.
        auto level = MakeLevel({{"F F F F", "F F F F"}, {"s s s _", "s s s _"}, {"10s 10s"}}, "\"totalMovesCount\": 0, \"iconsCount\": 2");
        level->Initialize();
        auto* bomb = MakeBomb(*level, "Magnet");
        std::vector<Tile*> ghosts{bomb->AddGhostTileAt(6, 0), bomb->AddGhostTileAt(6, 2)};
        ASSERT_NE(ghosts[0], nullptr);
        ASSERT_NE(ghosts[1], nullptr);

        EXPECT_NO_THROW(insertion.insert(*level)) << insertion.name;
        for (auto* ghost : ghosts) {
            EXPECT_EQ(ghost->layer(), level->GetLayer(1)) << insertion.name;
            for (int dx = 0; dx < 2; ++dx)
                for (int dy = 0; dy < 2; ++dy)
                    EXPECT_EQ(level->GetLayer(1)->GetCell(ghost->x() + dx, ghost->y() + dy), ghost) << insertion.name << " took a ghost's cell";
        }

        BombTarget target;
        target.ghostTiles = ghosts;
        bomb->RemoveGhostTiles(target);
        EXPECT_NO_THROW(level->FallDown()) << insertion.name;
        for (const auto* ghost : ghosts) EXPECT_EQ(ghost->layer(), nullptr) << "a removed ghost leaves the board";
    }
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Model::Tiles
