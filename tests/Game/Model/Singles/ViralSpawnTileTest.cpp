/*
 * Drives viral spawner tiles through moves and checks what they infect, what they spawn and when
 * they hold back. ViralBoard sets up a level with one free and one covered spawner and records
 * spawn events. A test then matches a pair, solves a spawner or sets off a bomb, and reads the
 * outcome from the tiles and the record. A free, unpaused spawner with its counter at 0 spreads
 * when a pair is matched. Tests set the counter and the pause by hand to reach the state they
 * need.
 */
#include <gtest/gtest.h>

#include <set>

#include "Engine/Services/Services.h"
#include "Game/Model/AddOns/ViralAddOn.h"
#include "Game/Model/Bombs/BombTestSupport.h"
#include "Game/Model/Levels/LevelPlayer.h"
#include "Game/Model/Tiles/BombExplosion.h"
#include "Game/Model/Singles/SinglesFixtures.h"
#include "Game/Model/Tiles/StandardTile.h"
#include "Game/Model/Tiles/ViralSpawnTile.h"

namespace Tavorin::Tessaro::Game::Model::Singles {
namespace {

using Testing::At;
using Testing::LoadFixture;
using Testing::Tap;
using Tiles::Tile;
using Tiles::ViralSpawnTile;

// A tile without an add-on counts as not infected, because a dynamic_cast of a null pointer gives
// null. The tile itself must not be null.
bool Infected(const Tile* tile) { return dynamic_cast<const AddOns::ViralAddOn*>(tile->addOn()) != nullptr; }

// One spawn event as the callback received it. The list of lifted tiles is a copy, but the tiles
// belong to the level, so the pointers are good only while the board lives.
struct Spawn {
    ViralSpawnTile* spawner;
    Tile* spawned;
    std::vector<Tile*> lifted;
};

// Member order matters: level is built first, since both spawners are looked up in it, and
// subscription last, so that spawns exists before a callback can fill it. The callback captures
// this, so a board must not be copied or moved. A fixture used here needs its spawners at (2, 2)
// and (10, 0) of layer 1.
struct ViralBoard {
    std::unique_ptr<Levels::Level> level;
    ViralSpawnTile* freeSpawner;
    ViralSpawnTile* coveredSpawner;
    std::vector<Spawn> spawns;
    Engine::Subscription subscription;

    explicit ViralBoard(const std::string& fixture)
        : level(LoadFixture(fixture)),
          freeSpawner(At<ViralSpawnTile>(*level, 1, 2, 2)),
          coveredSpawner(At<ViralSpawnTile>(*level, 1, 10, 0)),
          subscription(ViralSpawnTile::OnTileSpawned().Subscribe(
              [this](ViralSpawnTile& spawner, Tile* spawned, const std::vector<Tile*>& lifted) {
                  spawns.push_back({&spawner, spawned, lifted});
              })) {
        // Dealt, so the new pairs have the deal's icons to take.
        level->Initialize();
        level->PerformMove(Levels::MoveReason::NoMove);
    }
    // Both cells must hold tiles that match each other, as Tap does not check for null.
    void MatchPair() { Tap(At(*level, 1, 10, 4), At(*level, 1, 10, 6)); }
};

// The free spawner is at (2, 2), so s1 at (2, 0) and s2 at (2, 4) are 2 away, while s3 at (2, 6)
// is 4 away and left out. s5 lies over the covered spawner.
TEST(ViralSpawnTileTest, spreadsToTheTwoNearestPlainTilesAndSpawnsAPairBeneathThem) {
    ViralBoard board("viral-near-ties");
    auto* s1 = At(*board.level, 1, 2, 0);
    auto* s2 = At(*board.level, 1, 2, 4);
    auto* s3 = At(*board.level, 1, 2, 6);
    auto* s5 = At(*board.level, 2, 10, 0);
    ASSERT_TRUE(board.freeSpawner && board.coveredSpawner && s1 && s2 && s3 && s5);
    board.MatchPair();
    EXPECT_TRUE(Infected(s1));
    EXPECT_TRUE(Infected(s2));
    EXPECT_FALSE(Infected(s3));
    EXPECT_FALSE(Infected(s5));
    ASSERT_EQ(board.spawns.size(), 2u);
    // Each chosen tile rose one layer and a new tile of one shared icon took its old place;
    // s1 and s2 lie equally near, so either may come first.
    int icon = -1;
    // A set, so that two events for the same tile would give a size of 1 and fail the check after
    // the loop.
    std::set<Tile*> liftedTiles;
    for (const auto& spawn : board.spawns) {
        EXPECT_EQ(spawn.spawner, board.freeSpawner);
        ASSERT_EQ(spawn.lifted.size(), 1u);
        auto* tile = spawn.lifted.front();
        ASSERT_TRUE(tile == s1 || tile == s2);
        liftedTiles.insert(tile);
        EXPECT_EQ(tile->layer()->index, 2);
        auto* spawned = dynamic_cast<Tiles::StandardTile*>(spawn.spawned);
        ASSERT_NE(spawned, nullptr);
        // The lifted tile keeps its x and y, so its own position finds the new tile one layer
        // below.
        EXPECT_EQ(At(*board.level, 1, tile->x(), tile->y()), spawned);
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(spawned->name.rfind("LPS_", 0), 0u);
        if (icon < 0) icon = spawned->iconNumber;
        EXPECT_EQ(spawned->iconNumber, icon);
    }
    EXPECT_EQ(liftedTiles.size(), 2u);
    EXPECT_EQ(board.spawns[0].spawned->partnerId, board.spawns[1].spawned->partnerId);
    EXPECT_TRUE(board.coveredSpawner->spawnPaused) << "a covered spawner never spreads";
}

// The tile at (2, 0) is 2 away from the spawner and infected under every seed. Those at (6, 2) and
// (2, 6) are both 4 away and compete for the one place left.
TEST(ViralSpawnTileTest, aTieAtTheSecondDistanceIsBrokenAtRandom) {
    std::set<std::string> secondChoices;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        Engine::Services::SharedRandom().Seed(seed);
        ViralBoard board("viral-far-ties");
        auto* nearest = At(*board.level, 1, 2, 0);
        auto* right = At(*board.level, 1, 6, 2);
        auto* below = At(*board.level, 1, 2, 6);
        board.MatchPair();
        EXPECT_TRUE(Infected(nearest));
        ASSERT_NE(Infected(right), Infected(below)) << "exactly one of the two at distance 4, seed " << seed;
        secondChoices.insert(Infected(right) ? "right" : "below");
    }
    EXPECT_EQ(secondChoices.size(), 2u) << "both tied tiles are chosen over the seeds";
}

TEST(ViralSpawnTileTest, solvedInfectedTilesRaiseOnlyFreeUnpausedCountersUpToThree) {
    struct Case {
        int counter;
        int expected;
    };
    // One solved infected tile brings a counter of 0 or 1 to 2, while a counter of 3 stays at the
    // ceiling.
    for (const auto& c : {Case{0, 2}, Case{1, 2}, Case{3, 3}}) {
        ViralBoard board("viral-near-ties");
        board.freeSpawner->counter = c.counter;
        ViralSpawnTile::SolvedViralInfected(*board.level, 1);
        EXPECT_EQ(board.freeSpawner->counter, c.expected) << c.counter;
        EXPECT_EQ(board.coveredSpawner->counter, 0) << "covered spawners are left alone";
    }
}

TEST(ViralSpawnTileTest, aCoveredSpawnerLosesItsCounterAndANewlyFreeOneFirstOnlyUnpauses) {
    ViralBoard board("viral-near-ties");
    board.coveredSpawner->counter = 2;
    // This pause must outlast the NoMove move below. Had that move ended it, the matched pair
    // would have spread instead of only lifting the pause.
    board.freeSpawner->spawnPaused = true;
    board.level->PerformMove(Levels::MoveReason::NoMove);
    EXPECT_EQ(board.coveredSpawner->counter, 0);
    EXPECT_TRUE(board.coveredSpawner->spawnPaused);
    board.MatchPair();
    EXPECT_FALSE(board.freeSpawner->spawnPaused);
    EXPECT_TRUE(board.spawns.empty()) << "the first matched pair only unpauses";
}

// The argument of Solve is the tapped tile. If the solved spawner was tapped itself, the other one
// goes to counter 3 and pauses; if the other was tapped, that one stays at 0 and unpaused. The
// infection on s3 goes either way.
TEST(ViralSpawnTileTest, solvingASpawnerCuresTheBoardAndOnlyTheTappedOneRaisesAndPauses) {
    for (bool tappedItself : {true, false}) {
        ViralBoard board("viral-near-ties");
        auto* s3 = At(*board.level, 1, 2, 6);
        ViralSpawnTile::AddViralAddOn(*s3);
        // Uncover the second spawner so that it is free and unpaused.
        At(*board.level, 2, 10, 0)->SetRemoved(true);
        board.level->Validate(false);
        // Set after Validate, so that a pause found below comes from Solve.
        board.coveredSpawner->spawnPaused = false;
        board.freeSpawner->Solve(tappedItself ? board.freeSpawner : board.coveredSpawner);
        EXPECT_FALSE(Infected(s3)) << tappedItself;
        EXPECT_EQ(board.coveredSpawner->counter, tappedItself ? 3 : 0) << tappedItself;
        EXPECT_EQ(board.coveredSpawner->spawnPaused, tappedItself) << tappedItself;
    }
}

// The matched pair is the one that makes two spawns in the first test. Here its tile at (10, 4) is
// infected, and that alone holds the spread back.
TEST(ViralSpawnTileTest, anInfectedTileMatchedHoldsTheSpawnersBackButOneHitByABombDoesNot) {
    for (const bool bombed : {false, true}) {
        ViralBoard board("viral-near-ties");
        auto* infected = At(*board.level, 1, 10, 4);
        ViralSpawnTile::AddViralAddOn(*infected);
        // Made after the board, so messages from its set-up stay out. With the matched pair the
        // pause begins and ends within one move, so spawnPaused reads false afterwards and the log
        // has to show it.
        Levels::Testing::CapturedLog log;
        if (bombed) {
            auto* hammer = Tiles::Testing::MakeBomb(*board.level, "Hammer");
            auto target = hammer->GetTarget(10, 4, 10, 4);
            // The hammer must hit this tile alone, so that no other tile can influence the
            // spawner.
            ASSERT_EQ(target.affectedTiles, std::vector<Tile*>{infected});
            Tiles::BombExplosion explosion(target);
            Levels::LevelPlayer(*board.level).Explode(explosion);
            EXPECT_TRUE(infected->removed() || infected->solved());
            EXPECT_FALSE(board.freeSpawner->spawnPaused) << "a bomb hit holds nothing back";
            EXPECT_FALSE(log.Contains(board.freeSpawner->ToString() + " pausing spawn"));
        } else {
            // The free spawner with its counter at 0 would spread on this pair.
            board.MatchPair();
            EXPECT_TRUE(log.Contains(board.freeSpawner->ToString() + " pausing spawn"));
            EXPECT_TRUE(board.spawns.empty()) << "the matched pair only ends the pause";
            EXPECT_FALSE(board.freeSpawner->spawnPaused);
            EXPECT_EQ(board.freeSpawner->counter, 0);
        }
    }
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Model::Singles
