// The tile-kind controllers on a running board: the pair's solve sound, the key's flight to
// its lock and the lock's count-down, and the spreading tile's shots, lifts and returning
// infected tiles, with their timings.
#include <gtest/gtest.h>

#include <cmath>

#include "Engine/Time/Time.h"
#include "Game/Controller/ControllerSingletons.h"
#include "Game/Controller/Tiles/IconTileController.h"
#include "Game/Controller/Tiles/KeyTileController.h"
#include "Game/Controller/Tiles/ViralSpawnTileController.h"
#include "Game/Model/Levels/Layer.h"
#include "Game/Model/Tiles/KeyTile.h"
#include "Game/Model/Tiles/LockTile.h"
#include "Game/Model/Tiles/ViralSpawnTile.h"
#include "Game/View/LevelSceneFixture.h"
#include "Game/View/Tiles/KeyTileView.h"
#include "Game/View/Tiles/LockTileView.h"
#include "Game/View/Tiles/ViralSpawnTileView.h"
#include "TestSupport/ExpectedErrorLog.h"

namespace Tavorin::Tessaro::Game::Controller::Tiles {
namespace {

using Model::Levels::Testing::FloorRow;
using View::Testing::LevelSceneFixture;
using View::Tiles::TileView;

// Looks only at row y = 0 and goes through the global LevelView instance, so a level must be
// running before the call. Each token in a board string takes two x steps, so token i lies at x =
// 2 * i: in "k1 _ k1 _ _ _ _ _ l2" the lock is token 8 and is found at x = 16.
template <typename T>
T* KindAt(int layer, int x) {
    return Model::Levels::Testing::TileAt<T>(*View::LevelView::instance()->level(), layer, x, 0);
}

// Children of the level view named so, counted (clones flying over the board).
int CountChildren(const View::LevelView& view, const std::string& name) {
    // A child whose destruction has been requested no longer counts, even while it is still listed
    // among the children, so the result covers only clones that are still in use.
    int count = 0;
    for (auto* child : view.GetGameObject().Children())
        if (child->Name() == name && !child->IsDestroyRequested()) ++count;
    return count;
}

class IconTileControllerTest : public LevelSceneFixture {};

// Solves one pair by two taps and checks the end state after 0.75 s: the left view 50 units
// further left, the right one 50 further right, both destroyed. Two tiles are solved, yet the
// sound counter must read 1, so the sound belongs to the pair and not to each tile.
TEST_F(IconTileControllerTest, aPairPlaysTheSolveSoundOnceAndBothViewsFadeAndSlideApart) {
    TestSupport::ExpectedErrorLog expectedErrors;
    Start({{FloorRow(10)}, {"_ _ s1 _ _ s1"}});
    auto& controller = ControllerSingletons::Instance<IconTileController>();
    auto* left = TileAt(1, 4, 0);
    auto* right = TileAt(1, 10, 0);
    auto* leftView = ViewOf(*left);
    auto* rightView = ViewOf(*right);
    // Copied before the taps because the solve moves the views; read later, the positions would
    // already include the slide.
    const float leftX = leftView->GetTransform().LocalPosition().x, rightX = rightView->GetTransform().LocalPosition().x;
    Tap(*left);
    Tap(*right);
    app.AdvanceGameSeconds(0.75f);
    EXPECT_EQ(controller.solveSoundsPlayed(), 1);
    EXPECT_NEAR(leftView->GetTransform().LocalPosition().x, leftX - 50, 0.5f);
    EXPECT_NEAR(rightView->GetTransform().LocalPosition().x, rightX + 50, 0.5f);
    EXPECT_TRUE(leftView->destroyed());
    EXPECT_TRUE(rightView->destroyed());
}

class KeyTileControllerTest : public LevelSceneFixture {};

// Follows two keys to one lock and samples the nearer key's 0.9 s flight at about 0.45, 0.85 and
// 0.95 s. The lock must count down when a key lands, not when it sets off.
TEST_F(KeyTileControllerTest, aKeyFlying500UnitsTakes09SecondsAndIs25TimesItsSizeHalfWay) {
    TestSupport::ExpectedErrorLog expectedErrors;
    // A lock for two keys; the nearer key flies exactly 500 units.
    Start({{FloorRow(10)}, {"k1 _ k1 _ _ _ _ _ l2"}});
    auto* lock = KindAt<Model::Tiles::LockTile>(1, 16);
    ASSERT_NE(lock, nullptr);
    ASSERT_EQ(lock->requiredSolveCount, 2);
    auto* key = KindAt<Model::Tiles::KeyTile>(1, 4);
    auto* keyView = TileView::FindByTile<View::Tiles::KeyTileView>(*key);
    auto* lockView = ViewOf(*lock);
    // The icon is a child of the key view, so its place on the board is the sum of both local
    // positions.
    const Engine::Vector3 keyIcon = keyView->GetTransform().LocalPosition() + keyView->GetKeyIconChild()->GetTransform().LocalPosition();
    // Only the lock's view is moved; its tile keeps its cell. With y and z equal to the icon's,
    // the distance is purely the 500 units along x.
    lockView->GetTransform().SetLocalPosition({keyIcon.x + 500, keyIcon.y, keyIcon.z});
    const float initialScale = keyView->GetKeyIconChild()->GetTransform().LocalScale().x;
    EXPECT_NEAR(KeyTileController::FlightDuration(500), 0.9f, 1e-6f);
    Tap(*KindAt<Model::Tiles::KeyTile>(1, 0));
    Tap(*key);
    // The timing below starts here, once both icon clones hang under the level view.
    ASSERT_TRUE(app.RunUntil([&] { return CountChildren(*view, "KeyIcon") == 2; }, 10));
    app.AdvanceGameSeconds(0.45f);
    for (auto* child : view->GetGameObject().Children()) {
        if (child->Name() != "KeyIcon") continue;
        // Both clones are checked. The farther key is not exactly half-way at this moment, which
        // the tolerance of 5 percent of the initial scale has to absorb.
        EXPECT_NEAR(child->GetTransform().LocalScale().x, 2.5f * initialScale, 0.05f * initialScale);
    }
    // Now 0.85 s into a 0.9 s flight, so the lock must still ask for two keys; the next 0.1 s
    // passes the landing.
    app.AdvanceGameSeconds(0.4f);
    EXPECT_EQ(lock->requiredSolveCount, 2);
    app.AdvanceGameSeconds(0.1f);
    // The nearer key has landed; the farther one is still on its way.
    EXPECT_EQ(lock->requiredSolveCount, 1);
    ASSERT_TRUE(app.RunUntil([&] { return lock->requiredSolveCount == 0; }, 120));
    EXPECT_EQ(lock->queuedSolvesCount, 0);
}

TEST_F(KeyTileControllerTest, aLockCountsDownWithEachKeyAndKeysDropTheirsOnceTheLastLockIsGone) {
    TestSupport::ExpectedErrorLog expectedErrors;
    Start({{FloorRow(10)}, {"k1 _ k1 _ k2 _ k2 _ _ l1"}});
    auto* lock = KindAt<Model::Tiles::LockTile>(1, 18);
    auto* lockView = TileView::FindByTile<View::Tiles::LockTileView>(*lock);
    ASSERT_NE(lockView, nullptr);
    // Raised by hand so that three of the four keys on the board are needed: the first pair brings
    // the count from 3 to 1, the next key to 0, and the fourth is left over. TriggerUpdated tells
    // the view about the direct write.
    lock->requiredSolveCount = 3;
    lock->TriggerUpdated();
    app.RunFrames(1);
    EXPECT_EQ(lockView->shownState(), "Remaining3");
    auto* secondKey = KindAt<Model::Tiles::KeyTile>(1, 8);
    Tap(*KindAt<Model::Tiles::KeyTile>(1, 0));
    Tap(*KindAt<Model::Tiles::KeyTile>(1, 4));
    ASSERT_TRUE(app.RunUntil([&] { return lock->requiredSolveCount == 1; }, 120));
    app.RunFrames(2);
    EXPECT_EQ(lockView->shownState(), "Remaining1");
    EXPECT_FALSE(lockView->destroying());
    // The last key arrives from the second pair's first tile; its partner finds no lock left.
    Tap(*secondKey);
    Tap(*KindAt<Model::Tiles::KeyTile>(1, 12));
    ASSERT_TRUE(app.RunUntil([&] { return lockView->destroying(); }, 120));
    EXPECT_TRUE(lockView->solvedChild()->ActiveSelf());
    EXPECT_EQ(lockView->shownState(), "");
    // The leftover key's routine has to end as well; if it kept waiting for a lock, the count of
    // running coroutines would not reach zero.
    EXPECT_TRUE(app.RunUntil([&] { return view->runningCoroutinesCount() == 0; }, 300));
    EXPECT_TRUE(lock->removed());
}

TEST_F(KeyTileControllerTest, aKeySentOnceIsNeverSentAgainWhenItsTileIsLaterSolved) {
    Start({{FloorRow(10)}, {"k1 _ k1 _ _ _ _ l1"}});
    auto* lock = KindAt<Model::Tiles::LockTile>(1, 14);
    // Three leaves room to notice a key sent twice: the direct send makes it 2 and the partner's
    // key 1, while a repeated send would end at 0.
    lock->requiredSolveCount = 3;
    auto* key = KindAt<Model::Tiles::KeyTile>(1, 0);
    auto& controller = ControllerSingletons::Instance<KeyTileController>();
    // A bomb sends the key and the tile stays on the board (fog); then the tile is paired.
    controller.Solve(*key);
    // The second call must queue nothing: the queued count stays at 1 and the refusal is logged
    // once.
    controller.Solve(*key);
    EXPECT_EQ(lock->queuedSolvesCount, 1);
    EXPECT_EQ(log.CountContaining("its key was sent already"), 1);
    ASSERT_TRUE(app.RunUntil([&] { return lock->requiredSolveCount == 2; }, 120));
    // The key-less tile may have turned into a plain one in its place meanwhile.
    auto* layer = view->level()->GetLayer(1);
    Tap(*layer->GetTileAtPosition(0, 0));
    Tap(*layer->GetTileAtPosition(4, 0));
    EXPECT_TRUE(app.RunUntil([&] { return view->runningCoroutinesCount() == 0; }, 300));
    // Only the partner's key arrived.
    EXPECT_EQ(lock->requiredSolveCount, 1);
    EXPECT_EQ(lock->queuedSolvesCount, 0);
}

class ViralSpawnTileControllerTest : public LevelSceneFixture {
protected:
    ViralSpawnTileController& controller() { return ControllerSingletons::Instance<ViralSpawnTileController>(); }
};

TEST_F(ViralSpawnTileControllerTest, twoSpawnsInOneMoveShoot03SecondsApartAndLeaveInputFreeAfterwards) {
    Start({{FloorRow(10)}, {"s1 _ w1 _ s2 _ s3", "s3 _ s2 _ s1 _ w1"}});
    auto* spawner = KindAt<Model::Tiles::ViralSpawnTile>(1, 4);
    auto* first = TileAt(1, 0, 0);
    auto* second = TileAt(1, 8, 0);
    // The event is raised directly, so no moves have to be played. The null argument means that no
    // new tile comes with the shot.
    auto& shots = Model::Tiles::ViralSpawnTile::OnTileSpawned();
    shots.Invoke(*spawner, nullptr, {first});
    shots.Invoke(*spawner, nullptr, {second});
    // Checked before any frame runs: input has to be blocked within the event call itself, not
    // when the first shot appears.
    EXPECT_TRUE(view->inputBlocked());
    app.RunFrames(2);
    EXPECT_EQ(CountChildren(*view, "ViralInfectFlyAnimation"), 1);
    // Two frames plus 0.25 s is still short of the 0.3 s gap, so there is one shot; another 0.1 s
    // passes it, and the second joins the first, which is still flying.
    app.AdvanceGameSeconds(0.25f);
    EXPECT_EQ(CountChildren(*view, "ViralInfectFlyAnimation"), 1);
    app.AdvanceGameSeconds(0.1f);
    EXPECT_EQ(CountChildren(*view, "ViralInfectFlyAnimation"), 2);
    EXPECT_TRUE(app.RunUntil([&] { return !view->inputBlocked(); }, 120));
    ExpectTileViewsFollowTheBoard();
}

// Needs no board, since the overshoot depends on the index alone. Each value is 1.5 times the one
// before: 5, 7.5, 11.25.
TEST(ViralSpawnTileControllerLiftTest, liftedTilesRiseLastFirstWithGrowingOvershoots) {
    EXPECT_FLOAT_EQ(ViralSpawnTileController::LiftOvershoot(0), 5);
    EXPECT_FLOAT_EQ(ViralSpawnTileController::LiftOvershoot(1), 7.5f);
    EXPECT_FLOAT_EQ(ViralSpawnTileController::LiftOvershoot(2), 11.25f);
}

TEST_F(ViralSpawnTileControllerTest, aLiftedTileWithoutViewLeavesInputFreeAndTheNewTileGetsItsView) {
    Start({{FloorRow(10)}, {"s1 _ w1 _ s2 _ s3", "s3 _ s2 _ s1 _ w1"}});
    auto* spawner = KindAt<Model::Tiles::ViralSpawnTile>(1, 4);
    auto* infected = TileAt(1, 0, 0);
    auto* lifted = TileAt(1, 8, 0);
    auto* spawned = TileAt(1, 12, 0);
    // Both views are removed beforehand: the lifted tile's, to force the failed lookup, and the
    // spawned tile's, so that a view found at the end must have been made by the controller.
    ViewOf(*lifted)->Destroy();
    ViewOf(*spawned)->Destroy();
    ASSERT_EQ(ViewOf(*spawned), nullptr);
    Model::Tiles::ViralSpawnTile::OnTileSpawned().Invoke(*spawner, spawned, {infected, lifted});
    EXPECT_TRUE(app.RunUntil([&] { return !view->inputBlocked(); }, 120));
    // The missing view must be reported and must not stop the routine, or input would stay
    // blocked.
    EXPECT_TRUE(log.CountContaining("Cannot find TileView for " + lifted->ToString()) >= 1);
    auto* spawnedView = ViewOf(*spawned);
    ASSERT_NE(spawnedView, nullptr);
    EXPECT_TRUE(spawnedView->GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(spawnedView->tileSetChild()->ActiveSelf());
}

TEST_F(ViralSpawnTileControllerTest, anInfectedTile400UnitsAwayFlies08SecondsThenFadesIn04) {
    Start({{FloorRow(10)}, {"s1 _ w1 _ s2 _ s3", "s3 _ s2 _ s1 _ w1"}});
    auto* spawner = KindAt<Model::Tiles::ViralSpawnTile>(1, 4);
    auto* spawnerView = ViewOf(*spawner);
    auto* infected = TileAt(1, 0, 2);
    auto* infectedView = ViewOf(*infected);
    const Engine::Vector3 target = spawnerView->targetPosition();
    // Sets the distance to exactly 400 units along x, whatever the board's layout, which gives the
    // 0.8 s flight.
    infectedView->SetTargetPosition({target.x + 400, target.y, target.z});
    const int counterBefore = spawner->counter;
    controller().OnViralTileSolved(*infectedView, nullptr, *spawner);
    EXPECT_TRUE(view->inputBlocked());
    // At 0.75 s the tile is still flying and the spawner's counter is unchanged; at 0.85 s it has
    // arrived and the counter has grown, while the view lives on for its 0.4 s fade.
    app.AdvanceGameSeconds(0.75f);
    EXPECT_EQ(spawner->counter, counterBefore);
    app.AdvanceGameSeconds(0.1f);
    EXPECT_GT(spawner->counter, counterBefore);
    EXPECT_FALSE(infectedView->destroyed());
    ASSERT_TRUE(app.RunUntil([&] { return infectedView->destroyed(); }, 60));
    // Input must already be free in the frame in which the view is found destroyed, with no
    // further waiting.
    EXPECT_FALSE(view->inputBlocked());
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Controller::Tiles
