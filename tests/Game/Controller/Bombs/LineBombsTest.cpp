// The line and magnet bombs on the level screen: the board after the throw is the one headless
// play gives for the same target and seed, the tiles that cannot simply go stay where they
// are, and the thrown tiles leave one after another from the landing point outwards, flung
// by a force that grows with their distance, and are gone two seconds later.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Services/Services.h"
#include "Engine/Time/Time.h"
#include "Game/Controller/Bombs/BombFlowFixture.h"
#include "Game/Controller/Bombs/BombParity.h"
#include "Game/Controller/Tiles/BombTileController.h"
#include "Game/Controller/Tiles/ExplodingBombKinds.h"
#include "Game/Model/Bombs/BombTestSupport.h"
#include "Game/Model/Levels/LevelFloorTilesSpawner.h"
#include "Game/Model/Levels/LevelPlayer.h"
#include "Game/Model/Tiles/BombExplosion.h"
#include "Game/Model/Tiles/IconTile.h"
#include "Game/View/MainAssetIcons.h"
#include "TestSupport/PictureGolden.h"

namespace Tavorin::Tessaro::Game::Controller {
namespace {

using Model::Boosters::BoosterName;
using Testing::BombFlowFixture;
using Tiles::ExplodingBombTileController;
using View::Tiles::TileView;

constexpr const char* kSettings = "\"totalMovesCount\": 0";
constexpr unsigned kDealSeed = 5;
constexpr unsigned kExplosionSeed = 11;

struct LineCase {
    const char* name;
    BoosterName bomb;
    std::vector<std::vector<std::string>> layers;
    int targetX, targetY;  // the tile aimed at (layer 1)
    std::vector<std::array<int, 3>> staying;  // hit tiles handled in place: layer, x, y
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

std::vector<std::string> PlayHeadless(const LineCase& c, const Model::Tiles::BombTarget& aimed) {
    return Testing::PlayHeadless(c.layers, kSettings, kDealSeed, kExplosionSeed, c.bomb, aimed);
}

class LineBombsTest : public BombFlowFixture {
protected:
    static int ThrownViewsAlive(const View::LevelView& levelView) {
        int count = 0;
        for (auto* child : levelView.GetGameObject().Children())
            if (child->GetComponent<Engine::Rigidbody2D>() && !child->IsDestroyRequested()) ++count;
        return count;
    }
};

class LineBombParityTest : public LineBombsTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineBombParityTest, leavesTheBoardOfHeadlessPlayThrowingEveryTileItDoesNotHandleInPlace) {
    const auto& c = GetParam();
    Engine::Services::SharedRandom().Seed(kDealSeed);
    auto* level = Start(c.layers, kSettings);
    auto* aimedTile = TileAt(1, c.targetX, c.targetY);
    ASSERT_NE(aimedTile, nullptr);
    ASSERT_TRUE(AimAt(c.bomb, *aimedTile));
    const Model::Tiles::BombTarget aimed = *bombs().currentBombTarget();
    const auto expected = PlayHeadless(c, aimed);

    std::vector<Engine::Ref<TileView>> staying;
    for (auto [layer, x, y] : c.staying) {
        auto* tile = TileAt(layer, x, y);
        ASSERT_NE(tile, nullptr);
        ASSERT_NE(std::find(aimed.affectedTiles.begin(), aimed.affectedTiles.end(), tile), aimed.affectedTiles.end())
            << tile->ToString() << " is not hit";
        staying.emplace_back(*ViewOf(*tile));
    }
    const int thrown = static_cast<int>(aimed.affectedTiles.size() - c.staying.size());

    Engine::Services::SharedRandom().Seed(kExplosionSeed);
    ASSERT_TRUE(bombs().Activate());
    ASSERT_TRUE(app.RunUntil([&] { return ThrownViewsAlive(*view) == thrown; }, 120)) << "every thrown tile is in the air";
    for (auto& stay : staying) {
        ASSERT_TRUE(stay) << "a tile handled in place keeps its view";
        EXPECT_EQ(stay->GetGameObject().GetComponent<Engine::Rigidbody2D>(), nullptr) << stay->ToString();
    }
    ASSERT_TRUE(RunUntilBombEnded());
    ASSERT_TRUE(app.RunUntil([&] { return view->runningCoroutinesCount() == 0; }, 600));
    EXPECT_EQ(Model::Tiles::Testing::BoardText(*level), expected);
    Testing::ExpectIconsPairOff(*level);
    for (auto* tile : level->remainingTiles()) EXPECT_NE(ViewOf(*tile), nullptr) << tile->ToString();
    app.AdvanceGameSeconds(ExplodingBombTileController::FLIGHT_DURATION + 0.1f);
    EXPECT_EQ(ThrownViewsAlive(*view), 0) << "thrown tiles are gone after their flight";
}

// Gaps keep the row's tiles free, so any of them can be aimed at; x counts cells, two per tile.
INSTANTIATE_TEST_SUITE_P(
    Kinds, LineBombParityTest,
    ::testing::Values(
        LineCase{"horizontal", BoosterName::Horizontal, {{"_"}, {"s1 _ s2 _ s3 _ s1 _ s2", "s3 s7 s8 s8 s7"}}, 8, 0, {}},
        LineCase{"horizontal2", BoosterName::Horizontal2, {{"_"}, {"s1 _ s2 _ s3 _ s1 _ s2", "s3 s7 s8 s8 s7"}}, 12, 0, {}},
        LineCase{"vertical", BoosterName::Vertical, {{"_"}, {"s1 s2", "s3 s4", "s2 s1", "s4 s3", "s7 s8 s8 s7"}}, 0, 4, {}},
        LineCase{"vertical2", BoosterName::Vertical2, {{"_"}, {"s1 s2", "s3 s4", "s2 s1", "s4 s3", "s7 s8 s8 s7"}}, 2, 2, {}},
        LineCase{"magnet", BoosterName::Magnet, {{"_"}, {"s1 s2 s3 s4", "s4 s3 s2 s1", "s5 s6 s5 s6", "s7 s8 s8 s7"}}, 6, 2, {}},
        // A fogged tile (closed in, so its fog has not lifted) loses its fog and a lock takes a
        // hit, both where they stand; a key goes to its lock and is thrown as well.
        LineCase{"keyAndFog", BoosterName::Horizontal2, {{"_"}, {"k1 _ s2 f3 s4 _ l3 s5", "s1 s2 s3 s4 s5 s7 s8 s8 s7"}}, 4, 0, {{1, 6, 0}}},
        LineCase{"lock", BoosterName::Horizontal2, {{"_"}, {"k1 _ s2 f3 s4 _ l3 s5", "s1 s2 s3 s4 s5 s7 s8 s8 s7"}}, 14, 0, {{1, 12, 0}}},
        // Both multi tiles of an icon take one hit each and stay.
        LineCase{"multiTiles", BoosterName::Horizontal2, {{"_"}, {"m2 _ m2 _ f3 _ s1", "s3 s1 s7 s8 s8 s7"}}, 4, 0, {{1, 0, 0}, {1, 4, 0}, {1, 8, 0}}},
        LineCase{"blockedFloorUnderTheRow", BoosterName::Horizontal, {{"F F F F F"}, {"_ s1 _ s1", "s7 s8 s8 s7"}}, 2, 0, {{0, 0, 0}, {0, 4, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ThrowOrderTest, nearestToTheAnchorFirstAndEqualDistancesKeepTheirOrder) {
    const std::vector<Engine::Vector3> positions{{300, 0, 0}, {-100, 0, 0}, {0, 100, 0}, {10, 10, 0}, {100, 0, 0}};
    EXPECT_EQ(ExplodingBombTileController::ThrowOrder(positions, {10, 10, 0}), (std::vector<std::size_t>{3, 2, 4, 1, 0}));
}

struct ThrowCase {
    const char* name;
    BoosterName bomb;
    std::vector<std::vector<std::string>> layers;
    int targetX, targetY;
};

void PrintTo(const ThrowCase& c, std::ostream* os) { *os << c.name; }

class LineThrowTest : public LineBombsTest, public ::testing::WithParamInterface<ThrowCase> {};

// Each thrown tile waits 0.08 s per cell of its distance from the anchor, then gets the force
// (dx * 100 + r, (dy + 100) * 5 + 800), r in [-100, 100), read back from its body's first step.
TEST_P(LineThrowTest, tilesLeaveLaterTheFartherTheyAreAndAreFlungOutwards) {
    const auto& c = GetParam();
    Start(c.layers, kSettings);
    auto* aimedTile = TileAt(1, c.targetX, c.targetY);
    ASSERT_TRUE(AimAt(c.bomb, *aimedTile));
    const Model::Tiles::BombTarget aimed = *bombs().currentBombTarget();
    struct Watched {
        Engine::Ref<TileView> view;
        int dx, dy;
        std::optional<double> leftAt;
        std::optional<Engine::Vector2> force;
    };
    std::vector<Watched> watched;
    for (auto* tile : aimed.affectedTiles) watched.push_back({Engine::Ref<TileView>(*ViewOf(*tile)), tile->x() - aimed.anchorX, tile->y() - aimed.anchorY, {}, {}});
    ASSERT_GE(watched.size(), 3u);

    ASSERT_TRUE(bombs().Activate());
    constexpr float step = Engine::Rigidbody2D::FIXED_STEP;
    const float gravity = Engine::Rigidbody2D::GRAVITY * ExplodingBombTileController::GRAVITY_SCALE;
    for (int frame = 0; frame < 120; ++frame) {
        for (auto& w : watched) {
            auto* body = w.view ? w.view->GetGameObject().GetComponent<Engine::Rigidbody2D>() : nullptr;
            if (!body) continue;
            if (!w.leftAt) w.leftAt = Engine::Time::GameTime();
            if (!w.force && body->stepsTaken() > 0) {
                const auto steps = static_cast<float>(body->stepsTaken());
                w.force = Engine::Vector2{body->velocity().x / step, body->velocity().y / step + gravity * steps};
            }
        }
        app.RunFrames(1);
    }
    const auto distance = [](const Watched& w) { return std::sqrt(double(w.dx * w.dx + w.dy * w.dy)); };
    const Watched* nearest = &watched.front();
    for (const auto& w : watched)
        if (distance(w) < distance(*nearest)) nearest = &w;
    ASSERT_TRUE(nearest->leftAt);
    const double frame = 1.0 / 60;
    for (const auto& w : watched) {
        SCOPED_TRACE("tile at (" + std::to_string(w.dx) + ", " + std::to_string(w.dy) + ") from the anchor");
        ASSERT_TRUE(w.leftAt);
        ASSERT_TRUE(w.force);
        EXPECT_NEAR(*w.leftAt - *nearest->leftAt, 0.08 * (distance(w) - distance(*nearest)), frame + 1e-6);
        EXPECT_GE(w.force->x, w.dx * 100 - 100 - 0.5f);
        EXPECT_LT(w.force->x, w.dx * 100 + 100 - 0.5f);
        EXPECT_NEAR(w.force->y, (w.dy + 100) * 5 + 800, 0.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, LineThrowTest,
    ::testing::Values(ThrowCase{"alongARow", BoosterName::Horizontal2, {{"_"}, {"s1 _ s2 _ s3 _ s1 _ s2", "s3 s7 s8 s8 s7"}}, 8, 0},
                      ThrowCase{"downAColumn", BoosterName::Vertical, {{"_"}, {"s1", "s2", "s3", "s1", "s2", "s3", "s7 s8 s8 s7"}}, 0, 4}),
    [](const auto& info) { return std::string(info.param.name); });

// A thrown tile pays what it carried once: its moves icon and its clock fly to the HUD.
TEST_F(LineBombsTest, aThrownTilePaysItsMovesIconAndItsClockOnce) {
    auto* level = Start({{"_"}, {"s1+m s2+t s1 s2 s3 s3", "s7 s8 s8 s7"}}, "\"totalMovesCount\": 0, \"totalSeconds\": 100");
    ASSERT_TRUE(AimAt(BoosterName::Horizontal, *TileAt(1, 0, 0)));
    // The clock stands still, so only the bonus moves it.
    level->PauseTimer();
    const int bonusMovesBefore = level->bonusMovesCount;
    const int secondsBefore = level->remainingSeconds();
    ASSERT_TRUE(bombs().Activate());
    ASSERT_TRUE(RunUntilBombEnded());
    app.AdvanceGameSeconds(5);
    EXPECT_EQ(level->bonusMovesCount - bonusMovesBefore, 1);
    EXPECT_EQ(level->remainingSeconds() - secondsBefore, 4);
}

// A row blown up: the tile at the landing point spins high above the board, the two beside it
// are just leaving, and orbs rise from them for the partners they leave alone.
TEST_F(LineBombsTest, aLineThrowInMidAir) {
    View::Testing::LoadMainAssetIcons(app);
    Start({{"_"}, {"s1 _ s2 _ s3 _ s4 _ s5", "s5 _ s4 _ s3 _ s2 _ s1", "s7 s8 s9 s9 s8 s7"}}, kSettings);
    ASSERT_TRUE(AimAt(BoosterName::Horizontal2, *TileAt(1, 8, 2)));
    ASSERT_TRUE(bombs().Activate());
    ASSERT_TRUE(app.RunUntil([&] { return ThrownViewsAlive(*view) > 0; }, 120));
    app.AdvanceGameSeconds(0.45f);
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(app, "level/line-throw", {.channel = 4, .pixels = 200}));
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Controller
