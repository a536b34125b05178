// A tile view follows its tile one frame late and once per frame, hides the icon of a covered
// tile, and leaves the lookups when it goes. A view hidden meanwhile (the board builds up
// hidden) catches up on what its tile did once it shows.
#include <gtest/gtest.h>

#include <string>

#include "Game/Model/Tiles/Tile.h"
#include "Game/View/LevelSceneFixture.h"
#include "TestSupport/ExpectedErrorLog.h"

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

// What reached the view while hidden, and whether it arrived before the view went (its routine
// stopped by the hiding) or while it was hidden.
struct HiddenCase {
    std::string name;
    bool solve;
    bool pendingWhenHidden;
};
void PrintTo(const HiddenCase& c, std::ostream* os) { *os << c.name; }

class TileViewHiddenTest : public LevelSceneFixture, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(TileViewHiddenTest, whatItsTileDidWhileTheViewWasHiddenShowsOnceTheViewShows) {
    TestSupport::ExpectedErrorLog expectedErrors;
    const HiddenCase& c = GetParam();
    Start(kCovered);
    auto* left = TileAt(2, 0, 0);
    auto* right = TileAt(2, 8, 0);
    auto* leftView = ViewOf(*left);
    auto* face = leftView->tileSetSpriteRenderer();
    ASSERT_NE(face, nullptr);
    face->sprite = "stale";
    const auto event = [&] {
        if (c.solve)
            left->Solve(right);
        else
            left->TriggerUpdated();
    };
    if (c.pendingWhenHidden) event();
    leftView->GetGameObject().SetActive(false);
    if (!c.pendingWhenHidden) event();
    app.RunFrames(2);
    leftView->GetGameObject().SetActive(true);
    if (c.solve) {
        app.AdvanceGameSeconds(0.75f);
        EXPECT_TRUE(leftView->destroyed()) << "a solved tile's view stays on the board";
        EXPECT_EQ(ViewOf(*left), nullptr);
        return;
    }
    app.RunFrames(1);
    EXPECT_EQ(face->sprite, "Tiles/TileAccessible");
    // Later updates reach it as before.
    face->sprite = "stale";
    left->TriggerUpdated();
    app.RunFrames(1);
    EXPECT_EQ(face->sprite, "Tiles/TileAccessible");
}

INSTANTIATE_TEST_SUITE_P(Events, TileViewHiddenTest,
                         ::testing::Values(HiddenCase{"updatedWhileHidden", false, false},
                                           HiddenCase{"updatePendingWhenHidden", false, true},
                                           HiddenCase{"solvedWhileHidden", true, false},
                                           HiddenCase{"solvePendingWhenHidden", true, true}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace Tavorin::Tessaro::Game::View
