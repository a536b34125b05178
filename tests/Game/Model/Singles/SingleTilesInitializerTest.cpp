#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>
#include <stdexcept>

#include "Game/Model/AddOns/FogAddOn.h"
#include "Engine/Services/Services.h"
#include "Game/Model/Levels/BoardTestSupport.h"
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

// A bomb that takes some partners of a multi tile can leave it needing more solves than the
// rest of its icon gives. The choice must leave every icon able to pair off, taking as
// single tiles only what that needs.
struct OutweighedCase {
    const char* name;
    std::vector<std::string> row;
    // The solve counts of the tiles chosen, heaviest first.
    std::vector<int> chosen;
};

void PrintTo(const OutweighedCase& c, std::ostream* os) { *os << c.name; }

class SingleTilesOutweighedTest : public ::testing::TestWithParam<OutweighedCase> {};

TEST_P(SingleTilesOutweighedTest, leavesEveryGroupAbleToPairOff) {
    const auto& c = GetParam();
    for (const std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        Engine::Services::SharedRandom().Seed(seed);
        auto level = Levels::Testing::MakeLevel({{Levels::Testing::FloorRow(static_cast<int>(c.row.size()))}, {c.row}});
        auto replacers = SingleTilesInitializer(*level, {}).SpawnSingleTiles();
        std::vector<int> chosen;
        for (const auto& replacer : replacers) chosen.push_back(replacer.existingTile->requiredSolveCount);
        std::sort(chosen.rbegin(), chosen.rend());
        EXPECT_EQ(chosen, c.chosen) << "seed " << seed;
        for (auto& replacer : replacers) replacer.Replace(false);
        level->Validate(false);
        EXPECT_TRUE(SingleTilesInitializer(*level, {}).SpawnSingleTiles().empty()) << "nothing left to choose, seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Groups, SingleTilesOutweighedTest,
    ::testing::Values(OutweighedCase{"multiWithOnePartner", {"m1 s1"}, {2, 1}},
                      OutweighedCase{"tripleWithTwoPartners", {"M1 s1 s1"}, {3}},
                      OutweighedCase{"tripleWithOneDoublePartner", {"M1 m1"}, {3, 2}},
                      OutweighedCase{"tripleAlone", {"M1 s2 s2"}, {3}},
                      OutweighedCase{"multiWithThreePartners", {"m1 s1 s1 s1"}, {1}},
                      OutweighedCase{"twoTriples", {"M1 M1 s1"}, {1}}),
    [](const auto& info) { return std::string(info.param.name); });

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

TEST(SingleTilesInitializerTest, randomSingleTilesTakeAPairFromEachGroupBestRatedGroupFirst) {
    // Undealt rows: the end tiles have an open side and rate 0, the others 3.
    struct Case {
        const char* name;
        const char* row;
        int count;
        std::vector<int> icons;  // of the replaced tiles, in order
    };
    const Case cases[] = {
        // The group of three keeps its odd tile over, as before; its inner pair rates 6, the
        // pair of two 3.
        {"groupsOfTwoAndThree", "s1 s1 s2 s2 s2", 4, {2, 2, 1, 1}},
        {"countCapsThePairs", "s1 s1 s2 s2 s2", 2, {2, 2}},
        {"oneGroupGivesOnePair", "s1 s1 s1 s1", 4, {1, 1}},
        {"aLoneTileGivesNone", "s1 s2 s2", 4, {2, 2}},
        // The double tile needs both plain partners and no pair leaves it whole: the plain pair
        // would strand it, the double with one plain tile the other.
        {"aDoubleWithTwoPartnersGivesNone", "m1 s1 s1 s2 s2", 4, {2, 2}},
    };
    for (const auto& c : cases) {
        Engine::Services::SharedRandom().Seed(1);
        const std::string row = c.row;
        auto level = Levels::Testing::MakeLevel({{Levels::Testing::FloorRow(static_cast<int>(std::count(row.begin(), row.end(), ' ') + 1))}, {row}});
        const auto replacers = SingleTilesInitializer(*level, {}).SpawnRandomSingleTiles(c.count, {});
        std::vector<int> icons;
        for (const auto& replacer : replacers) icons.push_back(Icon(replacer.existingTile));
        EXPECT_EQ(icons, c.icons) << c.name;
        for (std::size_t i = 0; i + 1 < replacers.size(); i += 2)
            EXPECT_NE(replacers[i].existingTile, replacers[i + 1].existingTile) << c.name;
    }
}

TEST(SingleTilesInitializerTest, aRandomPairTakesTheMultiTileAlongWhenItsPartnersAreNeeded) {
    // Two of the three plain tiles would leave the triple tile one partner short.
    for (const std::uint64_t seed : {1u, 2u, 3u}) {
        Engine::Services::SharedRandom().Seed(seed);
        auto level = Levels::Testing::MakeLevel({{Levels::Testing::FloorRow(4)}, {"M1 s1 s1 s1"}});
        auto replacers = SingleTilesInitializer(*level, {}).SpawnRandomSingleTiles(2, {});
        std::vector<int> chosen;
        for (const auto& replacer : replacers) chosen.push_back(replacer.existingTile->requiredSolveCount);
        std::sort(chosen.rbegin(), chosen.rend());
        EXPECT_EQ(chosen, (std::vector<int>{3, 1})) << "seed " << seed;
        for (auto& replacer : replacers) replacer.Replace(false);
        level->Validate(false);
        EXPECT_TRUE(SingleTilesInitializer(*level, {}).SpawnSingleTiles().empty()) << "the rest pairs off, seed " << seed;
    }
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Model::Singles
