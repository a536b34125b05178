// The rain bomb on the level screen: while the player aims, see-through previews stand on the
// places around the target and follow every re-aim; thrown, the new tiles leap in arcs from
// the landing point, one every twelfth of a second, take part in play only once they have
// landed, and leave the board that headless play gives for the same target and seed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "Engine/Scene/Ref.h"
#include "Engine/Services/Services.h"
#include "Engine/Time/Time.h"
#include "Game/Controller/Bombs/BombFlowFixture.h"
#include "Game/Controller/Bombs/BombParity.h"
#include "Game/Model/Bombs/BombTestSupport.h"
#include "Game/Model/Levels/BoardTestSupport.h"
#include "Game/Model/Tiles/PreviewTile.h"
#include "Game/View/MainAssetIcons.h"
#include "TestSupport/PictureGolden.h"

namespace Tavorin::Tessaro::Game::Controller {
namespace {

using Model::Boosters::BoosterName;
using Model::Tiles::Tile;
using Testing::BombFlowFixture;
using View::Tiles::TileView;

constexpr const char* kSettings = "\"totalMovesCount\": 0";
constexpr unsigned kDealSeed = 5;
constexpr unsigned kExplosionSeed = 11;

// Four rows of three: landing on the left tile of the second row, five places around it are
// built over (right, above, below, upper right, lower right), and the rain drops four tiles
// there, an even number, so every icon it brings has its partner.
const std::vector<std::vector<std::string>> kBoard = {{"_"}, {"s1 s2 s3", "s4 s5 s6", "s3 s2 s1", "s6 s5 s4"}};

class RainBombTest : public BombFlowFixture {
protected:
    // Spawns the rain and aims it at the tile: the rain hits no tile, so its target is found by
    // its anchor.
    bool AimRainAt(Tile& tile) {
        if (!bombs().aiming()) {
            bombs().SpawnBombDedicated(BoosterName::Rain, nullptr);
            if (!RunUntilAiming()) return false;
        }
        const auto onTile = [&] {
            const auto* target = bombs().currentBombTarget();
            return target && target->anchorX == tile.x() && target->anchorY == tile.y();
        };
        if (onTile()) return true;
        bombs().HandleTileViewClick(*ViewOf(tile));
        return app.RunUntil(onTile, 60);
    }
    std::vector<Tile*> PreviewTiles() const {
        std::vector<Tile*> previews;
        for (auto* tile : view->level()->allTiles())
            if (dynamic_cast<Model::Tiles::PreviewTile*>(tile)) previews.push_back(tile);
        return previews;
    }
    std::vector<Tile*> RainTiles() const {
        std::vector<Tile*> rain;
        for (auto* tile : view->level()->allTiles())
            if (tile->name.rfind("TILE_RAIN_", 0) == 0 && !dynamic_cast<Model::Tiles::PreviewTile*>(tile)) rain.push_back(tile);
        return rain;
    }
    // Preview views still standing.
    int PreviewViews() const {
        int count = 0;
        for (auto* child : view->GetGameObject().Children())
            if (auto* tileView = child->GetComponent<TileView>())
                if (!tileView->destroyed() && dynamic_cast<Model::Tiles::PreviewTile*>(tileView->tile())) ++count;
        return count;
    }
};

TEST_F(RainBombTest, previewsStandAroundTheTargetAndFollowEveryReAim) {
    Start(kBoard, kSettings);
    struct Aim {
        int x, y;
        std::size_t places;
    };
    // Left tile of the second row, then the right one, then the left one again.
    for (const Aim aim : {Aim{0, 2, 4}, Aim{4, 2, 4}, Aim{0, 2, 4}}) {
        SCOPED_TRACE("aimed at " + std::to_string(aim.x) + "/" + std::to_string(aim.y));
        ASSERT_TRUE(AimRainAt(*TileAt(1, aim.x, aim.y)));
        app.RunFrames(2);
        const auto previews = PreviewTiles();
        ASSERT_EQ(previews.size(), aim.places);
        for (auto* preview : previews) {
            EXPECT_TRUE(preview->removed()) << "a preview never takes part in play";
            EXPECT_LE(std::abs(preview->x() - aim.x), 2);
            EXPECT_LE(std::abs(preview->y() - aim.y), 2);
            EXPECT_NE(ViewOf(*preview), nullptr) << preview->ToString();
        }
        EXPECT_EQ(PreviewViews(), static_cast<int>(aim.places)) << "the previews of the last aim are gone";
    }
    ASSERT_TRUE(bombs().Activate());
    ASSERT_TRUE(RunUntilBombEnded());
    EXPECT_TRUE(PreviewTiles().empty());
    app.RunFrames(30);
    EXPECT_EQ(PreviewViews(), 0);
}

TEST_F(RainBombTest, dropsFourTilesInArcsThatCountOnlyOnceLandedAndLeavesTheBoardOfHeadlessPlay) {
    Engine::Services::SharedRandom().Seed(kDealSeed);
    auto* level = Start(kBoard, kSettings);
    ASSERT_TRUE(AimRainAt(*TileAt(1, 0, 2)));
    const Model::Tiles::BombTarget aimed = *bombs().currentBombTarget();
    const auto expected = Testing::PlayHeadless(kBoard, kSettings, kDealSeed, kExplosionSeed, BoosterName::Rain, aimed);

    Engine::Services::SharedRandom().Seed(kExplosionSeed);
    ASSERT_TRUE(bombs().Activate());
    ASSERT_TRUE(app.RunUntil([&] { return !RainTiles().empty(); }, 120));
    const double droppedAt = Engine::Time::GameTime();
    const auto rain = RainTiles();
    ASSERT_EQ(rain.size(), 4u);
    struct Watched {
        Engine::Ref<TileView> view;
        Engine::Vector3 place;
        double peakSeenAt = -1;
        float highest = -1e9f;
    };
    std::vector<Watched> watched;
    for (auto* tile : rain) {
        EXPECT_TRUE(tile->removed()) << "out of play while it falls";
        TileView* tileView = ViewOf(*tile);
        ASSERT_NE(tileView, nullptr);
        watched.push_back({Engine::Ref<TileView>(*tileView), tileView->targetPosition()});
    }
    double landedAt = -1;
    for (int frame = 0; frame < 120 && landedAt < 0; ++frame) {
        app.RunFrames(1);
        const double now = Engine::Time::GameTime() - droppedAt;
        for (auto& w : watched) {
            ASSERT_TRUE(w.view);
            const float y = w.view->GetGameObject().GetTransform().LocalPosition().y;
            if (y > w.highest) w.highest = y, w.peakSeenAt = now;
        }
        if (!rain.front()->removed()) landedAt = now;
    }
    constexpr double frame = 1.0 / 60;
    ASSERT_GE(landedAt, 0) << "the rain lands";
    EXPECT_NEAR(landedAt, 0.75, frame + 1e-6) << "three staggers of 1/12 s and one half-second fall";
    for (std::size_t k = 0; k < watched.size(); ++k) {
        SCOPED_TRACE("tile " + std::to_string(k));
        EXPECT_FALSE(rain[k]->removed());
        EXPECT_NEAR(watched[k].highest, watched[k].place.y + 200, 0.5) << "the arc tops out 200 units above its place";
        EXPECT_NEAR(watched[k].peakSeenAt, 0.25 + static_cast<double>(k) / 12, frame + 1e-6);
        const Engine::Vector3 at = watched[k].view->GetGameObject().GetTransform().LocalPosition();
        EXPECT_NEAR(at.x, watched[k].place.x, 0.01);
        EXPECT_NEAR(at.y, watched[k].place.y, 0.01);
        EXPECT_NEAR(at.z, watched[k].place.z, 0.01);
    }
    ASSERT_TRUE(RunUntilBombEnded());
    ASSERT_TRUE(app.RunUntil([&] { return view->runningCoroutinesCount() == 0; }, 600));
    EXPECT_EQ(Model::Tiles::Testing::BoardText(*level), expected);
    Testing::ExpectIconsPairOff(*level);
    for (auto* tile : level->remainingTiles()) EXPECT_NE(ViewOf(*tile), nullptr) << tile->ToString();
}

// Mid-drop: the first two tiles are coming down onto their places, the third is at the top of
// its arc and the fourth is just leaving the landing point.
TEST_F(RainBombTest, aRainInMidDrop) {
    View::Testing::LoadMainAssetIcons(app);
    Start(kBoard, kSettings);
    ASSERT_TRUE(AimRainAt(*TileAt(1, 0, 2)));
    ASSERT_TRUE(bombs().Activate());
    ASSERT_TRUE(app.RunUntil([&] { return !RainTiles().empty(); }, 120));
    app.RunFrames(25);
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(app, "level/rain-drop", {.channel = 4, .pixels = 200}));
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Controller
