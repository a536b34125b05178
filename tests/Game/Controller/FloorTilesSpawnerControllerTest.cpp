// The floor respawn on the level screen: stuck floor tiles fly as bubbles to their new places
// while the new views hold still, a tile that found no new place is only refreshed, and the
// new views show their tiles in full once the bubbles have landed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Engine/Services/Services.h"
#include "Game/Controller/ControllerSingletons.h"
#include "Game/Controller/FloorTilesSpawnerController.h"
#include "Game/Model/Tiles/FloorTile.h"
#include "Game/View/LevelSceneFixture.h"
#include "Game/View/Tiles/StarFloorTileView.h"

namespace Tavorin::Tessaro::Game::Controller {
namespace {

using Model::Tiles::FloorTile;
using View::Tiles::StarFloorTileView;
using View::Tiles::TileView;

// Three floor tiles under the top row are stuck; the floor has one hole in view and one
// collected tile in view, so two of them find a new place and the third none.
const std::vector<std::vector<std::string>> kBoard = {{"F F F", "F _ F"}, {"s1 s1 s2", "s2 _ _"}};

class FloorTilesSpawnerControllerTest : public View::Testing::LevelSceneFixture {
protected:
    FloorTilesSpawnerController& floors() const { return ControllerSingletons::Instance<FloorTilesSpawnerController>(); }
    FloorTile* FloorAt(int x, int y) const { return dynamic_cast<FloorTile*>(TileAt(0, x, y)); }
    // The floor as the test needs it: the three under the top row stuck, the rest collected.
    void StickTopRow() {
        for (auto* floor : view->level()->allFloorTiles()) {
            floor->blocked = floor->y() == 0;
            floor->SetSolved(floor->y() != 0);
        }
        view->level()->Validate(false);
        for (auto* floor : view->level()->allFloorTiles()) floor->TriggerUpdated();
    }
    int Bubbles() const {
        int count = 0;
        for (auto* child : view->GetGameObject().Children())
            if (child->Name().rfind(FloorTilesSpawnerController::BUBBLE_PREFIX, 0) == 0 && !child->IsDestroyRequested()) ++count;
        return count;
    }
    // The floor tiles that stand blocked now and were not stuck before: the new places.
    std::vector<FloorTile*> NewPlaces(const std::vector<FloorTile*>& stuck) const {
        std::vector<FloorTile*> places;
        for (auto* floor : view->level()->allFloorTiles())
            if (floor->blocked && !floor->removed() && std::find(stuck.begin(), stuck.end(), floor) == stuck.end()) places.push_back(floor);
        return places;
    }
};

TEST_F(FloorTilesSpawnerControllerTest, withNoFloorTileToMoveTheRespawnEndsInTheFrameItBegan) {
    Start(kBoard);
    for (auto* floor : view->level()->allFloorTiles()) floor->blocked = false;
    const Engine::RoutineHandle respawn = floors().StartRoutine(floors().RespawnAllCo(*view->level()));
    EXPECT_FALSE(respawn.IsRunning());
    EXPECT_EQ(Bubbles(), 0);
}

TEST_F(FloorTilesSpawnerControllerTest, twoStuckTilesFlyAsBubblesAndTheThirdIsOnlyRefreshedTheNewViewsHoldingStillUntilTheyLand) {
    Engine::Services::SharedRandom().Seed(3);
    Start(kBoard);
    StickTopRow();
    const std::vector<FloorTile*> stuck{FloorAt(0, 0), FloorAt(2, 0), FloorAt(4, 0)};
    for (auto* floor : stuck) ASSERT_NE(floor, nullptr);

    const Engine::RoutineHandle respawn = floors().StartRoutine(floors().RespawnAllCo(*view->level()));
    ASSERT_TRUE(respawn.IsRunning());
    EXPECT_EQ(Bubbles(), 2);
    const auto places = NewPlaces(stuck);
    ASSERT_EQ(places.size(), 2u) << "the hole and the collected tile in view";
    std::vector<Engine::Ref<StarFloorTileView>> held;
    for (auto* place : places) {
        auto* star = dynamic_cast<StarFloorTileView*>(ViewOf(*place));
        ASSERT_NE(star, nullptr) << place->ToString();
        EXPECT_FALSE(star->performUpdate);
        EXPECT_FALSE(star->itemChild()->ActiveSelf());
        EXPECT_FALSE(star->bubbleChild()->ActiveSelf());
        held.emplace_back(*star);
    }
    // The stuck tiles no longer count, and none of their views shows a bubble any more once
    // the views have taken the update.
    app.RunFrames(1);
    for (auto* floor : stuck) {
        EXPECT_FALSE(floor->blocked);
        auto* star = dynamic_cast<StarFloorTileView*>(ViewOf(*floor));
        ASSERT_NE(star, nullptr);
        EXPECT_FALSE(star->bubbleChild()->ActiveSelf());
    }

    // An update of a held tile meanwhile changes nothing on its view.
    app.AdvanceGameSeconds(0.75f);
    places.front()->TriggerUpdated();
    app.RunFrames(1);
    EXPECT_FALSE(held.front()->bubbleChild()->ActiveSelf());
    EXPECT_EQ(Bubbles(), 2);

    app.AdvanceGameSeconds(0.8f);
    EXPECT_FALSE(respawn.IsRunning());
    for (auto& star : held) {
        ASSERT_TRUE(star);
        EXPECT_TRUE(star->performUpdate);
        EXPECT_TRUE(star->bubbleChild()->ActiveSelf()) << "a new floor tile shows its bubble: it is blocked";
        EXPECT_TRUE(star->itemChild()->ActiveSelf());
    }
    app.RunFrames(2);
    EXPECT_EQ(Bubbles(), 0) << "the bubbles go one frame after they land";
    ExpectTileViewsFollowTheBoard();
}

TEST_F(FloorTilesSpawnerControllerTest, aStuckTileWithoutAViewSkipsItsBubbleAndItsNewPlaceStillShowsInFull) {
    Engine::Services::SharedRandom().Seed(3);
    Start(kBoard);
    StickTopRow();
    const std::vector<FloorTile*> stuck{FloorAt(0, 0), FloorAt(2, 0), FloorAt(4, 0)};
    Engine::Destroy(&ViewOf(*stuck[0])->GetGameObject());
    app.RunFrames(1);
    ASSERT_EQ(ViewOf(*stuck[0]), nullptr);

    const Engine::RoutineHandle respawn = floors().StartRoutine(floors().RespawnAllCo(*view->level()));
    EXPECT_EQ(Bubbles(), 1);
    app.AdvanceGameSeconds(1.6f);
    EXPECT_FALSE(respawn.IsRunning());
    for (auto* place : NewPlaces(stuck)) {
        TileView* placeView = ViewOf(*place);
        ASSERT_NE(placeView, nullptr);
        EXPECT_TRUE(placeView->performUpdate) << place->ToString();
    }
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Controller
