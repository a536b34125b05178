/*
 * Loads the fixture level "Test" 8 and checks its booster tiles on layer 1: which booster each
 * stands for and which of them pair. The fixture levels must be chosen before the level is built,
 * since it is given only a name and a number. A separate test builds small levels to see how the
 * booster name in the settings is read.
 */
#include "Game/Model/Tiles/BoosterTile.h"

#include <gtest/gtest.h>

#include "Game/Model/AddOns/FogAddOn.h"
#include "Game/Model/Levels/BoardTestSupport.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {
namespace {

using Boosters::BoosterName;
using Levels::Testing::TileAt;

class BoosterTileFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        Levels::Testing::UseFixtureLevels();
        level = std::make_unique<Levels::Level>("Test", 8);
    }
    BoosterTile* At(int x, int y) { return TileAt<BoosterTile>(*level, 1, x, y); }
    std::unique_ptr<Levels::Level> level;
};

TEST_F(BoosterTileFileTest, everyBoosterCodeNamesItsBooster) {
    const BoosterName expected[] = {BoosterName::Breaker,  BoosterName::Magnet, BoosterName::Moves,
                                    BoosterName::Horizontal, BoosterName::Horizontal2, BoosterName::Rain,
                                    BoosterName::Switch,   BoosterName::Vertical, BoosterName::Vertical2};
    // A tile is two units wide, so the nine boosters of the top row stand at x 0, 2 and so on up
    // to 16.
    for (int i = 0; i < 9; ++i) {
        ASSERT_NE(At(2 * i, 0), nullptr) << i;
        EXPECT_EQ(At(2 * i, 0)->boosterName(), expected[i]) << At(2 * i, 0)->shortClassName();
    }
    EXPECT_EQ(level->boosterName, BoosterName::Magnet);
    EXPECT_EQ(level->forcedBoosterNames.size(), 9u);
    EXPECT_NE(dynamic_cast<AddOns::FogAddOn*>(At(2, 2)->addOn()), nullptr);
}

TEST_F(BoosterTileFileTest, boosterTilesPairOnlyWithExactlyTheirOwnClass) {
    EXPECT_TRUE(At(0, 2)->WillSolve(*At(2, 2)));   // two horizontal tiles
    // Asked in both directions, as a rule that tested for a base class could hold one way and fail
    // the other.
    EXPECT_FALSE(At(4, 2)->WillSolve(*At(0, 2)));  // horizontal 2 and horizontal
    EXPECT_FALSE(At(0, 2)->WillSolve(*At(4, 2)));
    // Compared with itself, which shows that the rule looks at the class and not at whether the
    // tiles differ.
    EXPECT_TRUE(At(10, 0)->WillSolve(*At(10, 0)));  // rain and rain
    EXPECT_FALSE(At(6, 2)->WillSolve(*At(0, 2)));
}

// The name is matched with its case: "Breaker" is known, "breaker" is not. An unknown name is no
// error, it simply leaves the level without a booster.
TEST(LevelBoosterNameTest, unknownOrMissingBoosterNameGivesNone) {
    for (const char* settings : {"\"totalMovesCount\": 0, \"boosterName\": \"Lightning\"", "\"totalMovesCount\": 0",
                                 "\"totalMovesCount\": 0, \"boosterName\": \"breaker\""}) {
        auto level = Levels::Testing::MakeLevel({{"F"}, {"s"}}, settings);
        EXPECT_EQ(level->boosterName, BoosterName::None) << settings;
        EXPECT_EQ(level->booster(), nullptr);
    }
    auto breaker = Levels::Testing::MakeLevel({{"F"}, {"s"}}, "\"totalMovesCount\": 0, \"boosterName\": \"Breaker\"");
    EXPECT_EQ(breaker->boosterName, BoosterName::Breaker);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Model::Tiles
