/*
 * Exercises two ways of putting new tiles on a board that is already laid out. LevelPairSpawner
 * slides two matching tiles beneath two given ones and lifts what lies above, taking its icon from
 * the level's deal, so those levels go through Initialize first. BoosterTilesSpawner returns
 * replacers for a pair instead, and the tests then call Replace on each and report TilesSolved.
 * Its count of pairs lives in the spawner object, so the cap holds only while the same object is
 * asked again. Two tests walk through several seeds of the shared random source, because what they
 * check depends on chance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>

#include "Engine/Services/Services.h"
#include "Game/Model/AddOns/EnclosedAddOn.h"
#include "Game/Model/Boosters/Booster.h"
#include "Game/Model/Levels/BoardTestSupport.h"
#include "Game/Model/Levels/BoosterTilesSpawner.h"
#include "Game/Model/Levels/LevelInitializer.h"
#include "Game/Model/Levels/LevelPairSpawner.h"
#include "Game/Model/Singles/SinglesFixtures.h"
#include "Game/Model/Tiles/BoosterTile.h"
#include "Game/Model/Tiles/StandardTile.h"
#include "TestSupport/ExpectedErrorLog.h"

namespace Tavorin::Tessaro::Game::Model::Singles {
namespace {

using Levels::LevelPairSpawner;
using Testing::At;
using Testing::LoadFixture;
using Tiles::Tile;

// Each result goes with the target in the same position: results[0] belongs to lone, results[1] to
// other. The new tiles take the old layer and cell of their targets. They share icon and
// partnerId, which makes them a pair, but need different names.
TEST(LevelPairSpawnerTest, aLoneTileInLayerOneIsLiftedAndTheNewTileTakesItsPlace) {
    auto level = LoadFixture("pair-stack");
    level->Initialize();
    auto* lone = At(*level, 1, 0, 2);
    auto* other = At(*level, 1, 6, 0);
    const auto results = LevelPairSpawner(*level).SpawnPairBeneath(*lone, *other);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].liftedTiles, std::vector<Tile*>{lone});
    EXPECT_EQ(lone->layer()->index, 2);
    EXPECT_EQ(At(*level, 1, 0, 2), results[0].spawnedTile);
    EXPECT_EQ(At(*level, 1, 6, 0), results[1].spawnedTile);
    auto* a = dynamic_cast<Tiles::StandardTile*>(results[0].spawnedTile);
    auto* b = dynamic_cast<Tiles::StandardTile*>(results[1].spawnedTile);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->iconNumber, b->iconNumber);
    EXPECT_EQ(a->partnerId, b->partnerId);
    EXPECT_NE(a->name, b->name);
    EXPECT_TRUE(level->allTiles().Contains(a));
}

// The new tile may land at layer 1, 2 or 3, so one seed proves little. The loop collects the
// layers over 16 seeds, and the last check wants all three.
TEST(LevelPairSpawnerTest, aStackOfThreeTakesTheNewTileAtARandomLayerAndLiftsEverythingAboveIt) {
    std::set<int> layersSeen;
    for (std::uint64_t seed = 1; seed <= 16; ++seed) {
        Engine::Services::SharedRandom().Seed(seed);
        auto level = LoadFixture("pair-stack");
        level->Initialize();
        Tile* stack[] = {At(*level, 3, 0, 0), At(*level, 2, 0, 0), At(*level, 1, 0, 0)};  // top first
        ASSERT_TRUE(stack[0] && stack[1] && stack[2]);
        // Read before the spawn. The top tile starts at layer 3 and rises to 4 whichever layer is
        // chosen, so the count grows by one under every seed.
        const int layersBefore = level->layerCount();
        const auto results = LevelPairSpawner(*level).SpawnPairBeneath(*stack[0], *At(*level, 1, 6, 0));
        const auto& first = results[0];
        const int newLayer = first.spawnedTile->layer()->index;
        layersSeen.insert(newLayer);
        EXPECT_EQ(level->layerCount(), layersBefore + 1) << "the top tile needs a layer above it";
        // Tiles at and above the new tile's layer rose by one; those below stayed.
        for (int i = 0; i < 3; ++i) {
            // The stack is ordered top first, so index 0 started at layer 3 and index 2 at layer
            // 1. With newLayer 2, the tiles from layers 3 and 2 end at 4 and 3, and the one at
            // layer 1 stays.
            const int before = 3 - i;
            const bool lifted = before >= newLayer;
            EXPECT_EQ(stack[i]->layer()->index, lifted ? before + 1 : before) << "seed " << seed << " tile " << i;
        }
        // Layers newLayer to 3 hold 4 - newLayer tiles: three when the new tile lands at layer 1,
        // one when it lands at layer 3. The list of lifted tiles starts with the topmost.
        EXPECT_EQ(first.liftedTiles.size(), static_cast<std::size_t>(4 - newLayer));
        EXPECT_EQ(first.liftedTiles.front(), stack[0]);
    }
    EXPECT_EQ(layersSeen, (std::set<int>{1, 2, 3}));
}

TEST(LevelPairSpawnerTest, theNewPairTakesTheDealsLeastUsedIconAndTheDealerCountsBothTiles) {
    // The board shows icons 1 to 4, so a pick from the whole range would take 0; the deal holds
    // 25 icons drawn from the range.
    bool sawZeroOutsideTheDeal = false;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        Engine::Services::SharedRandom().Seed(seed);
        auto level = LoadFixture("pair-stack");
        level->Initialize();
        auto& dealer = level->levelInitializer();
        const auto& dealt = dealer.iconNumbers();
        // A copy, because the spawn raises the dealer's counts and the old ones are compared with
        // them below.
        const auto countsBefore = dealer.iconNumberCounts();
        int fewest = 1000;
        // The minimum runs over the dealt icons only. Counts are indexed by icon number, not by
        // position in the deal.
        for (int icon : dealt) fewest = std::min(fewest, countsBefore[static_cast<std::size_t>(icon)]);
        // Icon 0 tells a pick from the deal apart from a pick from the whole range only if some
        // seed leaves it undealt. The flag makes the test fail at the end if no seed did.
        sawZeroOutsideTheDeal |= std::find(dealt.begin(), dealt.end(), 0) == dealt.end();

        const auto results = LevelPairSpawner(*level).SpawnPairBeneath(*At(*level, 1, 0, 2), *At(*level, 1, 6, 0));
        ASSERT_EQ(results.size(), 2u) << seed;
        const int icon = static_cast<Tiles::StandardTile*>(results[0].spawnedTile)->iconNumber;
        ASSERT_NE(std::find(dealt.begin(), dealt.end(), icon), dealt.end()) << "icon " << icon << " was never dealt, seed " << seed;
        EXPECT_EQ(countsBefore[static_cast<std::size_t>(icon)], fewest) << seed;
        // For example, an icon that stood at 4 before must stand at 6 now, one more for each new
        // tile.
        EXPECT_EQ(dealer.iconNumberCounts()[static_cast<std::size_t>(icon)], fewest + 2) << "both new tiles count, seed " << seed;
    }
    EXPECT_TRUE(sawZeroOutsideTheDeal) << "no seed showed the range's lowest icon outside the deal";
}

// With no icon to give, the spawner must return an empty list and leave the board as it was. A
// lift without a new tile would leave a gap beneath lone, hence the check of its layer.
TEST(LevelPairSpawnerTest, aLevelThatDealsNoIconsGetsNoNewPair) {
    TestSupport::ExpectedErrorLog expectedErrors;
    auto level = LoadFixture("pair-stack");
    // Has to be set before Initialize, which makes the deal.
    level->iconsCount = 0;
    level->Initialize();
    auto* lone = At(*level, 1, 0, 2);
    const auto tilesBefore = level->remainingTiles().size();
    EXPECT_TRUE(LevelPairSpawner(*level).SpawnPairBeneath(*lone, *At(*level, 1, 6, 0)).empty());
    EXPECT_EQ(level->remainingTiles().size(), tilesBefore);
    EXPECT_EQ(lone->layer()->index, 1);
}

// Holds an undealt level and the Magnet booster. The booster is looked up by name and not freed
// here. Tests that spawn set its level number themselves, as that number caps the pairs.
class BoosterTilesSpawnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Played undealt: the fixture's own icons decide the pairs.
        level = LoadFixture("booster-pairs");
        booster = Boosters::Booster::FindByName(Boosters::BoosterName::Magnet);
        ASSERT_NE(booster, nullptr);
    }
    std::unique_ptr<Levels::Level> level;
    Boosters::Booster* booster = nullptr;
};

// Booster level 2 allows two pairs, so two rounds succeed and the third request gives nothing. One
// spawner serves all three requests because it carries the count.
TEST_F(BoosterTilesSpawnerTest, choosesAPairOfPlainStandardTilesPreferringAFreeOneAndCapsAtTheBoosterLevel) {
    booster->SetLevelNumber(2);
    level->boosterName = Boosters::BoosterName::Magnet;
    Levels::BoosterTilesSpawner spawner(*level);
    for (int round = 0; round < 2; ++round) {
        auto replacers = spawner.Spawn(booster);
        ASSERT_EQ(replacers.size(), 2u) << round;
        for (auto& replacer : replacers) {
            EXPECT_EQ(replacer.existingTile->addOn(), nullptr) << "tiles with add-ons are never chosen";
            EXPECT_TRUE(dynamic_cast<Tiles::StandardTile*>(replacer.existingTile));
            EXPECT_TRUE(dynamic_cast<Tiles::BoosterTile*>(replacer.newTile));
        }
        EXPECT_EQ(replacers[0].newTile->partnerId, replacers[1].newTile->partnerId);
        // Only the first round names exact tiles, since the board has changed by the second.
        if (round == 0) {
            // The free s1 at the row's start with its far twin: exactly one free beats two unfree.
            EXPECT_EQ(replacers[0].existingTile, At(*level, 1, 0, 0));
            EXPECT_EQ(replacers[1].existingTile, At(*level, 1, 8, 0));
        }
        // The replacements go in before the level handles the solved tiles, so the next Spawn
        // works on the changed board.
        for (auto& replacer : replacers) replacer.Replace(true);
        level->TilesSolved(Levels::MoveReason::NoMove);
    }
    EXPECT_TRUE(spawner.Spawn(booster).empty()) << "the booster level caps the pairs";
    // Counts pairs, not tiles: the two rounds replaced four tiles.
    EXPECT_EQ(spawner.spawnedCount, 2);
}

// Targets passed in bypass the spawner's own choice, so a tile with an add-on is accepted here
// although the spawner would not pick it itself.
TEST_F(BoosterTilesSpawnerTest, givenTargetsAreUsedAsTheyAreButAnEnclosureIsNotCarriedOntoTheBoosterTile) {
    booster->SetLevelNumber(1);
    level->boosterName = Boosters::BoosterName::Magnet;
    std::vector<Tile*> targets{At(*level, 1, 10, 0), At(*level, 1, 12, 0)};
    ASSERT_TRUE(dynamic_cast<AddOns::EnclosedAddOn*>(targets[0]->addOn()));
    auto replacers = Levels::BoosterTilesSpawner(*level).Spawn(booster, &targets);
    ASSERT_EQ(replacers.size(), 2u);
    EXPECT_EQ(replacers[0].existingTile, targets[0]);
    EXPECT_EQ(replacers[0].newTile->addOn(), nullptr);
    for (auto& replacer : replacers) replacer.Replace(true);
    // Reads the cell again after Replace, to show that the booster tile now stands where the
    // enclosed one was.
    EXPECT_EQ(At(*level, 1, 10, 0), replacers[0].newTile);
}

// A null booster is accepted and gives an empty list, not an error.
TEST_F(BoosterTilesSpawnerTest, noBoosterSpawnsNothing) {
    EXPECT_TRUE(Levels::BoosterTilesSpawner(*level).Spawn(nullptr).empty());
}

// The level keeps one booster spawner from its start, so the cap holds over the whole level:
// a level event's file names its booster level, a map level uses the player's.
TEST(LevelBoosterPairsTest, theLevelsSpawnerMakesAsManyPairsAsTheLevelAllows) {
    struct Case {
        const char* group;
        int fileBoosterLevel;
        int playerBoosterLevel;
        int pairs;
    };
    // The first case has player level 0 and still makes 2 pairs, the second has player level 3 but
    // makes 1, so the file's number rules an event. The Map case turns it round: file 3, player 1,
    // one pair.
    for (const auto& c : {Case{"LevelEvent_Test", 2, 0, 2}, Case{"LevelEvent_Test", 1, 3, 1}, Case{"Map", 3, 1, 1}}) {
        auto* booster = Boosters::Booster::FindByName(Boosters::BoosterName::Magnet);
        ASSERT_NE(booster, nullptr);
        booster->SetLevelNumber(c.playerBoosterLevel);
        auto level = Levels::Testing::MakeLevel(
            {{"F F F F F F F F", "F F F F F F F F"}, {"s s s s s s s s", "s s s s s s s s"}},
            "\"totalMovesCount\": 0, \"boosterName\": \"Magnet\", \"boosterLevel\": " + std::to_string(c.fileBoosterLevel), "[]",
            c.group, 5);
        EXPECT_THROW(level->boosterTilesSpawner(), std::logic_error) << "made by the level's start";
        level->Initialize();
        int pairs = 0;
        // Four requests exceed the highest cap of 2, and the sixteen tiles make more pairs than
        // that, so the loop ends because of the cap and not for lack of tiles.
        for (int request = 0; request < 4; ++request) {
            // Asks the level for its spawner every time, so the count has to survive between calls
            // in the level itself.
            auto replacers = level->boosterTilesSpawner().Spawn(level->booster());
            if (replacers.empty()) break;
            ASSERT_EQ(replacers.size(), 2u);
            for (auto& replacer : replacers) {
                auto* tile = dynamic_cast<Tiles::BoosterTile*>(replacer.newTile);
                ASSERT_NE(tile, nullptr);
                EXPECT_EQ(tile->boosterName(), Boosters::BoosterName::Magnet);
                replacer.Replace(true);
            }
            level->TilesSolved(Levels::MoveReason::NoMove);
            ++pairs;
        }
        EXPECT_EQ(pairs, c.pairs) << c.group << " " << c.fileBoosterLevel << "/" << c.playerBoosterLevel;
        EXPECT_EQ(level->boosterTilesSpawner().spawnedCount, c.pairs);
    }
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Model::Singles
