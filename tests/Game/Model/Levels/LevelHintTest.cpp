/*
 * Checks which pair a level's hint picks when several could be matched. Boards are written as rows
 * of tile codes, the floor first, and every slot moves x on by 2, so the third slot of a row sits
 * at x 4. The chosen tiles are compared by pointer with the tile at a position, so their order
 * within the pair matters too.
 */
#include "Game/Model/Levels/LevelHint.h"

#include <gtest/gtest.h>

#include "Game/Model/Levels/BoardTestSupport.h"
#include "Game/Model/Tiles/IconTile.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
namespace {

using Testing::MakeLevel;
using Testing::TileAt;

// No pair becomes two null pointers, so a missing hint shows up as a failed comparison instead of
// a read of an empty optional.
std::array<Tiles::Tile*, 2> Hint(const Level& level) {
    const auto pair = level.levelHint().GetBestSolvablePair();
    if (!pair) return {nullptr, nullptr};
    return {(*pair)[0], (*pair)[1]};
}

const std::string floor10 = Testing::FloorRow(10);

TEST(LevelHintTest, noPairAmongTheFreeTilesGivesNothing) {
    auto level = MakeLevel({{floor10}, {"s1 _ s2 _ s3"}});
    EXPECT_FALSE(level->levelHint().GetBestSolvablePair());
}

TEST(LevelHintTest, ofThreeTilesOfOnePairTheHighestAndTheFirstOfTheNextAreChosen) {
    // Ratings: x0 alone 1; x4 at the left end of four touching tiles 1 + 3; x16 alone on layer 2: 2.
    auto level = MakeLevel({{floor10}, {"s1 _ s1 s2 s3 s4"}, {"_ _ _ _ _ _ _ _ s1"}});
    const auto hint = Hint(*level);
    EXPECT_EQ(hint[0], TileAt(*level, 1, 4, 0));
    EXPECT_EQ(hint[1], TileAt(*level, 2, 16, 0));
}

TEST(LevelHintTest, tiedTopRatingsGiveTheFirstTwoInListOrder) {
    auto level = MakeLevel({{floor10}, {"s1 _ s1 _ s1"}});
    const auto hint = Hint(*level);
    EXPECT_EQ(hint[0], TileAt(*level, 1, 0, 0));
    EXPECT_EQ(hint[1], TileAt(*level, 1, 4, 0));
}

// The s2 tiles stand at x 0 and 8, the s1 tiles at 4 and 12. The winner is the group met first on
// the board, not the one with the lower icon.
TEST(LevelHintTest, equalGroupScoresGoToTheGroupThatComesFirst) {
    auto level = MakeLevel({{floor10}, {"s2 _ s1 _ s2 _ s1"}});
    EXPECT_EQ(Hint(*level)[0], TileAt(*level, 1, 0, 0));
}

TEST(LevelHintTest, specialKindsAndAddOnsShiftTheRating) {
    // A free key pair rates 20 higher with an open lock than without one.
    auto keysWithLock = MakeLevel({{floor10}, {"k1 _ k1 _ s2 _ s2 _ l1"}});
    EXPECT_EQ(Hint(*keysWithLock)[0], TileAt(*keysWithLock, 1, 0, 0));
    auto keysWithoutLock = MakeLevel({{floor10}, {"k1 _ k1 _ s2 _ s2"}});
    EXPECT_EQ(Hint(*keysWithoutLock)[0], TileAt(*keysWithoutLock, 1, 8, 0));
    // Moves changers: +10 per modifier point, a negative modifier lowers the pair.
    for (const auto& [row, expectedX] : {std::pair<const char*, int>{"C-2 _ s2 _ s2 _ C-2", 4}, {"C3 _ s2 _ s2 _ C3", 0}}) {
        auto changers = MakeLevel({{floor10}, {row}});
        // Both changers get the same icon so that they form a pair. Validate has to follow,
        // because the icons change after the level was built.
        for (int x : {0, 12}) TileAt<Tiles::IconTile>(*changers, 1, x, 0)->iconNumber = 1;
        changers->Validate(true);
        EXPECT_EQ(Hint(*changers)[0], TileAt(*changers, 1, expectedX, 0)) << row;
    }
    // Extra moves (+10) beat an infection (+5).
    auto addOns = MakeLevel({{floor10}, {"s1+v _ s1 _ s2+m _ s2"}});
    EXPECT_EQ(Hint(*addOns)[0], TileAt(*addOns, 1, 8, 0));
}

TEST(LevelHintTest, viralSpawnPairsPairByKindAndRateHigher) {
    auto level = MakeLevel({{floor10}, {"s1 _ w _ s1 _ w"}});
    EXPECT_EQ(Hint(*level)[0], TileAt(*level, 1, 4, 0));
    EXPECT_EQ(Hint(*level)[1], TileAt(*level, 1, 12, 0));
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Model::Levels
