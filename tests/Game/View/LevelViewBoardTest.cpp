// The level view's board: where tile views stand, which view a touch reaches, the hint and
// its timer, and what clearing a level leaves for the next one.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "Engine/Time/Time.h"
#include "Game/Model/Levels/Layer.h"
#include "Game/View/GameAssetsManager.h"
#include "Game/View/InputBlock.h"
#include "Game/View/LevelSceneFixture.h"
#include "TestSupport/CaseNames.h"
#include "TestSupport/ExpectedErrorLog.h"

namespace Tavorin::Tessaro::Game::View {
namespace {

using Model::Levels::Testing::FloorRow;
using Testing::LevelSceneFixture;

// Two plain pairs on the first layer and, half a tile to the right, a pair on the second
// that lies over the first layer's tiles.
const std::vector<std::vector<std::string>> kOverlapping = {
    {FloorRow(8)}, {"s1 s2 s1 s2"}, {"10s3 _ 10s3"}};

struct PositionCase {
    std::string name;
    int x, y, layer;
    Engine::Vector3 expected;
};
void PrintTo(const PositionCase& c, std::ostream* os) { *os << c.name; }

class TileViewPositionTest : public LevelSceneFixture, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(TileViewPositionTest, eachLayerLiesNineUnitsLeftAndTenAboveTheOneBelowAndDepthFallsWithXPlusY) {
    const auto& c = GetParam();
    // No level yet: offset and layer offset are zero.
    const Engine::Vector3 p = Tiles::TileView::CalculatePosition(*view, c.x, c.y, c.layer);
    EXPECT_FLOAT_EQ(p.x, c.expected.x);
    EXPECT_FLOAT_EQ(p.y, c.expected.y);
    EXPECT_FLOAT_EQ(p.z, c.expected.z);
}

INSTANTIATE_TEST_SUITE_P(Cells, TileViewPositionTest,
                         ::testing::Values(PositionCase{"first cell on layer one", 0, 0, 1, {48, -58, -2}},
                                           PositionCase{"cell two two on layer two", 2, 2, 2, {135, -164, -3.12f}},
                                           PositionCase{"floor cell", 0, 0, 0, {57, -68, -1}},
                                           PositionCase{"odd cell truncates", 1, 3, 1, {96, -232, -2.12f}}),
                         TestSupport::NameFrom<&PositionCase::name>{});

class LevelViewBoardTest : public LevelSceneFixture {};

TEST_F(LevelViewBoardTest, theBuiltBoardIsCentredOnTheViewWithOneViewPerTileAtItsFinalPlace) {
    auto* level = Start(kOverlapping);
    float minX = std::numeric_limits<float>::max(), maxX = -minX, minY = minX, maxY = -minX;
    for (auto* tile : level->allTiles()) {
        auto* tileView = ViewOf(*tile);
        ASSERT_NE(tileView, nullptr) << tile->name;
        EXPECT_TRUE(tileView->GetGameObject().ActiveSelf());
        const auto at = tileView->GetTransform().LocalPosition();
        const auto target = Tiles::TileView::CalculatePosition(*view, tile->x(), tile->y(), tile->layer()->index);
        EXPECT_NEAR(at.x, target.x, 0.01f) << tile->name;
        EXPECT_NEAR(at.y, target.y, 0.01f) << tile->name;
        minX = std::min(minX, at.x), maxX = std::max(maxX, at.x), minY = std::min(minY, at.y), maxY = std::max(maxY, at.y);
    }
    EXPECT_EQ(view->layerOffset(), 0);
    EXPECT_NEAR(minX + maxX, 0, 0.01f);
    EXPECT_NEAR(minY + maxY, 0, 0.01f);
}

TEST_F(LevelViewBoardTest, whereTwoTilesOverlapTheHigherLayerTakesTheTap) {
    Start(kOverlapping);
    auto* top = TileAt(2, 1, 0);
    auto* below = TileAt(1, 0, 0);
    ASSERT_TRUE(top && below);
    Tap(*top);
    EXPECT_EQ(view->level()->selectedTile(), top);
}

TEST_F(LevelViewBoardTest, twoTouchesBeginningInOneFrameBothReachTheirTiles) {
    auto* level = Start(kOverlapping);
    auto* left = TileAt(2, 1, 0);
    auto* right = TileAt(2, 5, 0);
    app.Backend().TouchDown(ScreenOf(*left), 0);
    app.Backend().TouchDown(ScreenOf(*right), 1);
    app.RunFrames(1);
    app.Backend().TouchUp(ScreenOf(*left), 0);
    app.Backend().TouchUp(ScreenOf(*right), 1);
    app.RunFrames(2);
    EXPECT_TRUE(left->removed());
    EXPECT_TRUE(right->removed());
    EXPECT_EQ(level->movesCount, 1);
}

TEST_F(LevelViewBoardTest, aTapWhileInputIsBlockedChangesNothing) {
    auto* level = Start(kOverlapping);
    {
        InputBlock block(*view);
        Tap(*TileAt(2, 1, 0));
        EXPECT_EQ(level->selectedTile(), nullptr);
    }
    Tap(*TileAt(2, 1, 0));
    EXPECT_EQ(level->selectedTile(), TileAt(2, 1, 0));
}

TEST_F(LevelViewBoardTest, aTapOnAHintedTileKeepsTheHintAndOneOnEmptySpaceHidesItAndRestartsTheTimer) {
    Start(kOverlapping);
    view->ShowHint();
    ASSERT_TRUE(view->hintPair());
    app.RunFrames(1);
    const auto* hinted = (*view->hintPair())[0];
    Tap(*hinted);
    ASSERT_NE(view->hintView(0), nullptr);
    EXPECT_TRUE(view->hintView(0)->ActiveSelf());
    app.TapScreen({5, 5});  // a corner of the screen, far from the board
    EXPECT_FALSE(view->hintView(0)->ActiveSelf());
    EXPECT_NEAR(view->nextHintAt(), Engine::Time::GameTime() + view->hintInterval(), 0.1);
}

TEST_F(LevelViewBoardTest, inBombModeAListedTileReachesItsViewWithoutFlippingAndAnUnlistedOneIsSwallowed) {
    auto* level = Start(kOverlapping);
    auto* listed = TileAt(2, 1, 0);
    auto* unlisted = TileAt(2, 5, 0);
    view->SetActiveTileNames({listed->name});
    view->ActivateBombMode();
    Tap(*unlisted);
    EXPECT_EQ(log.CountContaining(" clicked"), 0);
    Tap(*listed);
    EXPECT_EQ(log.CountContaining(listed->name + " StandardTile clicked"), 1);
    EXPECT_EQ(log.CountContaining("No tileview clicks during bomb mode"), 1);
    EXPECT_EQ(level->selectedTile(), nullptr);
}

TEST_F(LevelViewBoardTest, clearingALevelForgetsItsHintRestrictionAndTutorialTilesSoTheNextLevelTakesTaps) {
    auto* level = Start(kOverlapping);
    view->ShowHint();
    view->manualHintTiles = std::vector<Model::Tiles::Tile*>{TileAt(2, 1, 0), TileAt(2, 5, 0)};
    view->manualInitialBoosterTargetTiles = view->manualHintTiles;
    view->SetActiveTileNames({});
    (void)level;
    view->ClearLevel();
    EXPECT_FALSE(view->hintPair());
    EXPECT_FALSE(view->manualHintTiles);
    EXPECT_FALSE(view->manualInitialBoosterTargetTiles);
    // The next level's taps are not swallowed by the old restriction.
    view->StartLevel(Model::Levels::Testing::MakeLevel(kOverlapping, "\"totalMovesCount\": 0"));
    ASSERT_TRUE(app.RunUntil([&] { return view->levelViewInitialized() && view->levelRunning() && !view->inputBlocked(); }, 600));
    Tap(*TileAt(2, 1, 0));
    EXPECT_EQ(view->level()->selectedTile(), TileAt(2, 1, 0));
}

// The old board goes without a frame of its own: hidden the moment the level is cleared,
// whether or not the level screen is showing (taken out from under a hidden screen, it must
// not come up on whatever is in front), and freed over the frames that follow.
TEST_F(LevelViewBoardTest, aClearedBoardIsHiddenAtOnceAndItsViewsAreGoneAFewFramesLater) {
    for (const bool screenShown : {true, false}) {
        SCOPED_TRACE(screenShown ? "level screen shown" : "level screen hidden");
        Start(kOverlapping);
        std::vector<Engine::Ref<Engine::GameObject>> oldViews;
        // Every object of the old board by handle, which still compares once the object is gone.
        std::vector<Engine::Handle> oldObjects;
        const auto collect = [&](const auto& self, const Engine::GameObject& object) -> void {
            oldObjects.push_back(object.GetHandle());
            for (const auto* child : object.Children()) self(self, *child);
        };
        for (auto* child : view->GetGameObject().Children()) {
            oldViews.emplace_back(child);
            collect(collect, *child);
        }
        ASSERT_GT(oldViews.size(), 4u);
        view->SetVisible(screenShown);
        view->ClearLevel();
        EXPECT_EQ(view->GetGameObject().ChildCount(), 0u);
        for (const auto& old : oldViews) {
            ASSERT_TRUE(old.IsAlive());
            EXPECT_FALSE(old->ActiveInHierarchy()) << old->Name();
        }
        app.RunFrames(1);
        for (const auto& item : app.LastFrame().items)
            EXPECT_EQ(std::count(oldObjects.begin(), oldObjects.end(), item.object.GetHandle()), 0)
                << "drawn after the clear: " << item.objectPath;
        app.RunFrames(30);
        for (const auto& old : oldViews) EXPECT_FALSE(old.IsAlive());
        view->SetVisible(true);
    }
}

// A level cleared half-way through its start and the next level started at once: the first
// start must end there, even when the new level lands at the freed one's address (the usual
// case without a sanitizer), or it runs on into the new level's clock and board.
TEST_F(LevelViewBoardTest, aLevelClearedMidStartEndsItsStartAndTheNextLevelStartsOnce) {
    const char* timed = "\"totalMovesCount\": 0, \"totalSeconds\": 60";
    for (const float clearedAfter : {0.02f, 0.2f, 0.45f}) {
        SCOPED_TRACE("cleared after " + std::to_string(clearedAfter) + " s");
        view->StartLevel(Model::Levels::Testing::MakeLevel(kOverlapping, timed));
        app.AdvanceGameSeconds(clearedAfter);
        ASSERT_FALSE(view->levelViewInitialized());
        view->ClearLevel();
        view->StartLevel(Model::Levels::Testing::MakeLevel(kOverlapping, timed));
        ASSERT_TRUE(RunUntilPlayable());
        app.AdvanceGameSeconds(2);
        Model::Levels::Level* level = view->level();
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->pausedCounter, 0);
        EXPECT_LT(level->remainingSeconds(), 60);
        EXPECT_EQ(view->inputBlockedCounter(), 0);
        ExpectTileViewsFollowTheBoard();
        EXPECT_FALSE(log.Has(Engine::LogLevel::Error, "Level start failed"));
        view->ClearLevel();
    }
}

TEST_F(LevelViewBoardTest, aStartThatFailsOnAMissingTemplateClearsTheLevelAndLeavesInputFreeForTheNextStart) {
    TestSupport::ExpectedErrorLog expectedErrors;
    auto* assets = GameAssetsManager::instance();
    ASSERT_NE(assets, nullptr);
    Engine::DestroyImmediate(assets->GetGameObject("Tiles/KeyTile"));
    view->StartLevel(Model::Levels::Testing::MakeLevel({{FloorRow(8)}, {"k1 _ k1"}}, "\"totalMovesCount\": 0, \"keysCount\": 2"));
    app.RunFrames(5);
    EXPECT_GT(log.CountContaining("Level start failed"), 0);
    EXPECT_EQ(view->level(), nullptr);
    EXPECT_FALSE(view->levelRunning());
    EXPECT_EQ(view->inputBlockedCounter(), 0);
    auto* level = Start(kOverlapping);
    ASSERT_NE(level, nullptr);
    Tap(*TileAt(2, 1, 0));
    EXPECT_EQ(level->selectedTile(), TileAt(2, 1, 0));
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::View
