// The switch bomb on the level screen: the board after it is the one headless play gives for
// the same target and seed, the switched tiles slide in from the landing tile 0.3 s apart
// while the tiles they replace fade and go, and a switch that finds no icon tile to land on
// still ends its bomb with the board free.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Engine/Scene/Ref.h"
#include "Engine/Services/Services.h"
#include "Engine/Time/Time.h"
#include "Game/Controller/Bombs/BombFlowFixture.h"
#include "Game/Controller/Bombs/BombParity.h"
#include "Game/Model/Bombs/BombTestSupport.h"
#include "Game/Model/Levels/BoardTestSupport.h"
#include "Game/View/MainAssetIcons.h"
#include "TestSupport/ExpectedErrorLog.h"
#include "TestSupport/PictureGolden.h"

namespace Tavorin::Tessaro::Game::Controller {
namespace {

using Model::Boosters::BoosterName;
using Testing::BombFlowFixture;
using View::Tiles::TileView;

constexpr const char* kSettings = "\"totalMovesCount\": 0";
constexpr unsigned kDealSeed = 5;
constexpr unsigned kExplosionSeed = 11;

// Landing on the first tile, the switch hits it, its right neighbour and the clock tile below
// it; the three tiles on the right lie beyond its reach and lose their partners to it.
const std::vector<std::vector<std::string>> kBoard = {{"_"}, {"s1 s2 _ _ _ s3 s2", "s3+t _ _ _ _ s1"}};

class SwitchBombTest : public BombFlowFixture {
protected:
    // Aims the switch at the first tile: true once its target hits the landing tile and the two
    // others.
    bool AimAtFirstTile() {
        auto* landing = TileAt(1, 0, 0);
        return landing && AimAt(BoosterName::Switch, *landing) && bombs().currentBombTarget()->affectedTiles.size() == 3;
    }
    // Views still standing for tiles that have left the board.
    int StaleViews() const {
        int count = 0;
        for (auto* child : view->GetGameObject().Children())
            if (auto* tileView = child->GetComponent<TileView>())
                if (!tileView->destroyed() && tileView->tile() && tileView->tile()->removed()) ++count;
        return count;
    }
};

TEST_F(SwitchBombTest, leavesTheBoardOfHeadlessPlayWithOneViewPerTileAndNoneOfTheReplacedTiles) {
    Engine::Services::SharedRandom().Seed(kDealSeed);
    auto* level = Start(kBoard, kSettings);
    ASSERT_TRUE(AimAtFirstTile());
    const Model::Tiles::BombTarget aimed = *bombs().currentBombTarget();
    const auto expected = Testing::PlayHeadless(kBoard, kSettings, kDealSeed, kExplosionSeed, BoosterName::Switch, aimed);

    Engine::Services::SharedRandom().Seed(kExplosionSeed);
    ASSERT_TRUE(bombs().Activate());
    ASSERT_TRUE(RunUntilBombEnded());
    ASSERT_TRUE(app.RunUntil([&] { return view->runningCoroutinesCount() == 0; }, 600));
    EXPECT_EQ(Model::Tiles::Testing::BoardText(*level), expected);
    Testing::ExpectIconsPairOff(*level);
    for (auto* tile : level->remainingTiles()) EXPECT_NE(ViewOf(*tile), nullptr) << tile->ToString();
    EXPECT_EQ(StaleViews(), 0);
    ExpectTileViewsFollowTheBoard();
    // The switched tiles (named after the tiles they replaced) have slid all the way in.
    for (auto* hit : aimed.affectedTiles) {
        if (hit == TileAt(1, 0, 0)) continue;
        TileView* switched = TileView::FindByName(hit->name + "_");
        ASSERT_NE(switched, nullptr) << hit->ToString();
        EXPECT_EQ(switched->GetGameObject().GetTransform().LocalPosition(), switched->targetPosition());
    }
}

TEST_F(SwitchBombTest, switchedTilesSlideInFromTheLandingTileAndArriveAFewTenthsApart) {
    Engine::Services::SharedRandom().Seed(kDealSeed);
    Start(kBoard, kSettings);
    ASSERT_TRUE(AimAtFirstTile());
    const Model::Tiles::BombTarget aimed = *bombs().currentBombTarget();
    auto* landing = TileAt(1, 0, 0);
    const Engine::Vector3 startPoint = ViewOf(*landing)->targetPosition();
    struct Watched {
        Model::Tiles::Tile* tile;
        Engine::Ref<TileView> oldView;
        Engine::Ref<TileView> newView;
        double goneAt = -1;
    };
    std::vector<Watched> watched;
    for (auto* tile : aimed.affectedTiles)
        if (tile != landing) watched.push_back({tile, Engine::Ref<TileView>(*ViewOf(*tile)), {}});
    ASSERT_EQ(watched.size(), 2u);

    ASSERT_TRUE(bombs().Activate());
    ASSERT_TRUE(app.RunUntil([&] { return watched[0].tile->removed(); }, 120));
    const double switchedAt = Engine::Time::GameTime();
    for (auto& w : watched) {
        ASSERT_TRUE(w.tile->removed()) << "every hit tile is switched in the same frame";
        w.newView = Engine::Ref<TileView>(*TileView::FindByName(w.tile->name + "_"));
        ASSERT_TRUE(w.newView);
        EXPECT_EQ(w.newView->GetGameObject().GetTransform().LocalPosition(), startPoint) << "it starts on the landing tile";
        EXPECT_TRUE(w.oldView) << "the replaced view stays while the new one slides";
    }
    double bombEndedAt = -1;
    for (int frame = 0; frame < 300 && bombEndedAt < 0; ++frame) {
        app.RunFrames(1);
        const double now = Engine::Time::GameTime() - switchedAt;
        for (auto& w : watched) {
            if (w.goneAt >= 0 || (w.oldView && !w.oldView->destroyed())) continue;
            w.goneAt = now;
            ASSERT_TRUE(w.newView);
            EXPECT_EQ(w.newView->GetGameObject().GetTransform().LocalPosition(), w.newView->targetPosition()) << "in place as the old view goes";
        }
        if (!bombs().bombInProcess()) bombEndedAt = now;
    }
    std::vector<double> arrivals{watched[0].goneAt, watched[1].goneAt};
    std::sort(arrivals.begin(), arrivals.end());
    constexpr double frame = 1.0 / 60;
    EXPECT_NEAR(arrivals[0], 0.6, frame + 1e-6);
    EXPECT_NEAR(arrivals[1], 0.9, frame + 1e-6);
    ASSERT_GE(bombEndedAt, 0) << "the bomb ends";
    EXPECT_GE(bombEndedAt, 1.2 - 1e-6) << "no sooner than one stagger after the last arrival";
}

// While the switched tiles slide the bomb's target is still the one thrown at, so a tap that
// got through would aim again: re-highlight sliding views and put ghost tiles on the board.
// The board stays blocked until the bomb has ended.
TEST_F(SwitchBombTest, aTapDuringTheSlideChangesNothing) {
    Engine::Services::SharedRandom().Seed(kDealSeed);
    auto* level = Start(kBoard, kSettings);
    ASSERT_TRUE(AimAtFirstTile());
    const Model::Tiles::BombTarget aimed = *bombs().currentBombTarget();
    const auto expected = Testing::PlayHeadless(kBoard, kSettings, kDealSeed, kExplosionSeed, BoosterName::Switch, aimed);
    auto* beyondReach = TileAt(1, 10, 0);
    ASSERT_EQ(std::find(aimed.affectedTiles.begin(), aimed.affectedTiles.end(), beyondReach), aimed.affectedTiles.end());

    Engine::Services::SharedRandom().Seed(kExplosionSeed);
    ASSERT_TRUE(bombs().Activate());
    ASSERT_TRUE(app.RunUntil([&] { return aimed.affectedTiles[1]->removed(); }, 120));
    app.AdvanceGameSeconds(0.2f);
    const auto midSlide = Model::Tiles::Testing::BoardText(*level);
    const auto tilesMidSlide = level->allTiles().size();
    Tap(*beyondReach);
    app.RunFrames(2);
    EXPECT_EQ(Model::Tiles::Testing::BoardText(*level), midSlide);
    EXPECT_EQ(level->allTiles().size(), tilesMidSlide) << "no ghost tile was added";
    ASSERT_NE(bombs().currentBombTarget(), nullptr);
    EXPECT_EQ(bombs().currentBombTarget()->anchorX, aimed.anchorX);
    EXPECT_EQ(bombs().currentBombTarget()->anchorY, aimed.anchorY);
    EXPECT_FALSE(ViewOf(*beyondReach)->activated()) << "the tapped tile is not highlighted";
    ASSERT_TRUE(RunUntilBombEnded());
    ASSERT_TRUE(app.RunUntil([&] { return view->runningCoroutinesCount() == 0; }, 600));
    EXPECT_EQ(Model::Tiles::Testing::BoardText(*level), expected);
}

TEST_F(SwitchBombTest, aSwitchWithNoIconTileToLandOnEndsItsBombWithTheBoardFree) {
    TestSupport::ExpectedErrorLog expectedErrors;
    Engine::Services::SharedRandom().Seed(kDealSeed);
    auto* level = Start(kBoard, kSettings);
    ASSERT_TRUE(AimAtFirstTile());
    // The landing tile leaves the board between the aim and the explosion.
    auto* landing = TileAt(1, 0, 0);
    landing->SetRemoved(true);
    level->Validate(false);
    Model::Levels::Testing::CapturedLog log;
    ASSERT_TRUE(bombs().Activate());
    ASSERT_TRUE(RunUntilBombEnded());
    EXPECT_TRUE(log.Contains("A switch needs an icon tile to land on at 0/0"));
    EXPECT_EQ(view->inputBlockedCounter(), 0);
    EXPECT_FALSE(view->bombModeActive());
    for (auto* tile : level->remainingTiles()) EXPECT_NE(ViewOf(*tile), nullptr) << tile->ToString();
}

// Mid-switch: the first switched tile is about to land above the landing tile, the second is
// on its way out from under it to the place below while the tile it replaces fades, and orbs
// rise from the hit tiles.
TEST_F(SwitchBombTest, aSwitchInMidSlide) {
    View::Testing::LoadMainAssetIcons(app);
    Start({{"_"}, {"s1 _ s2 _ s3", "s4 _ s5 _ s6", "s3 _ s6 _ s1", "s5 _ s4 _ s2"}}, kSettings);
    ASSERT_TRUE(AimAt(BoosterName::Switch, *TileAt(1, 4, 2)));
    ASSERT_TRUE(bombs().Activate());
    ASSERT_TRUE(app.RunUntil([&] { return TileView::FindByName("Tile_L1_Y0_X4_") != nullptr; }, 120));
    app.AdvanceGameSeconds(0.36f);
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(app, "level/switch-slide", {.channel = 4, .pixels = 200}));
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Controller
