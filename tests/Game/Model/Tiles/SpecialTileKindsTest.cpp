/*
 * Plays small boards of one row over a floor and checks the tiles that change or need several
 * hits. A row is written as codes of a letter and a number, "_" leaving a gap, and each place is
 * two units wide, so the third code stands at x 4. Tests tap pairs or call the level's move
 * methods, then look at the tile again; a converted tile is a new object, so it has to be fetched
 * from the layer anew.
 */
#include <gtest/gtest.h>

#include "Game/Model/Levels/BoardTestSupport.h"
#include "Game/Model/Tiles/FloorTile.h"
#include "Game/Model/Tiles/IceTile.h"
#include "Game/Model/Tiles/KeyTile.h"
#include "Game/Model/Tiles/LockTile.h"
#include "Game/Model/Tiles/MovesChangerTile.h"
#include "Game/Model/Tiles/MultiBlockingTile.h"
#include "Game/Model/Tiles/PreviewTile.h"
#include "Game/Model/Tiles/StandardTile.h"
#include "Game/Model/Tiles/TileFactory.h"
#include "TestSupport/CaseNames.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {
namespace {

using Levels::MoveReason;
using Levels::Testing::MakeLevel;
using Levels::Testing::TileAt;

const std::string floor8 = Levels::Testing::FloorRow(8);

// Selects the first tile and then taps the second, which solves the pair if they match. The order
// counts for tiles that look at the selected icon.
void Tap(Tile* a, Tile* b) {
    a->FlipSelected();
    b->FlipSelected();
}

TEST(IceTileTest, oneOpenSideIsPartlyFreeAndTheIceGoesOnceBothSidesOpen) {
    // Not initialised: the deal would give this odd board's leftovers other icons.
    auto level = MakeLevel({{floor8}, {"s1 i3 _ s2 s3 s2"}});
    auto* ice = TileAt<IceTile>(*level, 1, 2, 0);
    EXPECT_TRUE(ice->isPartlyAccessible());
    EXPECT_FALSE(ice->isAccessible());
    // One of the two sides is blocked, by s1 at x 0; the place at x 4 is empty.
    EXPECT_EQ(ice->blockCounter(), 1);
    TileAt(*level, 1, 0, 0)->SetRemoved(true);
    // Removing the neighbour does not convert the ice by itself; the exchange takes place when the
    // level handles solved tiles.
    level->TilesSolved(MoveReason::NoMove);
    auto* replacement = level->GetLayer(1)->GetTileAtPosition(2, 0);
    ASSERT_NE(replacement, ice);
    // typeid asks for exactly this class, where a dynamic_cast would also accept a class derived
    // from it.
    EXPECT_EQ(typeid(*replacement), typeid(StandardTile));
    EXPECT_EQ(static_cast<StandardTile*>(replacement)->iconNumber, 3);
    EXPECT_TRUE(replacement->isAccessible());
}

// Conversion depends on the ice's own counter, while being free depends on the neighbours. Unblock
// clears the counter, so the ice turns into a standard tile that is still shut in between s1 and
// s2.
TEST(IceTileTest, manualUnblockingOnBothSidesConvertsButTheStandardTileStaysUnfree) {
    auto level = MakeLevel({{floor8}, {"s1 i3 s2"}});
    level->Initialize();
    auto* ice = TileAt<IceTile>(*level, 1, 2, 0);
    EXPECT_TRUE(ice->isBlockedOnBothSides());
    ice->Unblock();
    EXPECT_FALSE(ice->isAccessible());  // both sides occupied: the base rule still says no
    EXPECT_TRUE(ice->canBeConvertedToStandardTile());
    level->TilesSolved(MoveReason::NoMove);
    auto* replacement = level->GetLayer(1)->GetTileAtPosition(2, 0);
    EXPECT_EQ(typeid(*replacement), typeid(StandardTile));
    EXPECT_FALSE(replacement->isAccessible());
}

TEST(IceTileTest, unblockingTheOnlyBlockedSideFreesItAndAnOpenTileHasNoCounterLeft) {
    auto level = MakeLevel({{floor8}, {"s1 i3"}});
    auto* ice = TileAt<IceTile>(*level, 1, 2, 0);
    EXPECT_FALSE(ice->isAccessible());
    ice->DecreaseBlockCounter();
    // The counter was changed directly, outside a move, so the layer is invalidated and the level
    // validated before the tile's state is asked for again.
    ice->layer()->InvalidateLayerAndPreviousLayer();
    level->Validate(false);
    EXPECT_TRUE(ice->isAccessible());
    // With the counter at 0 a further decrease throws and does not go negative.
    try {
        ice->DecreaseBlockCounter();
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "blockedCounter already 0!");
    }
}

// The two boards differ only in the lock at x 6. While it stands the key is kept, and without it
// the key turns into a standard tile as soon as solved tiles are handled.
TEST(KeyTileTest, keyConvertsOnlyWhenNoLockIsLeft) {
    auto withLock = MakeLevel({{floor8}, {"k1 _ _ l2"}});
    withLock->Initialize();
    withLock->TilesSolved(MoveReason::NoMove);
    auto* key = TileAt<KeyTile>(*withLock, 1, 0, 0);
    EXPECT_TRUE(withLock->allTiles().Contains(key));
    EXPECT_TRUE(key->hasKey());

    auto withoutLock = MakeLevel({{floor8}, {"k1"}});
    withoutLock->Initialize();
    withoutLock->TilesSolved(MoveReason::NoMove);
    EXPECT_FALSE(withoutLock->allTiles().Contains(TileAt(*withoutLock, 1, 0, 0)));
    EXPECT_EQ(typeid(*withoutLock->GetLayer(1)->GetTileAtPosition(0, 0)), typeid(StandardTile));
}

TEST(MovesChangerTileTest, modifierFlipsWithEveryMatchedPairAnywhere) {
    auto level = MakeLevel({{floor8}, {"C2 _ s5 _ s5 _ s6 _ s6"}});
    level->Initialize();
    auto* changer = TileAt<MovesChangerTile>(*level, 1, 0, 0);
    EXPECT_EQ(changer->movesModifierString(), "+2");
    Tap(TileAt(*level, 1, 4, 0), TileAt(*level, 1, 8, 0));
    EXPECT_EQ(changer->movesModifier, -2);
    EXPECT_EQ(changer->movesModifierString(), "-2");
    // A move without a match leaves the sign alone; the two tapped pairs are what flip it, from +2
    // to -2 and back.
    level->PerformMove(MoveReason::NoMove);
    EXPECT_EQ(changer->movesModifier, -2);
    Tap(TileAt(*level, 1, 12, 0), TileAt(*level, 1, 16, 0));
    EXPECT_EQ(changer->movesModifierString(), "+2");
    changer->movesModifier = 0;
    // Zero is written without a sign, and a changer that changes nothing may become a standard
    // tile.
    EXPECT_EQ(changer->movesModifierString(), "0");
    EXPECT_TRUE(changer->canBeConvertedToStandardTile());
}

// The tile starts with the count in its code, 3 in these rows, so an expected 2 means that the
// pair hit it and 3 that it did not.
struct MultiBlockingCase {
    const char* description;
    const char* row;  // the multi-blocking tile stands at x 2
    int selectedX;
    int tappedX;
    int expectedCount;
};

void PrintTo(const MultiBlockingCase& c, std::ostream* out) { *out << c.description; }

class MultiBlockingTileTest : public ::testing::TestWithParam<MultiBlockingCase> {};

TEST_P(MultiBlockingTileTest, matchedPairsHitOnlyWithALowSelectedIconWhileItWouldBeFree) {
    const auto& c = GetParam();
    auto level = MakeLevel({{floor8}, {c.row}});
    level->Initialize();
    // The first tile tapped is the selected one, whose icon decides about the hit.
    Tap(TileAt(*level, 1, c.selectedX, 0), TileAt(*level, 1, c.tappedX, 0));
    EXPECT_EQ(TileAt(*level, 1, 2, 0)->requiredSolveCount, c.expectedCount) << c.description;
}

// Icon 6 still hits and icon 7 does not, which pins the limit from both sides. In the last row s1
// and s2 enclose the tile, so even a pair of 6 leaves its count at 3.
INSTANTIATE_TEST_SUITE_P(
    Hits, MultiBlockingTileTest,
    ::testing::Values(MultiBlockingCase{"icon 6 selected first", "_ n3 _ s6 _ s6", 6, 10, 2},
                      MultiBlockingCase{"icon 7 selected first", "_ n3 _ s7 _ s7", 6, 10, 3},
                      MultiBlockingCase{"icon 6 but would not be free", "s1 n3 s2 s6 _ s6", 6, 10, 3}),
    TestSupport::NameFrom<&MultiBlockingCase::description>{});

// Needs no pair: each single-tile move takes one hit, from 2 to 1 and then to removal, which
// empties the board.
TEST(MultiBlockingTileTest, everySingleTileRemovalHitsItWhileItWouldBeFree) {
    auto level = MakeLevel({{floor8}, {"n2"}});
    level->Initialize();
    level->PerformMove(MoveReason::SingleTile);
    EXPECT_EQ(TileAt(*level, 1, 0, 0)->requiredSolveCount, 1);
    level->PerformMove(MoveReason::SingleTile);
    EXPECT_TRUE(TileAt(*level, 1, 0, 0)->removed());
    EXPECT_TRUE(level->remainingTiles().empty());
}

// A queued hit counts before it is carried out. The lock needs one, so after the first key it
// takes no more, and the second call finds no lock and returns null.
TEST(LockTileTest, lockWithAllHitsQueuedReceivesNoFurtherKey) {
    auto level = MakeLevel({{floor8}, {"l1 _ _ k3"}});
    auto* lock = TileAt<LockTile>(*level, 1, 0, 0);
    EXPECT_TRUE(lock->canReceiveKeys());
    EXPECT_EQ(level->QueueSolveClosestLock(*TileAt(*level, 1, 6, 0)), lock);
    EXPECT_FALSE(lock->canReceiveKeys());
    EXPECT_EQ(level->QueueSolveClosestLock(*TileAt(*level, 1, 6, 0)), nullptr);
}

// The key at x 4 is four units from each lock. The tie goes to the lock at x 0, and as its single
// hit is then queued, the next call gets the one at x 8.
TEST(LockTileTest, equallyDistantLocksGiveTheKeyToTheEarlierOne) {
    auto level = MakeLevel({{floor8}, {"l1 _ k3 _ l1"}});
    EXPECT_EQ(level->QueueSolveClosestLock(*TileAt(*level, 1, 4, 0)), TileAt(*level, 1, 0, 0));
    EXPECT_EQ(level->QueueSolveClosestLock(*TileAt(*level, 1, 4, 0)), TileAt(*level, 1, 8, 0));
}

// The m tile takes two matches and the M tile three. Matching them with each other counts for
// both, so the first is left with one and the second with two, which the three standard tiles use
// up.
TEST(MultiTileTest, multiTilesLeaveAfterTheirLastMatch) {
    // Not initialised: the deal gives multi tiles icons of their own.
    auto level = MakeLevel({{floor8}, {"m4 _ M4 _ s4 _ s4 _ s4"}});
    auto* multi = TileAt(*level, 1, 0, 0);
    auto* multi3 = TileAt(*level, 1, 4, 0);
    Tap(multi, multi3);
    EXPECT_FALSE(multi->removed());
    Tap(multi, TileAt(*level, 1, 8, 0));
    EXPECT_TRUE(multi->removed());
    EXPECT_FALSE(multi3->removed());
    Tap(multi3, TileAt(*level, 1, 12, 0));
    EXPECT_FALSE(multi3->removed());
    Tap(multi3, TileAt(*level, 1, 16, 0));
    EXPECT_TRUE(multi3->removed());
}

TEST(FloorAndPreviewTileTest, floorIsNeverSelectedAndAFreePreviewCountsAsSolvable) {
    auto level = MakeLevel({{"F _ F"}, {"_ _ _ s1"}});
    auto* floor = TileAt(*level, 0, 0, 0);
    floor->FlipSelected();
    EXPECT_EQ(level->selectedTile(), nullptr);
    // Floor tiles are kept apart from those the player has to clear: the two of them do not count
    // as remaining.
    EXPECT_EQ(level->remainingTiles().size(), 1u);
    EXPECT_EQ(level->allFloorTiles().size(), 2u);
    EXPECT_TRUE(level->solvableTiles().empty());  // one icon tile, no partner

    auto* preview = level->Adopt(TileFactory::NewInstance("PreviewTile"));
    // Well to the right of s1 at x 6, so nothing blocks the preview on either side.
    preview->SetX(10);
    preview->name = "preview";
    preview->SetLayer(level->GetLayer(1));
    level->AddTile(*preview);
    level->Validate(false);
    // The preview counts by itself, while s1 is still missing for want of a partner.
    EXPECT_EQ(level->solvableTiles(), (std::vector<Tile*>{preview}));
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Model::Tiles
