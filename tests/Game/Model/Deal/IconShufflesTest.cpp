/*
 * Runs the dealer's icon shuffles on small boards written as text and checks which tiles changed
 * icons. The tests set icons and partner ids by hand, build a LevelInitializer on the level, call
 * one of its shuffles or SwapIcons directly, and compare the board before and after. A completed
 * swap sets partnerId to -1 on both tiles, so some tests first give the tiles another value and
 * then read -1 as the mark of a swap. Where chance decides the outcome, the shared random
 * generator is seeded before the board is made.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>

#include "DealTestSupport.h"
#include "Game/Model/Tiles/MultiTile.h"

namespace Tavorin::Tessaro::Game::Model::Deal::Testing {
namespace {

using Levels::LevelInitializer;

// Finds a tile by layer and position. A tile is two units wide, so the second tile of a row is at
// x = 2 and the third at x = 4. An empty place and a tile of another kind both throw, as the cast
// gives null for either.
IconTile& IconAt(Level& level, int layer, int x, int y) {
    auto* tile = dynamic_cast<IconTile*>(level.GetLayer(layer)->GetTileAtPosition(x, y));
    if (!tile) throw std::logic_error("no icon tile there");
    return *tile;
}

// Drops the tile names and keeps how often each icon occurs. Swaps leave this unchanged, while a
// lost or doubled icon shows up.
std::multiset<int> IconMultiset(const Level& level) {
    std::multiset<int> icons;
    for (const auto& [name, icon] : IconsByName(level)) icons.insert(icon);
    return icons;
}

// Joins the tokens with single spaces: Row(3, "s") gives "s s s".
std::string Row(int tiles, const std::string& token) {
    std::string row;
    for (int i = 0; i < tiles; ++i) row += (i ? " " : "") + token;
    return row;
}

// A covered layer of 8 x 5 tiles showing 0..39, under a layer that shows 41 everywhere. The
// intervals are set on the level, so the dealer also meets values no file may hold.
std::unique_ptr<Level> CoveredBoard(int intervalStart, int intervalEnd) {
    // Icon 41 does not occur among the 0 to 39 below, so no swap between covered tiles is refused
    // for putting an icon under its equal.
    std::vector<std::string> bottom(5, Row(8, "s")), top(5, Row(8, "s41"));
    auto level = MakeLevel(LevelText({{}, bottom, top}));
    level->iconShuffleIntervalStart = intervalStart;
    level->iconShuffleIntervalEnd = intervalEnd;
    int icon = 0;
    for (Tile* tile : level->GetLayer(1)->allTiles) {
        auto& iconTile = static_cast<IconTile&>(*tile);
        iconTile.iconNumber = icon;
        // Partner ids run from 100 to 139, so none is -1 before the shuffle.
        iconTile.partnerId = 100 + icon;
        ++icon;
    }
    return level;
}

TEST(IconShufflesTest, everyIntervalthCoveredTileIsSwappedWithAnother) {
    Engine::Services::SharedRandom().Seed(9);
    auto level = CoveredBoard(5, 5);
    LevelInitializer dealer(*level);
    const auto before = IconMultiset(*level);
    // Fetched before the shuffle and kept in the dealer's order, because the anchors are found by
    // their index in this list.
    const auto valid = dealer.GetValidIconTiles(true);
    ASSERT_EQ(valid.size(), 40u);
    dealer.ShuffleIconsRandomly(true);
    int swapped = 0;
    for (std::size_t i = 0; i < valid.size(); ++i) {
        // With 40 tiles and interval 5 the anchors are 0, 5, 10 and so on up to 35, eight in all.
        if (i % 5 == 0) {
            EXPECT_EQ(valid[i]->partnerId, -1) << "anchor " << i;
        }
        if (valid[i]->partnerId == -1) ++swapped;
    }
    // The eight anchors alone give the lower bound. Eight partners that are all different and no
    // anchors give 16; a partner that is itself an anchor or is drawn twice lowers the count.
    EXPECT_GE(swapped, 8);
    EXPECT_LE(swapped, 16);
    EXPECT_EQ(IconMultiset(*level), before);
}

// One setting under which the shuffle must leave the board alone. With initialRemaining at 0 or
// more, the level's initial tile count is replaced by it.
struct NoSwapCase {
    const char* name;
    int start;
    int end;
    int initialRemaining;  // -1: as loaded
};

// Found by GoogleTest through its argument type, so a failing case is reported by name instead of
// as raw bytes.
void PrintTo(const NoSwapCase& c, std::ostream* out) { *out << c.name; }

class IconShuffleWithoutSwapsTest : public ::testing::TestWithParam<NoSwapCase> {};

TEST_P(IconShuffleWithoutSwapsTest, changesNoIcon) {
    auto level = CoveredBoard(GetParam().start, GetParam().end);
    if (GetParam().initialRemaining >= 0) level->initialRemainingTilesCount = GetParam().initialRemaining;
    LevelInitializer dealer(*level);
    // Compared by tile name and not as a multiset, because a swap would leave the multiset equal
    // and go unnoticed.
    const auto before = IconsByName(*level);
    dealer.ShuffleIconsRandomly(true);
    EXPECT_EQ(IconsByName(*level), before);
}

// The board has 40 covered tiles, so 41 is the first interval above their number. For the lowest
// start, end minus start would be 5 + 2147483648 = 2147483653, more than an int holds, so the
// dealer must not compute it as an int.
INSTANTIATE_TEST_SUITE_P(Intervals, IconShuffleWithoutSwapsTest,
                         ::testing::Values(NoSwapCase{"IntervalZero", 0, 0, -1}, NoSwapCase{"IntervalNegative", -3, -3, -1},
                                           NoSwapCase{"IntervalAboveTileCount", 41, 41, -1},
                                           NoSwapCase{"NoInitialCountUsesTheEndInterval", 5, 0, 0},
                                           NoSwapCase{"LowestStartDoesNotOverflow", INT_MIN, 5, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IconShufflesTest, aLoneCoveredTileWithIntervalOneIsLeftAsItIs) {
    // One valid covered tile and interval 1: one anchor without any partner to draw.
    auto level = MakeLevel(LevelText({{}, {"s s"}, {"s41"}}, "\"iconShuffleIntervalStart\": 1, \"iconShuffleIntervalEnd\": 1"));
    // This is the tile under the 41. Its neighbour at x = 2 is open and shows 4, so a dealer that
    // wrongly drew it as partner would leave a 4 here.
    IconAt(*level, 1, 0, 0).iconNumber = 3;
    IconAt(*level, 1, 2, 0).iconNumber = 4;
    LevelInitializer dealer(*level);
    ASSERT_EQ(dealer.GetValidIconTiles(true).size(), 1u);
    dealer.ShuffleIconsRandomly(true);
    EXPECT_EQ(IconAt(*level, 1, 0, 0).iconNumber, 3);
}

// The row holds no tile, yet three bottom rounds are asked for. Both shuffles must cope with
// having nothing to draw from.
TEST(IconShufflesTest, anEmptyBoardShufflesNothing) {
    auto level = MakeLevel(LevelText({{}, {"_"}}, "\"bottomShuffleCount\": 3"));
    LevelInitializer dealer(*level);
    EXPECT_NO_THROW(dealer.ShuffleIconsRandomly(true));
    EXPECT_NO_THROW(dealer.ShuffleBottom());
}

TEST(IconShufflesTest, aSwapNeverPutsAnIconUnderATileShowingIt) {
    // (0,0) lies under a tile showing 7; (4,0) is open and shows 7.
    auto level = MakeLevel(LevelText({{}, {"s _ s"}, {"s"}}));
    IconAt(*level, 1, 0, 0).iconNumber = 2;
    IconAt(*level, 1, 4, 0).iconNumber = 7;
    IconAt(*level, 2, 0, 0).iconNumber = 7;
    LevelInitializer dealer(*level);
    EXPECT_TRUE(dealer.IsIconAbove(IconAt(*level, 1, 0, 0), 7));
    // Without force the swap is refused, as the 7 would land under the 7 on layer 2. The 2 must
    // still be in place afterwards, so the check comes before any change.
    EXPECT_FALSE(dealer.SwapIcons(IconAt(*level, 1, 0, 0), IconAt(*level, 1, 4, 0), false));
    EXPECT_EQ(IconAt(*level, 1, 0, 0).iconNumber, 2);
    // The last argument forces the same swap despite the equal icon above. Both tiles then lose
    // their partner, since the old pairing no longer fits their icons.
    EXPECT_TRUE(dealer.SwapIcons(IconAt(*level, 1, 0, 0), IconAt(*level, 1, 4, 0), true));
    EXPECT_EQ(IconAt(*level, 1, 0, 0).iconNumber, 7);
    EXPECT_EQ(IconAt(*level, 1, 0, 0).partnerId, -1);
    EXPECT_EQ(IconAt(*level, 1, 4, 0).partnerId, -1);
}

TEST(IconShufflesTest, aTileMayReceiveTheIconOfTheTileBelowIt) {
    // The top tile lies on a 5 and takes the 5 of the open tile at (4,0): only the tiles
    // above each of the two are looked at.
    auto level = MakeLevel(LevelText({{}, {"s _ s"}, {"s"}}));
    IconAt(*level, 1, 0, 0).iconNumber = 5;
    IconAt(*level, 1, 4, 0).iconNumber = 5;
    IconAt(*level, 2, 0, 0).iconNumber = 8;
    LevelInitializer dealer(*level);
    EXPECT_TRUE(dealer.SwapIcons(IconAt(*level, 2, 0, 0), IconAt(*level, 1, 4, 0), false));
    EXPECT_EQ(IconAt(*level, 2, 0, 0).iconNumber, 5);
}

// The rating falls with height: 9 on the first layer, 1 on the ninth and 0 on the top one.
TEST(IconShufflesTest, countTilesAboveRatesHowDeeplyATileIsBuried) {
    auto level = MakeLevel(FixtureText("pyramid.json"));  // ten layers, each offset by half a tile
    LevelInitializer dealer(*level);
    EXPECT_EQ(dealer.CountTilesAbove(*level->GetLayer(10)->allTiles.front()), 0);
    EXPECT_EQ(dealer.CountTilesAbove(*level->GetLayer(9)->allTiles.front()), 1);
    // Every tile of the first layer has a chain of nine tiles over it; half-offset layers
    // give each tile up to four tiles above, so the memo keeps this linear.
    for (const Tile* tile : level->GetLayer(1)->allTiles) EXPECT_EQ(dealer.CountTilesAbove(*tile), 9) << tile->name;

    auto flat = MakeLevel(LevelText({{}, {"s s"}, {"s"}}));
    LevelInitializer flatDealer(*flat);
    EXPECT_EQ(flatDealer.CountTilesAbove(*flat->GetLayer(1)->GetTileAtPosition(0, 0)), 1);
    // This tile is beside the lone upper tile and not under it, yet it rates 1 as well, so the
    // rating is more than a count of tiles straight above.
    EXPECT_EQ(flatDealer.CountTilesAbove(*flat->GetLayer(1)->GetTileAtPosition(2, 0)), 1);
}

TEST(IconShufflesTest, theBottomShuffleKeepsEverySolveCountEven) {
    // Multi tiles lie deepest; swapping one of their icons with a one-solve tile's would
    // leave two icons with an odd number of solves and a cleared deal could not be played out.
    const std::string text = LevelText({{},
                                        {"s m s s m s", "s m s s m s"},
                                        {"s s s s s s", "s s s s s s"},
                                        {"s s s s s s", "s s s s s s"}},
                                       "\"bottomShuffleCount\": 6");
    // Counts the deals that placed every tile, as only those are checked.
    int cleared = 0;
    for (int seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Engine::Services::SharedRandom().Seed(static_cast<std::uint64_t>(seed));
        auto level = MakeLevel(text);
        level->Initialize();
        if (level->levelInitializer().uninitializedCount() != 0) continue;  // leftovers pair at random
        ++cleared;
        // Adds up the solves for each icon. Suppose icon A has 4 and icon B has 2: swapping a
        // two-solve tile of A with a one-solve tile of B would give 3 and 3, and neither could be
        // paired off to the end.
        std::map<int, int> solves;
        for (const Tile* tile : level->remainingTiles())
            if (const auto* icon = dynamic_cast<const IconTile*>(tile)) solves[icon->iconNumber] += tile->requiredSolveCount;
        for (const auto& [icon, count] : solves) EXPECT_EQ(count % 2, 0) << "icon " << icon;
    }
    // Without this bound the test would pass even if every seed were skipped.
    EXPECT_GE(cleared, 5);
}

TEST(IconShufflesTest, theBottomShuffleSwapsTwoOfTheMostCoveredTiles) {
    std::vector<std::string> bottom(4, Row(5, "s")), top(4, Row(5, "s"));
    for (int seed = 1; seed <= 10; ++seed) {
        Engine::Services::SharedRandom().Seed(static_cast<std::uint64_t>(seed));
        auto level = MakeLevel(LevelText({{}, bottom, top}, "\"bottomShuffleCount\": 1"));
        int icon = 0;
        for (Tile* tile : level->allTiles()) {
            // Every tile gets its own icon, so no swap can be refused for an equal icon above, and
            // partner id 0 makes a later -1 stand out.
            static_cast<IconTile&>(*tile).iconNumber = icon++;
            tile->partnerId = 0;
        }
        LevelInitializer dealer(*level);
        dealer.ShuffleBottom();
        std::vector<const Tile*> swapped;
        for (const Tile* tile : level->allTiles())
            if (tile->partnerId == -1) swapped.push_back(tile);
        // One round swaps one pair, and both of its tiles must come from layer 1, the covered one.
        ASSERT_EQ(swapped.size(), 2u);
        for (const Tile* tile : swapped) EXPECT_EQ(tile->layer()->index, 1) << tile->name;
    }
}

TEST(IconShufflesTest, theBottomShuffleStopsWithAWarningWhenTilesRunOut) {
    auto level = MakeLevel(LevelText({{}, {"s s s s"}, {"s s s s"}}, "\"bottomShuffleCount\": 4"));
    std::vector<std::string> lines;
    auto subscription = Engine::Services::Log().OnLine().Subscribe([&](const Engine::LogLine& line) { lines.push_back(line.message); });
    int icon = 0;
    for (Tile* tile : level->allTiles()) static_cast<IconTile&>(*tile).iconNumber = icon++;
    LevelInitializer dealer(*level);
    // Compared with whole log messages, so it has to match the dealer's text letter for letter,
    // spelling included.
    const std::string warning = "LevelInitializer: Not enougth tiles to shuffle at bottom?!?";
    dealer.ShuffleBottom();  // eight tiles are exactly four rounds
    EXPECT_EQ(std::count(lines.begin(), lines.end(), warning), 0);
    // Changed on the level after the dealer was built, so ShuffleBottom has to read the count on
    // each call. Each round uses up two tiles: four rounds take all eight, and the fifth finds
    // none and warns once.
    level->bottomShuffleCount = 5;
    dealer.ShuffleBottom();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), warning), 1);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Model::Deal::Testing
