#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "Game/Model/AddOns/FogAddOn.h"
#include "Game/Model/Levels/SingleTilesInitializer.h"
#include "Game/Model/Singles/SinglesFixtures.h"
#include "Game/Model/Tiles/SingleTile.h"
#include "Game/Model/Tiles/StandardTile.h"

namespace Tavorin::Tessaro::Game::Model::Singles {
namespace {

using Levels::SingleTilesInitializer;
using Testing::LoadFixture;

int Icon(const Tiles::Tile* tile) { return dynamic_cast<const Tiles::IconTile&>(*tile).iconNumber; }

TEST(SingleTilesInitializerTest, everyGroupThatCannotBePairedOffGivesOneSingleTile) {
    // Played undealt: the fixture's own icons decide which groups cannot be paired off.
    auto level = LoadFixture("single-choice", 47);
    const auto replacers = SingleTilesInitializer(*level, {}).SpawnSingleTiles();
    std::set<int> icons;
    for (const auto& replacer : replacers) {
        icons.insert(Icon(replacer.existingTile));
        auto* single = dynamic_cast<Tiles::SingleTile*>(replacer.newTile);
        ASSERT_NE(single, nullptr);
        EXPECT_EQ(single->originalTile, replacer.existingTile);
        EXPECT_TRUE(single->hasCounter);
        const bool fogged = dynamic_cast<AddOns::FogAddOn*>(replacer.existingTile->addOn()) != nullptr;
        EXPECT_EQ(dynamic_cast<AddOns::FogAddOn*>(single->addOn()) != nullptr, fogged) << "the fog stays over the place";
    }
    EXPECT_EQ(replacers.size(), 3u);
    EXPECT_EQ(icons, (std::set<int>{2, 3, 4})) << "the balanced pair of icon 1 keeps its tiles";
}

TEST(SingleTilesInitializerTest, singleTilesCountOnlyAfterTheEarlyLevels) {
    for (const auto& [number, hasCounter] : {std::pair{46, false}, std::pair{47, true}}) {
        auto level = LoadFixture("single-choice", number);
        level->Initialize();
        auto* tile = level->remainingTiles().front();
        const auto replacer = SingleTilesInitializer(*level, {}).SpawnSingleTiles({tile}).front();
        EXPECT_EQ(static_cast<Tiles::SingleTile*>(replacer.newTile)->hasCounter, hasCounter) << number;
    }
}

TEST(SingleTilesInitializerTest, randomSingleTilesComeAsWholePairsOfOneIconEach) {
    struct Case {
        int count;
        std::size_t expected;
    };
    for (const auto& c : {Case{0, 0}, Case{2, 2}, Case{4, 4}, Case{100, 6}}) {
        auto level = LoadFixture("single-choice");
        level->Initialize();
        const auto replacers = SingleTilesInitializer(*level, {}).SpawnRandomSingleTiles(c.count, {});
        ASSERT_EQ(replacers.size(), c.expected) << c.count;
        std::set<int> icons;
        for (std::size_t i = 0; i + 1 < replacers.size(); i += 2) {
            EXPECT_EQ(Icon(replacers[i].existingTile), Icon(replacers[i + 1].existingTile));
            EXPECT_NE(replacers[i].existingTile, replacers[i + 1].existingTile);
            EXPECT_TRUE(icons.insert(Icon(replacers[i].existingTile)).second) << "one pair per icon";
        }
    }
    auto level = LoadFixture("single-choice");
    level->Initialize();
    EXPECT_THROW(SingleTilesInitializer(*level, {}).SpawnRandomSingleTiles(3, {}), std::invalid_argument);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Model::Singles
