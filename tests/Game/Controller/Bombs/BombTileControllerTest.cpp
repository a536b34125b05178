// What every bomb kind shares: the aim's highlight of the tiles a target hits with the
// ghosts that fill its empty places, and the way back when the aim moves on.
#include "Game/Controller/Tiles/BombTileController.h"

#include <gtest/gtest.h>

#include "Engine/Animation/Animator.h"

#include "Game/Controller/ControllerSingletons.h"
#include "Game/Controller/Tiles/InstantBombTileController.h"
#include "Game/Model/Tiles/BombTile.h"
#include "Game/Model/Tiles/GhostTile.h"
#include "Game/Model/Tiles/TileFactory.h"
#include "Game/View/LevelSceneFixture.h"
#include "Game/View/Tiles/TileView.h"
#include "TestSupport/ExpectedErrorLog.h"

namespace Tavorin::Tessaro::Game::Controller::Tiles {
namespace {

using View::Tiles::TileView;

// Each highlight test builds a level, makes a bomb, asks it for a target and runs the controller's
// coroutines on that target. The same target object has to go to both the highlight and the
// unhighlight, because the highlight records the ghosts it makes in target.ghostTiles.
class BombTileControllerTest : public View::Testing::LevelSceneFixture {
protected:
    // Call Start first, as the bomb is adopted by the current level. The plain pointer is taken
    // before the move and the level owns the tile from then on. No board position is set, so the
    // tests pass the landing place to GetTarget themselves.
    Model::Tiles::BombTile* MakeBomb(const std::string& kind) {
        auto made = Model::Tiles::TileFactory::NewInstance(kind + "BombTile");
        auto* bomb = dynamic_cast<Model::Tiles::BombTile*>(made.get());
        view->level()->Adopt(std::move(made));
        bomb->SetLevel(view->level());
        bomb->name = "SPAWNED_BOMB_0";
        return bomb;
    }
    BombTileController& controller() { return ControllerSingletons::Instance<InstantBombTileController>(); }
    // Counts ghosts as well as hit tiles. Destroyed views are left out because they can still be
    // listed among the children.
    int ActivatedViews() const {
        int count = 0;
        for (auto* child : view->GetGameObject().Children())
            if (auto* tileView = child->GetComponent<TileView>(); tileView && !tileView->destroyed() && tileView->activated()) ++count;
        return count;
    }
    int LiveGhostViews() const {
        int count = 0;
        for (auto* child : view->GetGameObject().Children())
            if (auto* tileView = child->GetComponent<TileView>();
                tileView && !tileView->destroyed() && dynamic_cast<Model::Tiles::GhostTile*>(tileView->tile()))
                ++count;
        return count;
    }
    // A disabled animator counts as not affected, even if its current state still bears that name.
    static bool InAffectedState(const TileView& tileView) {
        const auto* animator = tileView.GetGameObject().GetComponent<Engine::Animator>();
        return animator && animator->Enabled() && animator->CurrentStateName() == BombTileController::AFFECTED_STATE;
    }
};

TEST_F(BombTileControllerTest, aHighlightActivatesTheHitTilesAndItsGhostsAndTheUnhighlightUndoesBoth) {
    // Two tiles in a row of five places: the line bomb's target lacks three.
    Start({{"_"}, {"_ _ s1 _ s1"}});
    auto* bomb = MakeBomb("Horizontal");
    // x counts cells, two per tile, so the five places start at 0, 2, 4, 6 and 8, and x = 4 is the
    // first s1.
    auto* tile = TileAt(1, 4, 0);
    auto target = bomb->GetTarget(tile->x(), tile->y(), tile->x(), tile->y());
    ASSERT_TRUE(target.isAffecting);
    const int hits = static_cast<int>(target.affectedTiles.size());
    ASSERT_EQ(hits, 2);

    // The counts below are read with no frame in between, so the highlight must activate the tiles
    // and create the ghosts before its first wait.
    controller().StartRoutine(controller().HighlightAffectedTilesCo(target));
    const int ghosts = static_cast<int>(target.ghostTiles.size());
    ASSERT_GT(ghosts, 0) << "the fixture must show ghosts";
    EXPECT_EQ(ActivatedViews(), hits + ghosts);
    EXPECT_EQ(LiveGhostViews(), ghosts);
    app.AdvanceGameSeconds(0.3f);
    for (auto* hit : target.affectedTiles) EXPECT_TRUE(InAffectedState(*ViewOf(*hit))) << hit->ToString();

    // Copied first, so that the removed check below does not depend on what the unhighlight does
    // to target.ghostTiles.
    std::vector<Model::Tiles::Tile*> ghostTiles = target.ghostTiles;
    controller().StartRoutine(controller().UnhighlightAffectedTilesCo(target));
    EXPECT_EQ(ActivatedViews(), 0);
    EXPECT_EQ(LiveGhostViews(), 0);
    for (auto* ghost : ghostTiles) EXPECT_TRUE(ghost->removed());
    app.AdvanceGameSeconds(0.5f);
    for (auto* hit : target.affectedTiles) {
        EXPECT_FALSE(InAffectedState(*ViewOf(*hit))) << hit->ToString();
        const auto at = ViewOf(*hit)->GetTransform().LocalPosition(), home = ViewOf(*hit)->targetPosition();
        EXPECT_NEAR(at.x, home.x, 0.5f);
        EXPECT_NEAR(at.y, home.y, 0.5f);
    }
}

// Both coroutines start in the same frame, while the delayed hit looks are still pending. A delay
// that runs out after the unhighlight must not put its tile into the hit state.
TEST_F(BombTileControllerTest, aQuickReaimLeavesNoTileInTheHitState) {
    Start({{"_"}, {"s1 s2 s1 s2 s3 s3"}});
    auto* bomb = MakeBomb("Horizontal");
    auto* tile = TileAt(1, 4, 0);
    auto target = bomb->GetTarget(tile->x(), tile->y(), tile->x(), tile->y());
    ASSERT_TRUE(target.isAffecting);
    controller().StartRoutine(controller().HighlightAffectedTilesCo(target));
    controller().StartRoutine(controller().UnhighlightAffectedTilesCo(target));
    // Past the longest delay of the hit look.
    app.AdvanceGameSeconds(BombTileController::MAX_AFFECTED_DELAY + 0.2f);
    for (auto* hit : target.affectedTiles) EXPECT_FALSE(InAffectedState(*ViewOf(*hit))) << hit->ToString();
    EXPECT_EQ(ActivatedViews(), 0);
}

// The last hit tile loses its view, so a highlight that checked and activated tile by tile would
// already have touched the earlier ones. That is why at least two hits are required, and why zero
// activated views proves that the check comes first.
TEST_F(BombTileControllerTest, aHitTileWithoutViewStopsTheHighlightBeforeAnyTileIsTouched) {
    TestSupport::ExpectedErrorLog expectedErrors;
    Start({{"_"}, {"s1 s2 s1 s2 s3 s3"}});
    auto* bomb = MakeBomb("Horizontal");
    auto* tile = TileAt(1, 4, 0);
    auto target = bomb->GetTarget(tile->x(), tile->y(), tile->x(), tile->y());
    ASSERT_GE(target.affectedTiles.size(), 2u);
    auto* last = target.affectedTiles.back();
    ViewOf(*last)->Destroy();
    controller().StartRoutine(controller().HighlightAffectedTilesCo(target));
    EXPECT_TRUE(log.CountContaining("affectedTileView is null for " + last->ToString()) > 0);
    EXPECT_EQ(ActivatedViews(), 0);
    EXPECT_TRUE(target.ghostTiles.empty());
}

TEST_F(BombTileControllerTest, aHitTileRemovedBeforeTheUnhighlightIsSkipped) {
    Start({{"_"}, {"s1 s2 s1 s2 s3 s3"}});
    auto* bomb = MakeBomb("Horizontal");
    auto* tile = TileAt(1, 4, 0);
    auto target = bomb->GetTarget(tile->x(), tile->y(), tile->x(), tile->y());
    ASSERT_GE(target.affectedTiles.size(), 2u);
    controller().StartRoutine(controller().HighlightAffectedTilesCo(target));
    auto* gone = target.affectedTiles.front();
    gone->SetRemoved(true);
    controller().StartRoutine(controller().UnhighlightAffectedTilesCo(target));
    EXPECT_TRUE(ViewOf(*gone)->activated()) << "a removed tile's view is left to its own removal";
    // The one view still active is that of the removed tile; every other hit tile and any ghost
    // must have been released.
    EXPECT_EQ(ActivatedViews(), 1);
}

// The instant explosion is only a fallback: each bomb kind the game can make explodes with a
// look of its own, so a kind left out of the scene's controllers shows up here.
TEST_F(BombTileControllerTest, everyBombKindHasAControllerOfItsOwn) {
    Start({{"_"}, {"s1 s1"}});
    int kinds = 0;
    for (const auto& className : Model::Tiles::TileFactory::classNames()) {
        // The suffix BombTile has eight characters. HorizontalBombTile has 18, so the compare
        // starts at 10 and the kind is Horizontal. The size test comes first because shorter names
        // would make the unsigned subtraction wrap round; it also drops a class named just
        // BombTile.
        if (className.size() <= 8 || className.compare(className.size() - 8, 8, "BombTile") != 0) continue;
        ++kinds;
        auto* bomb = MakeBomb(className.substr(0, className.size() - 8));
        ASSERT_NE(bomb, nullptr) << className;
        const BombTileController* own = BombTileController::ForBomb(*bomb);
        ASSERT_NE(own, nullptr) << className;
        // The cast also catches classes derived from the instant controller, not just that class
        // itself.
        EXPECT_EQ(dynamic_cast<const InstantBombTileController*>(own), nullptr) << className << " falls back to the instant explosion";
    }
    // Without this the test would pass if the name filter matched nothing. More kinds than 13 are
    // fine.
    EXPECT_GE(kinds, 13) << "every kind was looked at";
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Controller::Tiles
