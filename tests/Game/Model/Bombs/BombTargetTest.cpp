#include <gtest/gtest.h>

#include <cmath>

#include "Game/Model/Bombs/BombTestSupport.h"
#include "Game/Model/Levels/Layer.h"
#include "Game/Model/Tiles/FloorTile.h"
#include "Game/Model/Tiles/LockTile.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {
namespace {

using Levels::Testing::FloorRow;
using Levels::Testing::MakeLevel;
using Levels::Testing::TileAt;
using Testing::Cells;
using Testing::CellsOf;
using Testing::MakeBomb;

// Three rows of seven tiles over a covered floor. Add-ons: time at (2, 0), fixer at
// (10, 0), move at (2, 4); (0, 2) and (2, 2) share icon 8.
std::unique_ptr<Levels::Level> ThreeRows() {
    return MakeLevel({{FloorRow(7), FloorRow(7), FloorRow(7)},
                      {"s1 s2+t s3 s4 s5 s6+F s7", "s8 s8 s10 s11 s12 s13 s14", "s1 s2+m s3 s4 s5 s6 s7"}});
}

struct TargetCase {
    const char* kind;
    int tileX, tileY, anchorX, anchorY;
    Cells hit;
    long long rating;
};

void PrintTo(const TargetCase& c, std::ostream* out) { *out << c.kind << " on (" << c.tileX << ", " << c.tileY << ") aimed at (" << c.anchorX << ", " << c.anchorY << ")"; }

class BombTargetTableTest : public ::testing::TestWithParam<TargetCase> {};

TEST_P(BombTargetTableTest, hitsTheNearestHittableTilesOfItsAreaAndRatesThem) {
    const auto& c = GetParam();
    auto level = ThreeRows();
    auto* bomb = MakeBomb(*level, c.kind);
    ASSERT_NE(bomb, nullptr);
    const auto target = bomb->GetTarget(c.tileX, c.tileY, c.anchorX, c.anchorY);
    EXPECT_EQ(CellsOf(target.affectedTiles), c.hit);
    EXPECT_EQ(target.affectedTiles.size(), c.hit.size()) << "a tile is hit twice";
    EXPECT_EQ(target.rating, c.rating);
    EXPECT_TRUE(target.isAffecting);
    EXPECT_EQ(target.missingAffectedTilesCount(), target.area.count - static_cast<int>(c.hit.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BombTargetTableTest,
    ::testing::Values(
        // A row of ten cells: only three tiles lie within it from the board's edge.
        TargetCase{"Horizontal", 0, 2, 0, 2, {{0, 2}, {2, 2}, {4, 2}}, 300993003},
        TargetCase{"Horizontal", 0, 2, 0, 3, {{0, 2}, {2, 2}, {4, 2}}, 300993003},
        TargetCase{"Horizontal2", 0, 2, 0, 2, {{0, 2}, {2, 2}, {4, 2}}, 300993003},
        TargetCase{"Vertical", 0, 2, 0, 2, {{0, 0}, {0, 2}, {0, 4}}, 300995003},
        TargetCase{"Vertical2", 0, 2, 1, 2, {{0, 0}, {0, 2}, {0, 4}}, 300995003},
        // Nine candidates, the six nearest taken; the rating sums all nine.
        TargetCase{"Magnet", 12, 2, 12, 2, {{12, 2}, {12, 0}, {12, 4}, {10, 2}, {10, 0}, {10, 4}}, 600969009},
        // The moves bomb passes over the tile with a move add-on only.
        TargetCase{"Moves", 0, 2, 0, 2, {{0, 0}, {0, 2}, {0, 4}, {2, 0}, {2, 2}}, 500989005},
        // The time bomb passes over every tile with an add-on.
        TargetCase{"Time", 0, 2, 0, 2, {{0, 0}, {0, 2}, {0, 4}, {2, 2}}, 400993004},
        TargetCase{"Fixer", 12, 0, 12, 0, {{12, 0}, {12, 2}}, 200993003},
        // The switch passes over (2, 2), which already shows the landing tile's icon.
        TargetCase{"Switch", 0, 2, 0, 2, {{0, 0}, {0, 2}, {0, 4}, {2, 0}, {2, 4}}, 500987005},
        TargetCase{"Hammer", 0, 0, 0, 0, {{0, 0}}, 100999001},
        TargetCase{"Joker", 4, 2, 4, 2, {{4, 2}}, 100999001}),
    [](const auto& info) { return std::string(info.param.kind) + "_" + std::to_string(info.index); });

TEST(BombTargetTest, aLockInTheAreaRanksTheTargetAboveOneWithout) {
    // Five tiles at total distance 12 and layer sum 5 from the target tile (4, 0); then a
    // target whose area also holds the lock, which still needs keys.
    auto level = MakeLevel({{FloorRow(6)}, {"s s s s s l3"}});
    auto* bomb = MakeBomb(*level, "Horizontal");
    const auto target = bomb->GetTarget(4, 0, 4, 0);
    // Cells 0..9 hold the tiles at 0..8; the lock at 10 lies outside.
    EXPECT_EQ(target.rating, 5 * 100000000LL + 0 + (999 - 12) * 1000 + 5);
    const auto withLock = bomb->GetTarget(10, 0, 10, 0);
    // Cells 6..15: tiles at 6, 8 and the lock at 10.
    EXPECT_EQ(CellsOf(withLock.affectedTiles), (Cells{{6, 0}, {8, 0}, {10, 0}}));
    EXPECT_EQ(withLock.rating, 3 * 100000000LL + 1 * 1000000 + (999 - 6) * 1000 + 3);
}

TEST(BombTargetTest, anAreaWithoutCandidatesIsNotOffered) {
    // A multi-blocking tile over a covered floor: nothing a magnet can hit.
    auto level = MakeLevel({{"F"}, {"n3"}});
    auto* bomb = MakeBomb(*level, "Magnet");
    const auto target = bomb->GetTarget(0, 0, 0, 0);
    EXPECT_FALSE(target.isAffecting);
    EXPECT_EQ(target.rating, 999000);
}

TEST(BombTargetTest, aCandidateCutOffByTheCountStillCountsInTheRating) {
    auto level = ThreeRows();
    auto* magnet = MakeBomb(*level, "Magnet");
    const auto target = magnet->GetTarget(12, 2, 12, 2);
    ASSERT_EQ(target.affectedTiles.size(), 6u);
    // Six hits, but the distance sum (30) and the layer sum (9) are those of all nine candidates.
    EXPECT_EQ(target.rating % 1000, 9);
    EXPECT_EQ((target.rating / 1000) % 1000, 999 - 30);
}

TEST(BombTargetTest, closestTilesAreTheSameForTheSameAnchorAndNearestFirst) {
    auto level = ThreeRows();
    auto* bomb = MakeBomb(*level, "Magnet");
    std::vector<Tile*> all(level->remainingTiles().begin(), level->remainingTiles().end());
    std::erase_if(all, [](const Tile* t) { return t->layer()->index == 0; });
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{6, 2}, {0, 0}, {12, 4}, {-3, 7}}) {
        const auto first = bomb->GetClosestTiles(x, y, all, 7);
        const auto second = bomb->GetClosestTiles(x, y, all, 7);
        EXPECT_EQ(first, second) << x << "," << y;
        ASSERT_EQ(first.size(), 7u);
        for (std::size_t i = 1; i < first.size(); ++i) {
            const auto distance = [&](const Tile* t) { return std::lround(std::hypot(x - t->x(), y - t->y())); };
            EXPECT_LE(distance(first[i - 1]), distance(first[i])) << x << "," << y << " at " << i;
        }
    }
    EXPECT_EQ(bomb->GetClosestTile(0, 0, {}), nullptr);
}

TEST(BombTargetTest, higherLayersGoFirstAtEqualDistance) {
    // Two tiles both two cells from the anchor (2, 0): one on layer 1, one on layer 2.
    auto level = MakeLevel({{FloorRow(3)}, {"s _ s"}, {"_ _ s"}});
    auto* bomb = MakeBomb(*level, "Magnet");
    auto* low = TileAt(*level, 1, 0, 0);
    auto* high = TileAt(*level, 2, 4, 0);
    ASSERT_NE(low, nullptr);
    ASSERT_NE(high, nullptr);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(bomb->GetClosestTile(2, 0, {low, high}), high);
}

TEST(BombTargetTest, aFloorTileIsACandidateOnlyWhileBlocked) {
    auto level = MakeLevel({{"F F"}, {"s"}});
    auto* bomb = MakeBomb(*level, "Magnet");
    auto* floor = TileAt<FloorTile>(*level, 0, 2, 0);
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(CellsOf(bomb->GetTarget(0, 0, 2, 0).affectedTiles), (Cells{{0, 0}, {2, 0}}));
    floor->blocked = false;
    EXPECT_EQ(CellsOf(bomb->GetTarget(0, 0, 2, 0).affectedTiles), (Cells{{0, 0}}));
}

TEST(BombTargetTest, bestTargetIsTheBestRatedAndTheEarliestOnATie) {
    auto level = ThreeRows();
    auto* magnet = MakeBomb(*level, "Magnet");
    const auto targets = magnet->GetBombTargets();
    ASSERT_FALSE(targets.empty());
    const auto best = BombTile::GetBestTarget(targets);
    ASSERT_TRUE(best.has_value());
    // (12, 0) and (12, 4) both hit six tiles at distance sum 18; the earlier one wins.
    EXPECT_EQ(best->rating, 600981006);
    const auto first = std::find_if(targets.begin(), targets.end(), [](const BombTarget& t) { return t.rating == 600981006; });
    EXPECT_EQ(best->tileX, first->tileX);
    EXPECT_EQ(best->tileY, first->tileY);
    EXPECT_EQ(best->tileX, 12);

    // The same board made again gives the same best target and the same tiles.
    auto again = ThreeRows();
    const auto bestAgain = BombTile::GetBestTarget(MakeBomb(*again, "Magnet")->GetBombTargets());
    ASSERT_TRUE(bestAgain.has_value());
    EXPECT_EQ(CellsOf(bestAgain->affectedTiles), CellsOf(best->affectedTiles));
    EXPECT_EQ(bestAgain->tileY, best->tileY);
}

TEST(BombTargetTest, bestTargetKeepsTheBestPerTileThenTheEarliestTile) {
    auto target = [](int x, int y, long long rating) {
        BombTarget t;
        t.tileX = x;
        t.tileY = y;
        t.rating = rating;
        t.isAffecting = true;
        return t;
    };
    const std::vector<BombTarget> targets = {target(0, 0, 5), target(0, 0, 9), target(4, 0, 9), target(2, 0, 7)};
    const auto best = BombTile::GetBestTarget(targets);
    ASSERT_TRUE(best.has_value());
    EXPECT_EQ(best->tileX, 0);
    EXPECT_EQ(best->rating, 9);
    EXPECT_FALSE(BombTile::GetBestTarget({}).has_value());
}

TEST(BombTargetTest, everyBombNamesItsBoosterAndOnlyHammerAndJokerSpawnNoBoosters) {
    auto level = ThreeRows();
    for (const auto* kind : {"Breaker", "Fixer", "Hammer", "Horizontal", "Horizontal2", "Joker", "Magnet", "Moves",
                             "Switch", "Time", "Vertical", "Vertical2"}) {
        auto* bomb = MakeBomb(*level, kind);
        ASSERT_NE(bomb, nullptr) << kind;
        EXPECT_EQ(Shared::Model::EnumUtil::Name(bomb->boosterName()), kind);
        const bool noBoosters = std::string(kind) == "Hammer" || std::string(kind) == "Joker";
        EXPECT_EQ(bomb->spawnBoosters(), !noBoosters) << kind;
        EXPECT_THROW(bomb->WillSolve(*TileAt(*level, 1, 0, 0)), std::logic_error) << kind;
        EXPECT_FALSE(bomb->GetBombTargets().empty()) << kind << " can be aimed";
    }
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Model::Tiles
