#include <gtest/gtest.h>

#include "Game/Model/Bombs/BombTestSupport.h"
#include "Game/Model/Tiles/FloorTile.h"
#include "Game/Model/Tiles/LockTile.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {
namespace {

using Levels::Testing::MakeLevel;
using Levels::Testing::TileAt;
using Testing::MakeBomb;

// One special tile, free, on layer 1 over a covered floor; "floor" and "floor open" stand
// for an uncovered floor tile that is blocked or already unblocked.
const char* const TILES[] = {"s", "i", "l3", "m", "M", "k", "C1", "f", "s+v", "s+t", "s+m", "n3", "floor", "floor open"};

struct HitRuleCase {
    const char* kind;
    // Whether the kind can hit each tile of TILES, in that order.
    std::vector<bool> hits;
};

void PrintTo(const HitRuleCase& c, std::ostream* out) { *out << c.kind; }

class BombHitRulesTest : public ::testing::TestWithParam<HitRuleCase> {};

TEST_P(BombHitRulesTest, decidesWhichSpecialTilesItCanHit) {
    const auto& c = GetParam();
    ASSERT_EQ(c.hits.size(), std::size(TILES));
    for (std::size_t i = 0; i < std::size(TILES); ++i) {
        const std::string code = TILES[i];
        const bool isFloor = code.starts_with("floor");
        // An uncovered floor tile lies beside a tile; every other tile alone over the floor.
        auto level = isFloor ? MakeLevel({{"F F"}, {"s"}}) : MakeLevel({{"F"}, {code}});
        const int x = isFloor ? 2 : 0;
        auto* tile = TileAt(*level, isFloor ? 0 : 1, x, 0);
        ASSERT_NE(tile, nullptr) << code;
        if (code == "floor open") static_cast<FloorTile*>(tile)->blocked = false;
        auto* bomb = MakeBomb(*level, c.kind);
        EXPECT_EQ(bomb->IsAffectedTile(x, 0, *tile), c.hits[i]) << c.kind << " on " << code;
        // What it can hit, it hits when it lands there.
        const auto target = bomb->GetTarget(x, 0, x, 0);
        const bool hitsIt = std::find(target.affectedTiles.begin(), target.affectedTiles.end(), tile) != target.affectedTiles.end();
        EXPECT_EQ(hitsIt, c.hits[i]) << c.kind << " landing on " << code;
    }
}

//                   plain ice    lock   multi  multi3 key    moves  fog    viral  time   move   mblock floor  open
INSTANTIATE_TEST_SUITE_P(
    Kinds, BombHitRulesTest,
    ::testing::Values(
        HitRuleCase{"Magnet", {true, false, false, true, true, true, true, true, true, true, true, false, true, false}},
        // Line bombs also break fog and viral add-ons and hit locks that still need keys.
        HitRuleCase{"Horizontal", {true, false, true, true, true, true, true, true, true, true, true, false, true, false}},
        HitRuleCase{"Vertical2", {true, false, true, true, true, true, true, true, true, true, true, false, true, false}},
        // The add-on bombs hit only tiles that can carry their add-on: moves icons go on
        // standard and moves changer tiles (an infection gives way), clocks and fixers on
        // standard tiles without an add-on.
        HitRuleCase{"Moves", {true, false, false, false, false, false, true, false, true, true, false, false, false, false}},
        HitRuleCase{"Time", {true, false, false, false, false, false, false, false, false, false, false, false, false, false}},
        HitRuleCase{"Fixer", {true, false, false, false, false, false, false, false, false, false, false, false, false, false}},
        // The switch recolours icon tiles only; the landing tile itself is always hit.
        HitRuleCase{"Switch", {true, false, false, true, true, false, true, false, true, true, true, false, false, false}},
        HitRuleCase{"Hammer", {true, true, true, true, true, true, true, true, true, true, true, true, true, true}},
        HitRuleCase{"Joker", {true, true, true, true, true, true, true, true, true, true, true, true, true, true}}),
    [](const auto& info) { return std::string(info.param.kind); });

TEST(SwitchBombHitRuleTest, passesOverTilesThatAlreadyShowTheLandingIcon) {
    auto level = MakeLevel({{"F F F"}, {"s3 s3 s4"}});
    auto* bomb = MakeBomb(*level, "Switch");
    EXPECT_TRUE(bomb->IsAffectedTile(0, 0, *TileAt(*level, 1, 0, 0)));
    EXPECT_FALSE(bomb->IsAffectedTile(0, 0, *TileAt(*level, 1, 2, 0)));
    EXPECT_TRUE(bomb->IsAffectedTile(0, 0, *TileAt(*level, 1, 4, 0)));
    EXPECT_FALSE(bomb->IsAffectedTile(20, 20, *TileAt(*level, 1, 4, 0))) << "no tile at the anchor";
}

TEST(LineBombHitRuleTest, aLockWhoseKeysAreAllOnTheirWayIsNotHit) {
    auto level = MakeLevel({{"F"}, {"l2"}});
    auto* lock = TileAt<LockTile>(*level, 1, 0, 0);
    auto* bomb = MakeBomb(*level, "Horizontal");
    EXPECT_TRUE(bomb->IsAffectedTile(0, 0, *lock));
    lock->queuedSolvesCount = 2;
    EXPECT_FALSE(bomb->IsAffectedTile(0, 0, *lock));
}

TEST(HammerTargetTilesTest, aimsAtBlockersThatWouldBeFreeAndFrozenTilesInViewAndLogsViralSpawns) {
    // Row: a free ice tile blocked on its right, a viral spawn tile between two tiles, a
    // lock at the end (free by the rule); a covered standard tile under the lock's row.
    auto level = MakeLevel({{"F F F F F"}, {"i s w s l3"}});
    auto* bomb = MakeBomb(*level, "Hammer");
    Levels::Testing::CapturedLog log;
    const auto targets = Testing::CellsOf(bomb->bombTargetTiles());
    EXPECT_TRUE(targets.contains({0, 0})) << "ice with a blocked side";
    EXPECT_FALSE(targets.contains({2, 0})) << "a standard tile that is not free";
    EXPECT_FALSE(targets.contains({4, 0})) << "a viral spawn tile that is not free";
    EXPECT_TRUE(targets.contains({8, 0})) << "a lock that would be free";
    EXPECT_TRUE(log.Contains(" with counter ")) << "viral spawn tiles are logged";
    EXPECT_TRUE(log.Contains(" is False"));
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Model::Tiles
