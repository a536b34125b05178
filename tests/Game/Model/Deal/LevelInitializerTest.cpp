/*
 * Checks what a level's first deal leaves on the board. The tests load a board from a fixture or
 * an inline layout, run Initialize once, then read the tiles and the level's LevelInitializer.
 * Where the result depends on the draws, the shared random generator is seeded before the level is
 * made. Settings that a test overrides on the level itself have to be set between loading and
 * Initialize, since Initialize does the dealing. Inline layouts list the layers from the floor up,
 * so the first entry is layer 0 and is often empty.
 */
#include <gtest/gtest.h>

#include <set>

#include "DealTestSupport.h"
#include "Game/Model/AddOns/FogAddOn.h"
#include "Game/Model/Tiles/FloorTile.h"
#include "Game/Model/Tiles/KeyTile.h"
#include "Game/Model/Tiles/MultiTile.h"
#include "Game/Model/Tiles/StandardTile.h"
#include "Game/Model/Tiles/ViralSpawnTile.h"

namespace Tavorin::Tessaro::Game::Model::Deal::Testing {
namespace {

using Levels::LevelInitializer;

// --- every deal can be cleared ---------------------------------------------------------

struct ShapeCase {
    const char* fixture;
    // Number of deals to try; the seeds run from 1 up to and including this value.
    int seeds;
};

// GoogleTest finds this overload through the argument's namespace and prints the fixture's name in
// place of the struct's raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* out) { *out << c.fixture; }

class DealClearableTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(DealClearableTest, replayingTheSimulatedOrderClearsTheBoard) {
    const std::string text = FixtureText(GetParam().fixture);
    for (int seed = 1; seed <= GetParam().seeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Seeding anew on each pass keeps the draws of the previous deal out of this one, so a
        // failing seed fails the same way when it is run alone.
        Engine::Services::SharedRandom().Seed(static_cast<std::uint64_t>(seed));
        auto level = MakeLevel(text);
        TurnIconShufflesOff(*level);
        level->Initialize();
        // The replay below only makes sense for a deal that left no tile over, hence ASSERT: it
        // ends the test at the first seed that breaks this.
        ASSERT_EQ(level->levelInitializer().uninitializedCount(), 0);
        ASSERT_TRUE(ReplaysToEmptyBoard(*level));
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, DealClearableTest,
                         ::testing::Values(ShapeCase{"nominal.json", 40}, ShapeCase{"pyramid.json", 10},
                                           ShapeCase{"towers.json", 40}, ShapeCase{"mixed.json", 40},
                                           ShapeCase{"largest.json", 3}),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in a test
                             // name, so the extension goes: "nominal.json" becomes "nominal".
                             std::string name = info.param.fixture;
                             return name.substr(0, name.find('.'));
                         });

TEST(LevelInitializerTest, theSameSeedGivesTheSameDealAndAnotherSeedAnother) {
    const std::string text = FixtureText("nominal.json");
    // Each call seeds the generator and builds a new level, so the two deals being compared share
    // nothing but the text.
    const auto dealWith = [&](std::uint64_t seed) {
        Engine::Services::SharedRandom().Seed(seed);
        auto level = MakeLevel(text);
        level->Initialize();
        return IconsByName(*level);
    };
    EXPECT_EQ(dealWith(7), dealWith(7));
    EXPECT_NE(dealWith(7), dealWith(8));
}

TEST(LevelInitializerTest, anOddSolveCountRunsAllTenTriesAndLeavesOneTileWithoutPartner) {
    Engine::Services::SharedRandom().Seed(3);
    auto level = MakeLevel(FixtureText("odd.json"));
    TurnIconShufflesOff(*level);
    level->Initialize();
    // An odd number of solves cannot be split into pairs, so at least one tile stays over. The
    // bound is not exact because a try may strand further tiles.
    EXPECT_GE(level->levelInitializer().uninitializedCount(), 1);
    // Every tile still has an icon: the leftovers were paired at random.
    for (const auto& [name, icon] : IconsByName(*level)) EXPECT_NE(icon, -1) << name;
}

TEST(LevelInitializerTest, twoStackedTilesNeverPairAndShareOneIcon) {
    Engine::Services::SharedRandom().Seed(1);
    // One tile on layer 1 and one right above it on layer 2: the lower one is not free until the
    // upper one is gone, so the two can never be matched.
    auto level = MakeLevel(LevelText({{}, {"s"}, {"s"}}));
    level->Initialize();
    EXPECT_EQ(level->levelInitializer().uninitializedCount(), 2);
    const auto icons = IconsByName(*level);
    ASSERT_EQ(icons.size(), 2u);
    // With the size asserted to be 2, the first and the last entry of the map are the two tiles.
    // On an empty map both iterators would be invalid.
    EXPECT_EQ(icons.begin()->second, icons.rbegin()->second);
}

// --- icons ------------------------------------------------------------------------------

TEST(LevelInitializerTest, iconsFixedByTheFileAreKept) {
    // Fixed icons on the top layer and on covered tiles; the icon shuffles stay on.
    const std::string text = LevelText({{},
                                        {"s s s s s s", "s s s s s s", "s s s s s s", "s s s s s s"},
                                        {"_", "s30 s s s s s31", "s31 s s s s s30"}},
                                       "\"bottomShuffleCount\": 4, \"iconsCount\": 10");
    // The icon shuffles draw at random, so one seed could leave the fixed icons in place by luck;
    // thirty make that unlikely.
    for (int seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Engine::Services::SharedRandom().Seed(static_cast<std::uint64_t>(seed));
        auto level = MakeLevel(text);
        level->Initialize();
        const auto icons = IconsByName(*level);
        // Positions count in half tiles: the second row is Y2, the third Y4, and the sixth cell of
        // a row X10.
        EXPECT_EQ(icons.at("Tile_L2_Y2_X0"), 30);
        EXPECT_EQ(icons.at("Tile_L2_Y2_X10"), 31);
        EXPECT_EQ(icons.at("Tile_L2_Y4_X0"), 31);
        EXPECT_EQ(icons.at("Tile_L2_Y4_X10"), 30);
    }
}

TEST(LevelInitializerTest, dealtIconsComeFromTheLevelsRangeInBalancedCounts) {
    Engine::Services::SharedRandom().Seed(5);
    // The range 10..20 offers eleven icons while iconsCount admits four, so the deal has to choose
    // a subset and then stay within it.
    auto level = MakeLevel(LevelText({{}, {"s s s s s s s s", "s s s s s s s s"}}, "\"iconsCount\": 4, \"minIconNumber\": 10, \"maxIconNumber\": 20"));
    level->Initialize();
    // Only icons found on the board get an entry, so the map's size is the number of different
    // icons dealt.
    std::map<int, int> counts;
    for (const auto& [name, icon] : IconsByName(*level)) ++counts[icon];
    EXPECT_EQ(counts.size(), 4u);  // 16 tiles over the four least-used icons: four of each
    for (const auto& [icon, count] : counts) {
        EXPECT_GE(icon, 10);
        EXPECT_LE(icon, 20);
        EXPECT_EQ(count, 4) << icon;
    }
}

TEST(LevelInitializerTest, getTileIconNumberHandsOutTheLeastUsedIconAndCountsIt) {
    Engine::Services::SharedRandom().Seed(2);
    auto level = MakeLevel(LevelText({{}, {"s s s s"}}, "\"iconsCount\": 3"));
    level->Initialize();
    auto& dealer = level->levelInitializer();
    // Four tiles: two icons hold two solves each, one icon none.
    const auto& icons = dealer.iconNumbers();
    // Three icons for two pairs: the spare icon is what makes the least-used choice below
    // unambiguous.
    ASSERT_EQ(icons.size(), 3u);
    int unused = -1;
    for (int icon : icons)
        if (dealer.iconNumberCounts()[static_cast<std::size_t>(icon)] == 0) unused = icon;
    // Stops the test before -1 could be cast to an index into the counts.
    ASSERT_NE(unused, -1);
    // Passing -1 leaves the choice to the dealer. The counts stand at 2, 2 and 0, so only the
    // unused icon can come back, and handing it out raises its count to 1.
    EXPECT_EQ(dealer.GetTileIconNumber(-1), unused);
    EXPECT_EQ(dealer.iconNumberCounts()[static_cast<std::size_t>(unused)], 1);
    // An icon that is asked for by number comes back unchanged and is counted as well, which takes
    // the count from 1 to 2.
    EXPECT_EQ(dealer.GetTileIconNumber(unused), unused);
    EXPECT_EQ(dealer.iconNumberCounts()[static_cast<std::size_t>(unused)], 2);
}

// The level file reader refuses such ranges already; a level built otherwise meets the
// dealer's own checks.
TEST(LevelInitializerTest, anIconRangeTooSmallForTheIconsCountIsRefused) {
    auto level = MakeLevel(LevelText({{}, {"s s"}}));
    // Set on the loaded level, past the reader. Even with both ends included, 3..6 holds four
    // icons, one fewer than the five asked for.
    level->iconsCount = 5;
    level->minIconNumber = 3;
    level->maxIconNumber = 6;
    EXPECT_THROW(
        {
            try {
                // EXPECT_THROW checks only the exception's type. The inner try compares the
                // message and then rethrows, so that the outer check still sees the exception.
                level->Initialize();
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "Icon range 3..6 doesn't contain at least 5 icons!");
                throw;
            }
        },
        std::runtime_error);
}

TEST(LevelInitializerTest, anIconRangeBeyondTheIconSetIsRefusedInsteadOfOverrunningTheCounts) {
    auto level = MakeLevel(LevelText({{}, {"s s"}}));
    // The range 40..44 holds more than the two icons wanted, so its size is no reason to refuse
    // it; the refusal has to come from its upper end.
    level->iconsCount = 2;
    level->minIconNumber = 40;
    level->maxIconNumber = 44;
    EXPECT_THROW(level->Initialize(), std::runtime_error);
}

TEST(LevelInitializerTest, noIconsToDealLeavesTilesWithoutIconsInsteadOfFailing) {
    auto level = MakeLevel(LevelText({{}, {"s s m"}}));
    // The layout has a multi tile next to the standard ones, so both kinds go through a deal that
    // has no icon to give.
    level->iconsCount = 0;
    EXPECT_NO_THROW(level->Initialize());
    EXPECT_TRUE(level->levelInitializer().iconNumbers().empty());
}

TEST(LevelInitializerTest, multiTilesGetDistinctIconsWhileTheSetAllows) {
    Engine::Services::SharedRandom().Seed(11);
    // With 25 icons for three multi tiles there is no need to repeat one.
    auto level = MakeLevel(LevelText({{}, {"m s s m s s m s s"}}, "\"iconsCount\": 25"));
    level->Initialize();
    std::set<int> multiIcons;
    // The set drops repeated icons, so a size of 3 means three multi tiles with three different
    // icons.
    for (auto* tile : level->remainingTiles())
        if (auto* multi = dynamic_cast<Tiles::MultiTile*>(tile)) multiIcons.insert(multi->iconNumber);
    EXPECT_EQ(multiIcons.size(), 3u);
}

// --- viral spawn pairs -------------------------------------------------------------------

struct SpawnCountCase {
    int standardTiles;
    int percent;
    // Counted in pairs, so the number of viral spawn tiles is twice this.
    int expectedPairs;
};

void PrintTo(const SpawnCountCase& c, std::ostream* out) { *out << c.percent << "% of " << c.standardTiles << " standard tiles"; }

class ViralSpawnCountTest : public ::testing::TestWithParam<SpawnCountCase> {};

TEST_P(ViralSpawnCountTest, pairsAreHalfTheShareRoundedHalfToEven) {
    const auto& param = GetParam();
    std::vector<std::string> rows;
    // Builds the layout in rows of at most ten tiles, calling the lambda on the spot for each row.
    // For 70 tiles, left runs 70, 60 and so on down to 10, which gives seven full rows.
    for (int left = param.standardTiles; left > 0; left -= 10) rows.push_back([&] {
        std::string row;
        for (int i = 0; i < std::min(left, 10); ++i) row += i ? " s" : "s";
        return row;
    }());
    auto level = MakeLevel(LevelText({{}, rows}, "\"viralSpawnTilesPercent\": " + std::to_string(param.percent)));
    level->Initialize();
    EXPECT_EQ(level->levelInitializer().viralSpawnPairsToSpawnCount(), param.expectedPairs);
    // With no pair due, both values must be exactly zero, which also rules out an infinity or NaN
    // from dividing by the number of pairs.
    if (param.expectedPairs == 0) {
        EXPECT_EQ(level->levelInitializer().spawnViralSpawnInterval(), 0.0f);
        EXPECT_EQ(level->levelInitializer().nextViralSpawnPairAtRemainingTilesCount(), 0.0f);
    }
}

// The second and third case fix the rounding: 10% of 50 is 5 tiles or 2.5 pairs, which goes down
// to the even 2, while 10% of 70 is 7 tiles or 3.5 pairs, which goes up to the even 4. Rounding
// halves up would give 3 for the first. The last case has a share above zero that still rounds to
// none: 0.4 tiles, 0.2 pairs.
INSTANTIATE_TEST_SUITE_P(Rounding, ViralSpawnCountTest,
                         ::testing::Values(SpawnCountCase{100, 6, 3}, SpawnCountCase{50, 10, 2}, SpawnCountCase{70, 10, 4},
                                           SpawnCountCase{40, 0, 0}, SpawnCountCase{10, 4, 0}));

TEST(LevelInitializerTest, viralSpawnPairsTakeThePlaceOfStandardTilesWithoutLosingAny) {
    const std::string text = FixtureText("nominal.json");
    for (int seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Engine::Services::SharedRandom().Seed(static_cast<std::uint64_t>(seed));
        auto level = MakeLevel(text);
        // 6% of 144 is 8.64 tiles or 4.32 pairs, rounded to 4.
        level->viralSpawnTilesPercent = 6;  // 144 standard tiles: 4 pairs
        TurnIconShufflesOff(*level);
        level->Initialize();
        const int pairs = level->levelInitializer().viralSpawnPairsSpawnedCount();
        EXPECT_EQ(pairs, 4);
        // Two tiles per pair on a board that still counts 144 shows that the pairs replaced tiles
        // and were not added to them.
        EXPECT_EQ(CountRemaining<Tiles::ViralSpawnTile>(*level), 2 * pairs);
        EXPECT_EQ(level->remainingTiles().size(), 144u);
        // Exactly stacked tiles can end a pass with two tiles over; a cleared pass replays.
        if (level->levelInitializer().uninitializedCount() == 0) {
            EXPECT_TRUE(ReplaysToEmptyBoard(*level));
        }
    }
}

TEST(LevelInitializerTest, aViralPairPlacedDuringAReDealTryStaysOnTheBoard) {
    // The top layer carries fixed icons, which the first pass counts as dealt already: it
    // cannot take them away, so it stops at once and every viral pair is placed by a try
    // of the re-deal.
    const std::string text = LevelText({{},
                                        {"s s s s s s", "s s s s s s", "s s s s s s"},
                                        {"s1 s1 s2 s2 s3 s3", "s4 s4 s5 s5 s6 s6", "s7 s7 s8 s8 s9 s9"}},
                                       "\"viralSpawnTilesPercent\": 12");
    for (int seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Engine::Services::SharedRandom().Seed(static_cast<std::uint64_t>(seed));
        auto level = MakeLevel(text);
        level->Initialize();
        const int pairs = level->levelInitializer().viralSpawnPairsSpawnedCount();
        // Without at least one pair the comparison below would hold as 0 == 0 and prove nothing.
        EXPECT_GE(pairs, 1);
        EXPECT_EQ(CountRemaining<Tiles::ViralSpawnTile>(*level), 2 * pairs);
        EXPECT_EQ(level->remainingTiles().size(), 36u);
        // Walks allTiles and not remainingTiles, so a tile that is still part of the level but
        // marked as removed by an abandoned try is noticed too.
        for (auto* tile : level->allTiles()) EXPECT_FALSE(tile->removed()) << tile->ToString();
    }
}

// --- key tiles ---------------------------------------------------------------------------

TEST(LevelInitializerTest, keyTilesReplaceStandardTilesUpToTheKeysCount) {
    Engine::Services::SharedRandom().Seed(4);
    auto level = MakeLevel(LevelText({{}, {"s s s s k s", "s s s s s s"}}, "\"keysCount\": 3"));
    level->Initialize();
    // The file already has one key tile, so two of the three are left to place.
    EXPECT_EQ(level->levelInitializer().keyTilesToPlaceCount(), 2);
    EXPECT_EQ(CountRemaining<Tiles::KeyTile>(*level), 3);
    EXPECT_EQ(level->remainingTiles().size(), 12u);
    int replaced = 0;
    // A key tile that replaced another tile has a name ending in an underscore; the file's own key
    // tile does not, so two of the three are counted.
    for (auto* tile : level->remainingTiles())
        if (dynamic_cast<Tiles::KeyTile*>(tile) && tile->name.back() == '_') ++replaced;
    EXPECT_EQ(replaced, 2);
}

TEST(LevelInitializerTest, keyTilesNeverLandOnTilesWhoseAddOnAKeyTileRefuses) {
    // Only the two plain tiles and the fogged one can carry a key; time, move and fixer
    // add-ons do not fit a key tile. Placing three keys must use exactly those three.
    const std::string text = LevelText({{}, {"s s+t s+m s+F", "s+t f s+m s"}}, "\"keysCount\": 3");
    for (int seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Engine::Services::SharedRandom().Seed(static_cast<std::uint64_t>(seed));
        auto level = MakeLevel(text);
        // Three keys for three fitting tiles leave no slack: if one of the three were passed over,
        // no other tile could take its key.
        ASSERT_NO_THROW(level->Initialize());
        std::set<std::string> keys;
        for (auto* tile : level->remainingTiles())
            if (dynamic_cast<Tiles::KeyTile*>(tile)) keys.insert(tile->name);
        // The plain tiles are the first of the first row and the last of the second; the fogged
        // one is at x 2, y 2. The trailing underscore marks them as replacements.
        EXPECT_EQ(keys, (std::set<std::string>{"Tile_L1_Y0_X0_", "Tile_L1_Y2_X2_", "Tile_L1_Y2_X6_"}));
        // Looked up by position, because the key tile is a new object under a new name.
        const Tile* fogged = level->GetLayer(1)->GetTileAtPosition(2, 2);
        EXPECT_NE(dynamic_cast<AddOns::FogAddOn*>(fogged->addOn()), nullptr) << "the key tile keeps the fog";
    }
}

TEST(LevelInitializerTest, tooFewTilesForTheKeysIsAnError) {
    // Only the first tile is plain; the other three carry the time add-on, so the second key finds
    // no place.
    auto level = MakeLevel(LevelText({{}, {"s s+t s+t s+t"}}, "\"keysCount\": 2"));
    EXPECT_THROW(
        {
            try {
                level->Initialize();
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "Cannot create replaced tiles: KeyTile");
                throw;
            }
        },
        std::runtime_error);
}

// --- floor tiles -------------------------------------------------------------------------

TEST(LevelInitializerTest, everyTileOfTheFirstLayerStandsOnAFloorTile) {
    Engine::Services::SharedRandom().Seed(6);
    // The prefix 10 shifts the third tile by half a tile to x 5, so a floor tile is needed at an
    // odd position too. The tiles on layer 2 need none.
    auto level = MakeLevel(LevelText({{"F"}, {"s s 10s", "s s s"}, {"_ s s"}}));
    level->Initialize();
    const auto* floor = level->GetLayer(0);
    const auto* first = level->GetLayer(1);
    // Equal sizes, together with the match for each tile below, rule out surplus floor tiles.
    ASSERT_EQ(floor->allTiles.size(), first->allTiles.size());
    for (const Tile* tile : first->allTiles) {
        // The lookup finds whichever tile covers the cell, even one that starts at another
        // position, so x and y are compared as well.
        const Tile* under = floor->GetTileAtPosition(tile->x(), tile->y());
        ASSERT_NE(under, nullptr) << tile->name;
        EXPECT_EQ(under->x(), tile->x());
        EXPECT_EQ(under->y(), tile->y());
        const auto* floorTile = dynamic_cast<const Tiles::FloorTile*>(under);
        ASSERT_NE(floorTile, nullptr);
        // The floor tile under this one came with the file and keeps its own name; the others were
        // made by the deal, which names them after their position.
        if (tile->name != "Tile_L1_Y0_X0") {
            EXPECT_EQ(under->name, "Tile_F_Y" + std::to_string(tile->y()) + "_X" + std::to_string(tile->x()));
            EXPECT_FALSE(floorTile->blocked);
        }
    }
    EXPECT_EQ(floor->GetTileAtPosition(0, 0)->name, "Tile_L0_Y0_X0");  // the file's own floor tile stays
}

TEST(LevelInitializerTest, aFloorTileOffsetFromTheTileAboveAbortsTheDeal) {
    // The floor tile at x 1 lies under the first layer's tile at x 2.
    auto level = MakeLevel(LevelText({{"10F"}, {"_ s s"}}));
    // A tile is two columns wide, so the floor tile covers columns 1 and 2. The lookup for the
    // tile at x 2 finds it, but its own x is 1, and the deal stops there.
    EXPECT_THROW(
        {
            try {
                level->Initialize();
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "Found existing floor tile with a different position!");
                throw;
            }
        },
        std::runtime_error);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Model::Deal::Testing
