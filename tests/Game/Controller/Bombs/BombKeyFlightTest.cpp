// A key tile a bomb takes sends its key as a solved key tile does: the key flies in an arc to
// the lock chosen as it left, and the lock takes it only as it lands. The board ends as
// headless play leaves it, also when the lock has gone before the key arrives; a level that
// ends meanwhile takes the flight with it, and the next level's locks are left alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Services/Services.h"
#include "Engine/Time/Time.h"
#include "Game/Controller/Bombs/BombFlowFixture.h"
#include "Game/Controller/Bombs/BombParity.h"
#include "Game/Controller/Tiles/KeyTileController.h"
#include "Game/Model/Bombs/BombTestSupport.h"
#include "Game/Model/Tiles/KeyTile.h"
#include "Game/Model/Tiles/LockTile.h"

namespace Tavorin::Tessaro::Game::Controller {
namespace {

using Model::Boosters::BoosterName;
using Model::Tiles::LockTile;
using Testing::BombFlowFixture;

constexpr const char* kSettings = "\"totalMovesCount\": 0";
constexpr unsigned kDealSeed = 5;
constexpr unsigned kExplosionSeed = 11;
constexpr double kFrame = 1.0 / 60;

struct KeyFlightCase {
    const char* name;
    BoosterName bomb;
    std::vector<std::vector<std::string>> layers;
    int keyX, keyY;    // the key tile aimed at (layer 1)
    int lockX, lockY;  // the lock the key goes to
    bool lockTakenByTheBomb;
};

void PrintTo(const KeyFlightCase& c, std::ostream* os) { *os << c.name; }

class BombKeyFlightTest : public BombFlowFixture {
protected:
    // The key on its way: a key copy lifted onto the level view, shown and not yet gone.
    Engine::GameObject* FlyingKey() const {
        for (auto* child : view->GetGameObject().Children())
            if (child->Name().find("KeyIcon") != std::string::npos && child->ActiveSelf() && !child->IsDestroyRequested()) return child;
        return nullptr;
    }
    int LiftedKeys() const {
        int count = 0;
        for (auto* child : view->GetGameObject().Children())
            if (child->Name().find("KeyIcon") != std::string::npos && !child->IsDestroyRequested()) ++count;
        return count;
    }
};

class BombKeyFlightCaseTest : public BombKeyFlightTest, public ::testing::WithParamInterface<KeyFlightCase> {};

TEST_P(BombKeyFlightCaseTest, theKeyFliesToItsLockWhichTakesItAsItLands) {
    const auto& c = GetParam();
    Engine::Services::SharedRandom().Seed(kDealSeed);
    auto* level = Start(c.layers, kSettings);
    auto* key = TileAt(1, c.keyX, c.keyY);
    auto* lock = dynamic_cast<LockTile*>(TileAt(1, c.lockX, c.lockY));
    ASSERT_NE(key, nullptr);
    ASSERT_NE(lock, nullptr);
    ASSERT_TRUE(AimAt(c.bomb, *key));
    const Model::Tiles::BombTarget aimed = *bombs().currentBombTarget();
    const bool lockHit = std::find(aimed.affectedTiles.begin(), aimed.affectedTiles.end(), lock) != aimed.affectedTiles.end();
    ASSERT_EQ(lockHit, c.lockTakenByTheBomb);
    const auto expected = Testing::PlayHeadless(c.layers, kSettings, kDealSeed, kExplosionSeed, c.bomb, aimed);
    const int solvesBefore = lock->requiredSolveCount;
    const Engine::Vector3 lockPlace = ViewOf(*lock)->GetTransform().LocalPosition();

    Engine::Services::SharedRandom().Seed(kExplosionSeed);
    ASSERT_TRUE(bombs().Activate());
    ASSERT_TRUE(app.RunUntil([&] { return FlyingKey() != nullptr; }, 120)) << "the key leaves its tile";
    const double leftAt = Engine::Time::GameTime();
    const Engine::Ref<Engine::GameObject> flying(FlyingKey());
    const Engine::Vector3 from = flying->GetTransform().LocalPosition();
    EXPECT_EQ(lock->queuedSolvesCount, 1) << "the lock counts the key on its way";
    if (c.lockTakenByTheBomb) {
        EXPECT_TRUE(lock->removed()) << "the bomb's own hit opened the lock";
    } else {
        EXPECT_FALSE(lock->removed());
        EXPECT_EQ(lock->requiredSolveCount, solvesBefore) << "the lock waits for the key";
    }

    std::optional<double> landedAt;
    for (int frame = 0; frame < 600 && !landedAt; ++frame) {
        app.RunFrames(1);
        if (!flying || flying->IsDestroyRequested()) {
            landedAt = Engine::Time::GameTime();
        } else if (!c.lockTakenByTheBomb) {
            ASSERT_FALSE(lock->removed()) << "the lock opened " << Engine::Time::GameTime() - leftAt << " s in, before the key landed";
        }
    }
    ASSERT_TRUE(landedAt) << "the key lands";
    const float dx = lockPlace.x - from.x, dy = lockPlace.y - from.y, dz = lockPlace.z - from.z;
    EXPECT_NEAR(*landedAt - leftAt, Tiles::KeyTileController::FlightDuration(std::sqrt(dx * dx + dy * dy + dz * dz)), kFrame + 1e-6);
    EXPECT_TRUE(lock->removed()) << "a one-key lock is open once its key has landed";
    EXPECT_EQ(lock->queuedSolvesCount, 0);

    ASSERT_TRUE(RunUntilBombEnded());
    ASSERT_TRUE(app.RunUntil([&] { return view->runningCoroutinesCount() == 0; }, 600));
    EXPECT_EQ(Model::Tiles::Testing::BoardText(*level), expected);
    Testing::ExpectIconsPairOff(*level);
    EXPECT_EQ(LiftedKeys(), 0) << "no key copy is left behind";
    for (auto* tile : level->remainingTiles()) EXPECT_NE(ViewOf(*tile), nullptr) << tile->ToString();
}

// x counts cells, two per tile. The lock stands at the end of the lower row, where it is free
// to take keys; in the second case it stands in the bomb's row, after the key, so the key is
// on its way to it when the bomb's hit opens it.
INSTANTIATE_TEST_SUITE_P(
    Locks, BombKeyFlightCaseTest,
    ::testing::Values(KeyFlightCase{"lockElsewhere", BoosterName::Horizontal, {{"_"}, {"k1 _ s2 _ s3", "s1 s2 s3 s7 s8 s8 s7 l1"}}, 0, 0, 14, 2, false},
                      KeyFlightCase{"lockTakenByTheBomb", BoosterName::Horizontal2, {{"_"}, {"k1 _ l1 _ s2 _ s3", "s1 s2 s3 s7 s8 s8 s7"}}, 0, 0, 4, 0, true},
                      KeyFlightCase{"breakerHit", BoosterName::Breaker, {{"_"}, {"k1 _ s2 _ s3", "s1 s2 s3 s7 s8 s8 s7 l1"}}, 0, 0, 14, 2, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BombKeyFlightTest, aLevelThatEndsWhileTheKeyFliesTakesTheFlightWithIt) {
    const std::vector<std::vector<std::string>> layers{{"_"}, {"k1 _ s2 _ s3", "s1 s2 s3 s7 s8 s8 s7 l1"}};
    Start(layers, kSettings);
    ASSERT_TRUE(AimAt(BoosterName::Horizontal, *TileAt(1, 0, 0)));
    ASSERT_TRUE(bombs().Activate());
    ASSERT_TRUE(app.RunUntil([&] { return FlyingKey() != nullptr; }, 120));
    app.AdvanceGameSeconds(0.2f);
    view->ClearLevel();
    auto* next = Start(layers, kSettings);
    auto* nextLock = dynamic_cast<LockTile*>(TileAt(1, 14, 2));
    ASSERT_NE(nextLock, nullptr);
    app.AdvanceGameSeconds(3);
    EXPECT_EQ(LiftedKeys(), 0);
    EXPECT_FALSE(nextLock->removed()) << "the next level's lock takes no key of the last";
    EXPECT_EQ(nextLock->queuedSolvesCount, 0);
    EXPECT_FALSE(bombs().bombInProcess());
    EXPECT_FALSE(view->bombModeActive());
    EXPECT_FALSE(view->inputBlocked());
    EXPECT_EQ(view->level(), next);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Controller
