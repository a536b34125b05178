// A tile view follows its tile one frame late and once per frame, hides the icon of a covered
// tile, and leaves the lookups when it goes.
#include <gtest/gtest.h>

#include "Game/Model/Tiles/Tile.h"
#include "Game/View/LevelSceneFixture.h"

namespace Tavorin::Tessaro::Game::View {
namespace {

using Model::Levels::Testing::FloorRow;
using Testing::LevelSceneFixture;

// On the first layer a pair under the second layer's pair, and a middle tile blocked on both sides.
const std::vector<std::vector<std::string>> kCovered = {{FloorRow(8)}, {"s1 s4 s4 _ s1"}, {"s3 _ _ _ s3"}};

class TileViewTest : public LevelSceneFixture {};

TEST_F(TileViewTest, manyUpdatesInOneFrameRedrawOnceInTheNextFrame) {
    Start(kCovered);
    auto* tile = TileAt(2, 0, 0);
    auto* tileView = ViewOf(*tile);
    auto* face = tileView->tileSetSpriteRenderer();
    ASSERT_NE(face, nullptr);
    face->sprite = "stale";
    tile->TriggerUpdated();
    tile->TriggerUpdated();
    tile->TriggerUpdated();
    EXPECT_EQ(face->sprite, "stale");
    app.RunFrames(1);
    EXPECT_EQ(face->sprite, "Tiles/TileAccessible");
    // One routine ran for the three events: the guard is clear again for the next one.
    face->sprite = "stale";
    tile->TriggerUpdated();
    app.RunFrames(1);
    EXPECT_EQ(face->sprite, "Tiles/TileAccessible");
}

TEST_F(TileViewTest, aCoveredTileHidesItsIconAndShowsItOnceUncovered) {
    Start(kCovered);
    auto* covered = TileAt(1, 0, 0);
    auto* tileView = ViewOf(*covered);
    ASSERT_TRUE(covered->isFullyCovered());
    ASSERT_NE(tileView->iconChild(), nullptr);
    EXPECT_FALSE(tileView->iconChild()->ActiveSelf());
    Tap(*TileAt(2, 0, 0));
    Tap(*TileAt(2, 8, 0));
    app.RunFrames(3);
    EXPECT_FALSE(covered->isFullyCovered());
    EXPECT_TRUE(tileView->iconChild()->ActiveSelf());
}

TEST_F(TileViewTest, aSolvedPairFadesAndItsViewsLeaveTheLookupsAtOnce) {
    Start(kCovered);
    auto* left = TileAt(2, 0, 0);
    auto* right = TileAt(2, 8, 0);
    auto* leftView = ViewOf(*left);
    Tap(*left);
    Tap(*right);
    // A pair fades and slides for 0.7 s before its views go.
    app.AdvanceGameSeconds(0.75f);
    EXPECT_TRUE(left->removed());
    EXPECT_TRUE(leftView->destroyed());
    EXPECT_EQ(ViewOf(*left), nullptr);
    EXPECT_EQ(leftView->GetGameObject().Name(), left->name + "_solving");
    EXPECT_EQ(leftView->tileSetChild(), nullptr);
}

TEST_F(TileViewTest, aBlockedTileWobblesAndIsNotSelected) {
    auto* level = Start(kCovered);
    auto* blocked = TileAt(1, 2, 0);
    ASSERT_FALSE(blocked->isAccessible());
    Tap(*blocked);
    EXPECT_EQ(level->selectedTile(), nullptr);
    EXPECT_EQ(log.CountContaining(blocked->name + " wobble"), 1);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::View
