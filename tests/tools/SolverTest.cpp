// The level tool's solver on boards of stacks whose icons wait on one another: the last two
// tiles of an icon leave together, so stacks whose icons cross can never be cleared, and the
// solver must see it before it searches, but only where each icon is down to two tiles.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "Solver.h"

namespace Tavorin::Tessaro::Tools::Levels {
namespace {

// A stack of two tiles, its top over its bottom; stacks stand two tiles apart and never touch.
struct Stack {
    std::string top;
    std::string bottom;
};

struct CircleCase {
    std::string name;
    std::vector<Stack> stacks;
    std::vector<std::string> looseTiles;  // free tiles in a row of their own, apart
    SolverOutcome outcome;
    bool decidedBeforeAnyMove;
};
void PrintTo(const CircleCase& c, std::ostream* os) { *os << c.name; }

SolverTile Tile(const std::string& key, int layer, int x, int y) {
    SolverTile tile;
    tile.name = key + "@" + std::to_string(layer) + "/" + std::to_string(x) + "," + std::to_string(y);
    tile.layer = layer;
    tile.x = x;
    tile.y = y;
    tile.pairKey = key;
    return tile;
}

std::vector<SolverTile> Board(const CircleCase& c) {
    std::vector<SolverTile> tiles;
    for (std::size_t i = 0; i < c.stacks.size(); ++i) {
        const int x = 4 * static_cast<int>(i);
        tiles.push_back(Tile(c.stacks[i].bottom, 1, x, 0));
        tiles.push_back(Tile(c.stacks[i].top, 2, x, 0));
    }
    for (std::size_t i = 0; i < c.looseTiles.size(); ++i) tiles.push_back(Tile(c.looseTiles[i], 1, 4 * static_cast<int>(i), 4));
    return tiles;
}

class SolverCircleTest : public ::testing::TestWithParam<CircleCase> {};

TEST_P(SolverCircleTest, findsTheOutcome) {
    const auto& c = GetParam();
    Solver solver(Board(c));
    const SolverResult result = solver.Solve(std::chrono::seconds(30));
    EXPECT_EQ(SolverOutcomeName(result.outcome), std::string(SolverOutcomeName(c.outcome)));
    if (c.decidedBeforeAnyMove) {
        EXPECT_EQ(result.nodes, 0);
    }
    if (c.outcome == SolverOutcome::Solvable) {
        EXPECT_EQ(result.order.size(), Board(c).size() / 2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stacks, SolverCircleTest,
    ::testing::Values(
        // a waits for b (b lies on an a), b for c, c for a.
        CircleCase{"three icons waiting in a circle", {{"b", "a"}, {"c", "b"}, {"a", "c"}}, {}, SolverOutcome::Unsolvable, true},
        CircleCase{"two icons waiting on each other", {{"b", "a"}, {"a", "b"}}, {}, SolverOutcome::Unsolvable, true},
        // The same crossing, but each icon has two more tiles lying free: the tops pair with
        // those first, and the bottoms with the rest.
        CircleCase{"crossed icons with spare tiles", {{"b", "a"}, {"a", "b"}}, {"a", "a", "b", "b"}, SolverOutcome::Solvable, false},
        CircleCase{"stacks alike", {{"a", "b"}, {"a", "b"}, {"c", "d"}, {"c", "d"}}, {}, SolverOutcome::Solvable, false}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

}  // namespace
}  // namespace Tavorin::Tessaro::Tools::Levels
