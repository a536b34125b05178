/*
 * Checks a board layer on small boards written as text: which positions take a tile, what the free
 * rule says of it, how clashes and misuse are refused, when cached flags may be read, and when
 * tiles fall. Boards list their layers from the floor up, and a standard tile spans two by two
 * cells. Flags are cached, so after a change the layers have to be validated before a flag is
 * read; questions about cells and positions need no such step.
 */
#include "Game/Model/Levels/Layer.h"

#include <gtest/gtest.h>

#include "Game/Model/Levels/BoardTestSupport.h"
#include "Game/Model/Tiles/GhostTile.h"
#include "Game/Model/Tiles/StandardTile.h"
#include "Game/Model/Tiles/TileFactory.h"
#include "TestSupport/CaseNames.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
namespace {

using Testing::MakeLevel;
using Testing::TileAt;

// Position and name come before SetLayer, because a tile on a layer refuses a new position and a
// layer refuses a tile without a name. When SetLayer throws, AddTile is not reached, so a refused
// tile stays out of the level's tile list though the level has adopted it.
Tiles::Tile& Place(Level& level, int layerIndex, int x, int y, const std::string& className = "StandardTile") {
    auto* tile = level.Adopt(Tiles::TileFactory::NewInstance(className));
    tile->SetX(x);
    tile->SetY(y);
    tile->name = "T" + std::to_string(layerIndex) + "_" + std::to_string(x) + "_" + std::to_string(y);
    tile->SetLayer(level.GetLayer(layerIndex));
    level.AddTile(*tile);
    return *tile;
}

struct BoundsCase {
    int x;
    int y;
    bool accepted;
};

void PrintTo(const BoundsCase& c, std::ostream* out) { *out << "(" << c.x << ", " << c.y << ")"; }

class LayerBoundsTest : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(LayerBoundsTest, positionsInsideTheOverscanAreAcceptedAndOthersRejected) {
    auto level = MakeLevel({{"F"}, {"_"}});
    const auto& c = GetParam();
    if (c.accepted) {
        auto& tile = Place(*level, 1, c.x, c.y);
        // The tile is asked for by its far corner: one placed at x 18 also covers column 19, past
        // the last x at which a tile may start.
        EXPECT_EQ(level->GetLayer(1)->GetTileAtPosition(c.x + 1, c.y + 1), &tile);
    } else {
        try {
            Place(*level, 1, c.x, c.y);
            FAIL() << "placed at " << c.x << "/" << c.y;
        } catch (const std::out_of_range& e) {
            EXPECT_EQ(std::string(e.what()),
                      "Invalid tile position: layer:1  x:" + std::to_string(c.x) + "  y:" + std::to_string(c.y));
        }
    }
}

// Each limit is tried with the last accepted value and the first refused one while the other
// coordinate stays 0: x runs from -3 to 18 and y from -3 to 20.
INSTANTIATE_TEST_SUITE_P(Bounds, LayerBoundsTest,
                         ::testing::Values(BoundsCase{18, 0, true}, BoundsCase{19, 0, false}, BoundsCase{0, 20, true},
                                           BoundsCase{0, 21, false}, BoundsCase{-3, 0, true}, BoundsCase{-4, 0, false},
                                           BoundsCase{0, -3, true}, BoundsCase{0, -4, false}));

// The tile under test is the standard tile at x 4 of layer 1; the neighbours vary.
struct FreeRuleCase {
    const char* description;
    std::vector<std::vector<std::string>> layers;
    bool accessible;
    bool blockedLeft;
    bool blockedRight;
    bool fullyVisible;
    // Not the opposite of fullyVisible: a half covered tile has both flags false.
    bool fullyCovered;
};

void PrintTo(const FreeRuleCase& c, std::ostream* out) { *out << c.description; }

class FreeRuleTest : public ::testing::TestWithParam<FreeRuleCase> {};

// A tile is accessible when nothing opaque lies over it and at least one side is open. No Validate
// is needed here, as MakeLevel hands the board over with its flags ready to read.
TEST_P(FreeRuleTest, flagsFollowNeighboursAndTilesAbove) {
    const auto& c = GetParam();
    auto level = MakeLevel(c.layers);
    auto* tile = TileAt(*level, 1, 4, 0);
    ASSERT_NE(tile, nullptr) << c.description;
    EXPECT_EQ(tile->isAccessible(), c.accessible) << c.description;
    EXPECT_EQ(tile->isBlockedLeft(), c.blockedLeft) << c.description;
    EXPECT_EQ(tile->isBlockedRight(), c.blockedRight) << c.description;
    EXPECT_EQ(tile->isFullyVisible(), c.fullyVisible) << c.description;
    EXPECT_EQ(tile->isFullyCovered(), c.fullyCovered) << c.description;
}

const std::string floor6 = Testing::FloorRow(6);

// Each word of a row is two cells wide, so the third word stands at x 4. Leading digits shift a
// tile by single cells: 01s as the fourth word stands at x 6, y 1 and shares row 1 with the tile
// under test, enough to block its right side. 10s as the fifth word starts at x 9, so the cells
// right of the tile stay empty.
INSTANTIATE_TEST_SUITE_P(
    Neighbours, FreeRuleTest,
    ::testing::Values(
        FreeRuleCase{"alone on the top layer", {{floor6}, {"_ _ s"}}, true, false, false, true, false},
        FreeRuleCase{"one opaque neighbour", {{floor6}, {"_ s s"}}, true, true, false, true, false},
        FreeRuleCase{"neighbours on both sides", {{floor6}, {"_ s s s"}}, false, true, true, true, false},
        // A left neighbour half a tile lower still touches one cell of the left side.
        FreeRuleCase{"half-offset neighbours", {{floor6}, {"_ s s 01s"}}, false, true, true, true, false},
        FreeRuleCase{"half-shifted neighbour leaves a gap", {{floor6}, {"_ s s _ 10s"}}, true, true, false, true, false},
        FreeRuleCase{"covered by a full tile", {{floor6}, {"_ _ s"}, {"_ _ s"}}, false, false, false, false, true},
        FreeRuleCase{"half covered", {{floor6}, {"_ _ s"}, {"_ _ 10s"}}, false, false, false, false, false}),
    TestSupport::NameFrom<&FreeRuleCase::description>{});

TEST(LayerTest, ghostNeitherBlocksNorCoversButHoldsItsCells) {
    auto level = MakeLevel({{Testing::FloorRow(6)}, {"s _ s"}, {"_"}});
    Place(*level, 1, 2, 0, "GhostTile");  // between the two standard tiles
    Place(*level, 2, 0, 0, "GhostTile");  // on top of the left one
    level->Validate(false);
    auto* left = TileAt(*level, 1, 0, 0);
    auto* right = TileAt(*level, 1, 4, 0);
    EXPECT_TRUE(left->isAccessible());
    EXPECT_TRUE(left->isFullyVisible());
    EXPECT_FALSE(right->isBlockedLeft());
    EXPECT_THROW(Place(*level, 1, 3, 0), std::logic_error);
}

TEST(LayerTest, removedTileBlocksNothingAndItsCellsCanBeTaken) {
    auto level = MakeLevel({{Testing::FloorRow(6)}, {"s s s"}, {"_ s"}});
    auto* middle = TileAt(*level, 1, 2, 0);
    // The middle tile starts blocked on both sides and covered. Taking away the left neighbour and
    // the cover is enough to free it; the right neighbour may stay.
    TileAt(*level, 1, 0, 0)->SetRemoved(true);
    TileAt(*level, 2, 2, 0)->SetRemoved(true);
    level->Validate(false);
    EXPECT_TRUE(middle->isAccessible());
    EXPECT_TRUE(middle->isFullyVisible());
    auto& replacement = Place(*level, 1, 0, 0);
    EXPECT_EQ(level->GetLayer(1)->GetTileAtPosition(0, 0), &replacement);
}

TEST(LayerTest, overlapIsRefusedAndLeavesNoCellOfTheNewTile) {
    auto level = MakeLevel({{Testing::FloorRow(6)}, {"s"}});
    try {
        // The standing tile covers cells 0 and 1 both ways and the new one 1 and 2, so they share
        // just the cell (1, 1).
        Place(*level, 1, 1, 1);
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_EQ(std::string(e.what()), "Layer 1 already has a tile at 1/1: Tile_L1_Y0_X0 (T1_1_1 wants to go there)");
    }
    // (1, 2) and (2, 1) would have been written before the clash was found had it not been undone.
    EXPECT_EQ(level->GetLayer(1)->GetCell(2, 2), nullptr);
    EXPECT_EQ(level->GetLayer(1)->GetCell(1, 1), TileAt(*level, 1, 0, 0));
}

TEST(LayerTest, placementMisuseIsRefused) {
    auto level = MakeLevel({{"F"}, {"s"}});
    auto* tile = TileAt(*level, 1, 0, 0);
    // A position is fixed while the tile is on a layer; SetLayer(nullptr) has to come first, as in
    // the "moved aside" case below.
    EXPECT_THROW(tile->SetX(4), std::logic_error);
    EXPECT_THROW(tile->SetY(4), std::logic_error);
    auto* unnamed = level->Adopt(Tiles::TileFactory::NewInstance("StandardTile"));
    unnamed->SetX(6);
    try {
        unnamed->SetLayer(level->GetLayer(1));
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot add tile without name to layer!");
    }
}

TEST(LayerTest, readingAStaleCacheThrowsInsteadOfRecomputing) {
    auto level = MakeLevel({{Testing::FloorRow(4)}, {"s s"}, {"s"}});
    auto* lower = TileAt(*level, 1, 2, 0);
    auto* upper = TileAt(*level, 2, 0, 0);
    upper->SetRemoved(true);  // invalidates layers 2 and 1
    try {
        (void)upper->isAccessible();
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "layer is invalid!");
    }
    // Layer 2 alone is made valid again, so layer 1 is still stale. The removal did not invalidate
    // the floor's own layer, which is why the message now speaks of the next layer: visibility
    // depends on the layer above.
    level->GetLayer(2)->Validate();
    try {
        (void)TileAt(*level, 0, 0, 0)->isFullyVisible();  // floor under an invalid layer 1
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "next layer is invalid!");
    }
    level->Validate(false);
    EXPECT_TRUE(lower->isAccessible());
}

TEST(LayerTest, tilesOverATwoLayerHoleFallTwoLayersAndNoneFallsOntoTheFloor) {
    auto level = MakeLevel({{Testing::FloorRow(6)}, {"_ s"}, {"_ s"}, {"s s"}});
    auto* overHole = TileAt(*level, 3, 0, 0);
    auto* overStack = TileAt(*level, 3, 2, 0);
    int fellEvents = 0;
    auto subscription = overHole->OnFellDown.Subscribe([&] { ++fellEvents; });
    level->FallDown();
    EXPECT_EQ(overHole->layer()->index, 1);
    // The event fires once per layer fallen: from 3 to 2, then from 2 to 1.
    EXPECT_EQ(fellEvents, 2);
    EXPECT_EQ(overStack->layer()->index, 3);
    EXPECT_EQ(TileAt(*level, 1, 2, 0)->layer()->index, 1);  // layer 1 stays over the floor
}

// A fall pass that dropped nothing is not repeated until a layer changes; emptying the cells
// under a tile must bring the pass back, whatever empties them.
struct EmptiedBelowCase {
    const char* description;
    void (*empty)(Level& level, Tiles::Tile& below);
};

void PrintTo(const EmptiedBelowCase& c, std::ostream* out) { *out << c.description; }

class LayerFallAfterChangeBelowTest : public ::testing::TestWithParam<EmptiedBelowCase> {};

TEST_P(LayerFallAfterChangeBelowTest, aTileFallsOnceTheCellsUnderItAreEmptied) {
    auto level = MakeLevel({{Testing::FloorRow(6)}, {"s s _"}, {"s"}});
    auto* upper = TileAt(*level, 2, 0, 0);
    // This first pass finds the tile held up and drops nothing. It has to run, because the test is
    // about a later pass being skipped as needless although the cells below have changed since.
    level->TilesSolved(MoveReason::NoMove);
    ASSERT_EQ(upper->layer()->index, 2) << "held up by the tile below";
    GetParam().empty(*level, *TileAt(*level, 1, 0, 0));
    level->TilesSolved(MoveReason::NoMove);
    EXPECT_EQ(upper->layer()->index, 1);
}

INSTANTIATE_TEST_SUITE_P(
    WaysToEmpty, LayerFallAfterChangeBelowTest,
    ::testing::Values(EmptiedBelowCase{"removed", [](Level&, Tiles::Tile& below) { below.SetRemoved(true); }},
                      EmptiedBelowCase{"solved by a hit", [](Level&, Tiles::Tile& below) { below.Solve(&below); }},
                      EmptiedBelowCase{"moved aside",
                                       [](Level& level, Tiles::Tile& below) {
                                           // SetX is refused on a layer, so the tile is lifted off
                                           // first. The row leaves x 4 free, so it can stand
                                           // there, and the cells under the upper tile become
                                           // empty.
                                           below.SetLayer(nullptr);
                                           below.SetX(4);
                                           below.SetLayer(level.GetLayer(1));
                                       }}),
    TestSupport::NameFrom<&EmptiedBelowCase::description>{});

TEST(LayerTest, firstEmptyLayerSkipsTheFloorAndAppendsWhenAllHoldTiles) {
    auto level = MakeLevel({{"F"}, {"s"}, {"_"}});
    EXPECT_EQ(level->GetFirstEmptyLayer().index, 2);
    Place(*level, 2, 4, 0);
    // No layer above the floor is empty now, so the question itself adds layer 3, which brings the
    // count to 4.
    EXPECT_EQ(level->GetFirstEmptyLayer().index, 3);
    EXPECT_EQ(level->layerCount(), 4);
    // A removed tile still on its layer keeps the layer from being empty.
    auto level2 = MakeLevel({{"F"}, {"s"}, {"s"}});
    TileAt(*level2, 2, 0, 0)->SetRemoved(true);
    EXPECT_EQ(level2->GetFirstEmptyLayer().index, 3);
}

TEST(LevelGeometryTest, tileAtPositionIsTheTopmostNonRemovedTile) {
    auto level = MakeLevel({{"F"}, {"s"}, {"s"}});
    EXPECT_EQ(level->GetTileAtPosition(1, 1), TileAt(*level, 2, 0, 0));
    // The lookup passes over a removed tile at once, with no Validate in between, and finds the
    // one beneath.
    TileAt(*level, 2, 0, 0)->SetRemoved(true);
    EXPECT_EQ(level->GetTileAtPosition(1, 1), TileAt(*level, 1, 0, 0));
    EXPECT_EQ(level->GetTileAtPosition(5, 5), nullptr);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Model::Levels
