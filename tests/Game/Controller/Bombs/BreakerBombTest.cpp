// The breaker on the level screen: its fireballs fly one after another, each hit lands on the
// board as its fireball arrives (a blocker with two hits takes two fireballs in a row), and the
// board ends as headless play leaves it, with input free, bomb mode off and every icon able to
// pair off to the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Engine/Services/Services.h"
#include "Engine/Time/Time.h"
#include "Game/Controller/Bombs/BombFlowFixture.h"
#include "Game/Controller/Bombs/BombParity.h"
#include "Game/Controller/Tiles/BreakerBombTileController.h"
#include "Game/Model/Levels/Layer.h"
#include "Game/Model/Levels/LevelHint.h"
#include "Game/Model/Tiles/BreakerBombTile.h"
#include "Game/Model/Tiles/FloorTile.h"
#include "Game/Model/Tiles/IceTile.h"
#include "Game/Model/Tiles/IconTile.h"
#include "Game/Model/Tiles/PairTile.h"
#include "Game/Model/Tiles/TileKind.h"
#include "Game/View/MainAssetIcons.h"
#include "Scenes/Level/BreakerEffects.h"
#include "TestSupport/ExpectedErrorLog.h"
#include "TestSupport/PictureGolden.h"

namespace Tavorin::Tessaro::Game::Controller {
namespace {

using Model::Boosters::BoosterName;
using Testing::BombFlowFixture;

constexpr unsigned kDealSeed = 7;
constexpr unsigned kExplosionSeed = 13;
constexpr const char* kSettings = "\"totalMovesCount\": 0";
// No floor in view: the ice blocked on both sides and the triple multi tile take two hits
// each, then the tile the bomb lands on one.
const std::vector<std::vector<std::string>> kBlockers = {{"F F F F F F"}, {"s i s M s s"}};
// Two floor tiles in view and an ice tile: the fireballs go to the two floor tiles, then to
// the ice (both of its hits), then to a plain tile.
const std::vector<std::vector<std::string>> kFloorsAndBlockers = {{"F F F F F", "F F F F F", "F F F F F"},
                                                                  {"s1 i s1 _ s", "s2 _ s3 s2 s3", "s4 s5 s4 s5 s6"}};

// What a hit changes on a tile, so the frame it lands in shows.
std::tuple<bool, bool, int, int, bool> State(const Model::Tiles::Tile& tile) {
    const auto* ice = Model::Tiles::TileAs<const Model::Tiles::IceTile>(&tile);
    const auto* floor = Model::Tiles::TileAs<const Model::Tiles::FloorTile>(&tile);
    return {tile.removed(), tile.solved(), tile.requiredSolveCount, ice ? ice->blockCounter() : 0, floor && floor->blocked};
}

// One fireball's arrival: when (from the first fireball's start) and what the tile it hit
// became in that frame.
struct Landing {
    double at;
    const Model::Tiles::Tile* tile;
    decltype(State(std::declval<const Model::Tiles::Tile&>())) after;
};

class BreakerBombTest : public BombFlowFixture {
protected:
    // Fireballs still burning on their way: a fireball's core goes out as it arrives, and
    // the rest fades there.
    int FireballsInTheAir() const {
        int n = 0;
        for (auto* child : view->GetGameObject().Children())
            if (child->Name() == "FireballAnimation" && !child->IsDestroyRequested() && child->FindChild("Core")) ++n;
        return n;
    }
    // The ice crack effects on the board's tile views.
    std::set<const Engine::GameObject*> IceCracks() const {
        std::set<const Engine::GameObject*> cracks;
        for (auto* tile : view->level()->allTiles())
            if (auto* tileView = ViewOf(*tile))
                if (auto* crack = tileView->GetGameObject().FindChild(std::string(Scenes::BreakerEffects::ICE_SOLVE) + "Animation")) cracks.insert(crack);
        return cracks;
    }
    // Throws the aimed bomb and runs frame by frame until every step of it has landed,
    // counting the fireballs in the air and the ice cracks that start.
    std::vector<Landing> ThrowAndWatchTheHits(const Model::Tiles::BombTarget& aimed, int& mostInTheAir, int* cracksStarted = nullptr) {
        std::vector<Landing> landings;
        mostInTheAir = 0;
        std::set<const Engine::GameObject*> cracks = IceCracks();
        const auto steps = Model::Tiles::BreakerBombTile::Steps(aimed);
        Engine::Services::SharedRandom().Seed(kExplosionSeed);
        if (!bombs().Activate() || !app.RunUntil([&] { return FireballsInTheAir() > 0; }, 300)) return landings;
        const double start = Engine::Time::GameTime();
        std::vector<decltype(State(*steps[0]))> before;
        for (auto* tile : aimed.affectedTiles) before.push_back(State(*tile));
        for (int frame = 0; frame < 60 * 5 && landings.size() < steps.size(); ++frame) {
            mostInTheAir = std::max(mostInTheAir, FireballsInTheAir());
            app.RunFrames(1);
            for (std::size_t i = 0; i < aimed.affectedTiles.size(); ++i) {
                const auto now = State(*aimed.affectedTiles[i]);
                if (now != before[i]) landings.push_back({Engine::Time::GameTime() - start, aimed.affectedTiles[i], now});
                before[i] = now;
            }
            const auto cracksNow = IceCracks();
            for (auto* crack : cracksNow)
                if (cracksStarted && !cracks.count(crack)) ++*cracksStarted;
            cracks = cracksNow;
        }
        return landings;
    }
    // Plays the board with the hint to its end, a stuck board waiting for its reshuffle:
    // true when no icon tile is left.
    bool ClearsWithHints() {
        for (int pairs = 0; pairs < 100 && !view->level()->finished; ++pairs) {
            std::optional<std::array<Model::Tiles::PairTile*, 2>> pair;
            app.RunUntil([&] {
                if (view->level()->finished || view->inputBlocked()) return view->level()->finished;
                pair = view->level()->levelHint().GetBestSolvablePair();
                return pair.has_value();
            }, 900);
            if (!pair || view->level()->finished) break;
            Tap(*(*pair)[0]);
            Tap(*(*pair)[1]);
            app.RunFrames(2);
        }
        bool cleared = true;
        for (auto* tile : view->level()->remainingTiles())
            if (dynamic_cast<Model::Tiles::IconTile*>(tile)) {
                ADD_FAILURE() << "left: " << tile->ToString();
                cleared = false;
            }
        return cleared;
    }
};

TEST_F(BreakerBombTest, eachHitLandsAsItsFireballArrivesAndTheBoardEndsAsHeadlessPlayLeavesIt) {
    TestSupport::ExpectedErrorLog expectedErrors;
    Engine::Services::SharedRandom().Seed(kDealSeed);
    auto* level = Start(kBlockers, kSettings);
    ASSERT_TRUE(AimAt(BoosterName::Breaker, *TileAt(1, 0, 0)));
    const Model::Tiles::BombTarget aimed = *bombs().currentBombTarget();
    ASSERT_EQ(aimed.affectedCounts, (std::vector<int>{2, 2, 1}));
    const auto steps = Model::Tiles::BreakerBombTile::Steps(aimed);
    const auto expected = Testing::PlayHeadless(kBlockers, kSettings, kDealSeed, kExplosionSeed, BoosterName::Breaker, aimed);

    int mostInTheAir = 0, cracksStarted = 0;
    const auto landings = ThrowAndWatchTheHits(aimed, mostInTheAir, &cracksStarted);
    EXPECT_EQ(mostInTheAir, 1) << "the fireballs fly one after another";
    EXPECT_EQ(cracksStarted, 2) << "the ice cracks at each of its two hits";
    const auto& breaker = ControllerSingletons::Instance<Tiles::BreakerBombTileController>();
    const double each = breaker.FireballDuration(aimed.affectedTiles.size());
    EXPECT_NEAR(each, 0.6, 1e-6) << "1.8 s over three hit tiles";
    ASSERT_EQ(landings.size(), steps.size());
    for (std::size_t k = 0; k < landings.size(); ++k) {
        EXPECT_EQ(landings[k].tile, steps[k]) << "hit " << k;
        EXPECT_NEAR(landings[k].at, each * static_cast<double>(k + 1), 1.5 / 60) << "hit " << k << " on " << steps[k]->ToString();
    }
    // The ice lost one block per fireball and stayed; the triple multi tile took one solve
    // per fireball; the last fireball took the tile the bomb landed on.
    ASSERT_NE(Model::Tiles::TileAs<const Model::Tiles::IceTile>(landings[0].tile), nullptr);
    EXPECT_EQ(std::get<3>(landings[0].after), 1);
    EXPECT_EQ(std::get<3>(landings[1].after), 0);
    // Without blocks it is a plain tile, standing where it stood.
    const auto standsAtTheIcePlace = [&] {
        for (auto* tile : level->remainingTiles())
            if (tile->layer() && tile->layer()->index == 1 && tile->x() == 2 && tile->y() == 0) return true;
        return false;
    };
    EXPECT_TRUE(standsAtTheIcePlace()) << "the ice is not taken by the breaker";
    EXPECT_EQ(std::get<2>(landings[2].after), 2);
    EXPECT_EQ(std::get<2>(landings[3].after), 1);
    EXPECT_TRUE(std::get<0>(landings[4].after));

    ASSERT_TRUE(RunUntilBombEnded());
    EXPECT_EQ(view->inputBlockedCounter(), 0);
    EXPECT_FALSE(view->bombModeActive());
    EXPECT_EQ(Model::Tiles::Testing::BoardText(*level), expected);
    Testing::ExpectIconsPairOff(*level);
    for (auto* tile : level->remainingTiles()) EXPECT_NE(ViewOf(*tile), nullptr) << tile->ToString();
    EXPECT_TRUE(ClearsWithHints()) << "an icon was left without a partner";
}

TEST_F(BreakerBombTest, floorTilesAreUnblockedAsTheirFireballsArriveAndNoIconIsLeftAlone) {
    TestSupport::ExpectedErrorLog expectedErrors;
    Engine::Services::SharedRandom().Seed(kDealSeed);
    auto* level = Start(kFloorsAndBlockers, kSettings);
    ASSERT_TRUE(AimAt(BoosterName::Breaker, *TileAt(1, 0, 0)));
    const Model::Tiles::BombTarget aimed = *bombs().currentBombTarget();
    int floors = 0;
    for (auto* tile : aimed.affectedTiles)
        if (auto* floor = Model::Tiles::TileAs<Model::Tiles::FloorTile>(tile)) {
            ASSERT_TRUE(floor->blocked);
            ++floors;
        }
    ASSERT_EQ(floors, 2) << "the fixture has two floor tiles in view";
    const auto expected = Testing::PlayHeadless(kFloorsAndBlockers, kSettings, kDealSeed, kExplosionSeed, BoosterName::Breaker, aimed);

    int mostInTheAir = 0;
    const auto landings = ThrowAndWatchTheHits(aimed, mostInTheAir);
    ASSERT_EQ(landings.size(), Model::Tiles::BreakerBombTile::Steps(aimed).size());
    for (const auto& landing : landings)
        if (Model::Tiles::TileAs<const Model::Tiles::FloorTile>(landing.tile)) {
            EXPECT_FALSE(std::get<4>(landing.after)) << landing.tile->ToString() << " is unblocked as its fireball lands";
        }
    ASSERT_TRUE(RunUntilBombEnded());
    EXPECT_EQ(Model::Tiles::Testing::BoardText(*level), expected);
    Testing::ExpectIconsPairOff(*level);
    for (auto* tile : level->remainingTiles()) EXPECT_NE(ViewOf(*tile), nullptr) << tile->ToString();
    EXPECT_TRUE(ClearsWithHints()) << "an icon was left without a partner";
}

// Mid-flight: the first fireball bows over the board from the landing tile towards the nearest
// floor tile, its tail trailing behind it.
TEST_F(BreakerBombTest, aFireballInMidFlight) {
    View::Testing::LoadMainAssetIcons(app);
    Engine::Services::SharedRandom().Seed(kDealSeed);
    Start(kFloorsAndBlockers, kSettings);
    ASSERT_TRUE(AimAt(BoosterName::Breaker, *TileAt(1, 0, 0)));
    ASSERT_TRUE(bombs().Activate());
    ASSERT_TRUE(app.RunUntil([&] { return FireballsInTheAir() > 0; }, 300));
    app.AdvanceGameSeconds(0.12f);
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(app, "level/breaker-fireball", {.channel = 4, .pixels = 200}));
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Controller
