#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>

#include "Game/Model/Bombs/BombTestSupport.h"
#include "Game/Model/Tiles/BreakerBombTile.h"
#include "Game/Model/Tiles/FloorTile.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {
namespace {

using Levels::Testing::MakeLevel;
using Levels::Testing::TileAt;
using Testing::MakeBomb;

struct BreakerCase {
    const char* name;
    std::vector<std::vector<std::string>> layers;
    int tileX, tileY;
    // The hit tiles in order, as (layer, x, y), and the hits each takes.
    std::vector<std::tuple<int, int, int>> hit;
    std::vector<int> counts;
    long long rating;
};

void PrintTo(const BreakerCase& c, std::ostream* out) { *out << c.name; }

class BreakerBombTileTest : public ::testing::TestWithParam<BreakerCase> {};

TEST_P(BreakerBombTileTest, hitsFloorsThenBlockersThenOthersEachTileOnce) {
    const auto& c = GetParam();
    auto level = MakeLevel(c.layers);
    auto* bomb = MakeBomb(*level, "Breaker");
    const auto target = bomb->GetTarget(c.tileX, c.tileY, c.tileX, c.tileY);
    std::vector<Tile*> expected;
    for (const auto& [layer, x, y] : c.hit) expected.push_back(TileAt(*level, layer, x, y));
    EXPECT_EQ(target.affectedTiles, expected);
    EXPECT_EQ(target.affectedCounts, c.counts);
    EXPECT_EQ(std::set<Tile*>(target.affectedTiles.begin(), target.affectedTiles.end()).size(), target.affectedTiles.size())
        << "a tile is picked twice";
    EXPECT_TRUE(target.isAffecting);
    EXPECT_EQ(target.rating, c.rating);
    // It can be aimed: the bomb flow's target search offers it.
    EXPECT_FALSE(bomb->GetBombTargets().empty());
    // Its routine: one step per hit, a floor tile never twice.
    const auto steps = BreakerBombTile::Steps(target);
    EXPECT_EQ(static_cast<int>(steps.size()), std::accumulate(c.counts.begin(), c.counts.end(), 0));
    for (auto* tile : steps) {
        if (dynamic_cast<FloorTile*>(tile)) {
            EXPECT_EQ(std::count(steps.begin(), steps.end(), tile), 1) << tile->name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Boards, BreakerBombTileTest,
    ::testing::Values(
        // One blocked floor tile in view: it takes one hit only, the second floor hit goes
        // to the blockers (none here) and then to a free tile.
        BreakerCase{"oneVisibleFloorTile", {{"F F"}, {"s"}}, 0, 0, {{0, 2, 0}, {1, 0, 0}}, {1, 1},
                    2 * 100000000LL + (999 - 2) * 1000 + 1},
        // No floor in view: up to four blocker hits (the ice blocked on both sides takes two,
        // the triple multi tile two), then one other hit.
        BreakerCase{"blockersTakeTheFloorBudget",
                    {{"F F F F F"}, {"s i s M s"}},
                    0,
                    0,
                    {{1, 2, 0}, {1, 6, 0}, {1, 0, 0}},
                    {2, 2, 1},
                    5 * 100000000LL + (999 - 8) * 1000 + 3},
        // Two floor tiles in view: one hit each, then blockers, then others.
        BreakerCase{"twoFloorTiles", {{"F F F"}, {"m"}}, 0, 0, {{0, 2, 0}, {0, 4, 0}, {1, 0, 0}}, {1, 1, 1},
                    3 * 100000000LL + (999 - 6) * 1000 + 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Model::Tiles
