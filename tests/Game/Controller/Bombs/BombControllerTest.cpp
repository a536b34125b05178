// The dedicated bomb on a running level screen, driven by taps as a player would: the
// booster pair beams in, solving it arms the bomb, the aim starts on the best target and
// moves with taps, the throw explodes it and the next pair follows until the booster level
// is used up. And the failures on the way, none of which may leave the level stuck.
#include "Game/Controller/BombController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Time/Time.h"
#include "Game/Controller/Bombs/BombFlowFixture.h"
#include "Game/Controller/Tiles/BreakerBombTileController.h"
#include "Game/Controller/Tiles/InstantBombTileController.h"
#include "Game/Model/Levels/BoosterTilesSpawner.h"
#include "Game/Model/Tiles/BombTile.h"
#include "Game/Model/Tiles/BoosterTile.h"
#include "Game/View/Bombs/LevelBoosterContainerView.h"
#include "Game/View/Bombs/LevelBoosterView.h"
#include "Game/View/Tiles/BombTileView.h"
#include "TestSupport/ExpectedErrorLog.h"

namespace Tavorin::Tessaro::Game::Controller {
namespace {

using Testing::BombFlowFixture;
using View::Tiles::TileView;

class BombControllerTest : public BombFlowFixture {};

TEST_F(BombControllerTest, theStartsBeamsLandAtOneAndAHalfAndTwoSecondsAndInputIsFreeTheFrameAfter) {
    Model::Boosters::Booster::FindByName(Model::Boosters::BoosterName::Horizontal)->SetLevelNumber(2);
    view->StartLevel(Model::Levels::Testing::MakeLevel(Board(), "\"totalMovesCount\": 0, \"boosterName\": \"Horizontal\""));
    // The pair's spawn starts with the first beam.
    auto beams = [&] {
        int count = 0;
        for (auto* child : view->GetGameObject().Children())
            if (child->Name() == View::Bombs::LevelBoosterView::BEAM) ++count;
        return count;
    };
    ASSERT_TRUE(app.RunUntil([&] { return beams() > 0; }, 900));
    const double start = Engine::Time::GameTime();
    std::vector<double> landings;
    std::size_t known = 0;
    double freeAt = -1;
    app.RunUntil([&] {
        const auto boosters = BoosterTiles();
        for (; known < boosters.size(); ++known) landings.push_back(Engine::Time::GameTime() - start);
        if (known == 2 && !view->inputBlocked()) {
            freeAt = Engine::Time::GameTime() - start;
            return true;
        }
        EXPECT_TRUE(view->inputBlocked()) << "input is held while beams fly";
        return false;
    }, 300);
    ASSERT_EQ(landings.size(), 2u);
    // Each landing is seen in the frame it happens, at most one 60th late.
    EXPECT_NEAR(landings[0], 1.5, 1.0 / 30);
    EXPECT_NEAR(landings[1], 2.0, 1.0 / 30);
    EXPECT_GT(freeAt, landings[1]);
    EXPECT_LE(freeAt - landings[1], 1.0 / 60 + 1e-6);
}

// The beam is what the slot shows: its picture at its size, leaving from the slot and
// ending on the tile it turns.
TEST_F(BombControllerTest, aBeamIsTheSlotsPictureFlyingFromTheSlotOntoItsTile) {
    using View::Bombs::LevelBoosterView;
    Model::Boosters::Booster::FindByName(Model::Boosters::BoosterName::Horizontal)->SetLevelNumber(2);
    view->StartLevel(Model::Levels::Testing::MakeLevel(Board(), "\"totalMovesCount\": 0, \"boosterName\": \"Horizontal\""));
    Engine::GameObject* beam = nullptr;
    ASSERT_TRUE(app.RunUntil([&] {
        beam = view->GetGameObject().FindChild(LevelBoosterView::BEAM);
        return beam != nullptr;
    }, 900));
    auto* container = View::Bombs::LevelBoosterContainerView::instance();
    ASSERT_NE(container, nullptr);
    auto* slot = container->GetBoosterView(Model::Boosters::BoosterName::Horizontal);
    ASSERT_NE(slot, nullptr);
    const Engine::GameObject* original = slot->GetGameObject().Find(std::string(LevelBoosterView::BEAM_HOLDER) + "/" + LevelBoosterView::BEAM);
    ASSERT_NE(original, nullptr);

    const auto* picture = beam->GetComponent<Engine::SpriteRenderer>();
    ASSERT_NE(picture, nullptr) << "a beam that draws nothing";
    EXPECT_EQ(picture->sprite, "Bombs/Beam");
    EXPECT_TRUE(picture->Enabled());
    EXPECT_TRUE(beam->ActiveInHierarchy());
    const Engine::Vector3 from = beam->GetTransform().Position(), slotAt = original->GetTransform().Position();
    EXPECT_NEAR(from.x, slotAt.x, 1e-3);
    EXPECT_NEAR(from.y, slotAt.y, 1e-3);
    EXPECT_NEAR(beam->GetTransform().LossyScale().x, original->GetTransform().LossyScale().x, 1e-4);

    const Engine::Ref<Engine::GameObject> flying(*beam);
    Engine::Vector3 last = from;
    ASSERT_TRUE(app.RunUntil([&] {
        if (auto* b = flying.Get()) last = b->GetTransform().Position();
        return !BoosterTiles().empty();
    }, 300));
    bool onATile = false;
    for (auto* tile : BoosterTiles()) {
        const Engine::Vector3 at = ViewOf(*tile)->GetTransform().Position();
        onATile = onATile || (std::abs(at.x - last.x) < 0.05f && std::abs(at.y - last.y) < 0.05f);
    }
    EXPECT_TRUE(onATile) << "the first beam ends at " << last.x << "," << last.y << ", on no booster tile";
    EXPECT_GT(std::abs(last.y - from.y) + std::abs(last.x - from.x), 0.5f) << "the beam never left the slot";
}

TEST_F(BombControllerTest, aPairArmsTheBombWhichAimsReaimsThrowsAndBringsTheNextPairUntilTheLevelIsUsedUp) {
    auto* level = StartWithBooster("Horizontal", 2);
    ASSERT_EQ(BoosterTiles().size(), 2u);
    ASSERT_TRUE(SolveBoosterPairAndAim());
    EXPECT_EQ(bombs().bombTile()->name, "SPAWNED_BOMB_0");
    EXPECT_EQ(bombs().spawnedBombsCount(), 1);

    // The first aim is the best target of all.
    const auto best = Model::Tiles::BombTile::GetBestTarget(*bombs().bombTargets());
    ASSERT_TRUE(best);
    EXPECT_EQ(bombs().currentBombTarget()->anchorX, best->anchorX);
    EXPECT_EQ(bombs().currentBombTarget()->anchorY, best->anchorY);
    for (auto* hit : best->affectedTiles) EXPECT_TRUE(ViewOf(*hit)->activated()) << hit->ToString();

    // A tap on another row re-aims there.
    Model::Tiles::Tile* other = nullptr;
    for (auto* tile : level->remainingTiles())
        if (tile->y() != best->anchorY && !tile->isFullyCovered()) other = tile;
    ASSERT_NE(other, nullptr);
    Tap(*other);
    ASSERT_TRUE(app.RunUntil([&] { return bombs().currentBombTarget() && bombs().currentBombTarget()->tileY == other->y(); }, 60));
    for (auto* hit : best->affectedTiles) EXPECT_FALSE(ViewOf(*hit)->activated()) << hit->ToString();
    const auto aimed = *bombs().currentBombTarget();

    const int before = static_cast<int>(level->remainingTiles().size());
    ASSERT_TRUE(bombs().Activate());
    ASSERT_TRUE(app.RunUntil([&] { return !bombs().bombInProcess() || bombs().bombSerial() > 1; }, 600));
    for (auto* hit : aimed.affectedTiles) EXPECT_TRUE(hit->removed() || hit->solved()) << hit->ToString();
    EXPECT_LT(static_cast<int>(level->remainingTiles().size()), before);

    // The next pair beams in; its bomb is the second booster bomb.
    ASSERT_TRUE(RunUntilNextPairTakesTaps());
    ASSERT_TRUE(SolveBoosterPairAndAim());
    EXPECT_EQ(bombs().bombTile()->name, "SPAWNED_BOMB_1");
    ASSERT_TRUE(bombs().Activate());
    ASSERT_TRUE(RunUntilBombEnded());
    EXPECT_EQ(bombs().spawnedBombsCount(), 2);
    // The allowance is used up: no beam, nothing held.
    app.AdvanceGameSeconds(2.5f);
    EXPECT_TRUE(BoosterTiles().empty());
    EXPECT_EQ(level->boosterTilesSpawner().spawnedCount, 2);
    EXPECT_EQ(view->inputBlockedCounter(), 0);
    EXPECT_FALSE(view->bombModeActive());
}

TEST_F(BombControllerTest, aTapWhereNoTargetAnchorsLeavesTheAimAsItWas) {
    // A line bomb's targets anchor on the rows of the tiles it can hit and the row below
    // each; a spreading tile is none of those, and the one here has a row of its own.
    auto board = Board();
    board[1].push_back("_");
    board[1].push_back("w");
    StartWithBooster("Horizontal", 1, board);
    ASSERT_TRUE(SolveBoosterPairAndAim());
    const auto before = *bombs().currentBombTarget();
    auto* spreading = TileAt(1, 0, 10);
    ASSERT_NE(spreading, nullptr);
    for (const auto& target : *bombs().bombTargets())
        ASSERT_FALSE(target.anchorX == spreading->x() && (target.anchorY == spreading->y() || target.anchorY == spreading->y() + 1))
            << "the fixture must leave the spreading tile's cell without an anchor: " << target.tileX << "," << target.tileY;
    bombs().HandleTileViewClick(*ViewOf(*spreading));
    app.RunFrames(1);
    EXPECT_TRUE(ViewOf(*before.affectedTiles.front())->activated());
    app.RunFrames(30);
    ASSERT_NE(bombs().currentBombTarget(), nullptr);
    EXPECT_EQ(bombs().currentBombTarget()->anchorX, before.anchorX);
    EXPECT_EQ(bombs().currentBombTarget()->anchorY, before.anchorY);
    EXPECT_TRUE(log.CountContaining("No bombTarget for ") > 0);
}

TEST_F(BombControllerTest, aSecondRequestWhileABombIsInProcessIsRefusedAndTheFirstGoesOn) {
    StartWithBooster("Horizontal", 1);
    ASSERT_TRUE(SolveBoosterPairAndAim());
    EXPECT_THROW(
        {
            try {
                bombs().SpawnBombDedicated(Model::Boosters::BoosterName::Hammer, nullptr);
            } catch (const std::logic_error& e) {
                EXPECT_STREQ(e.what(), "Booster already in process: Horizontal");
                throw;
            }
        },
        std::logic_error);
    EXPECT_TRUE(bombs().aiming());
    ASSERT_TRUE(bombs().Activate());
    EXPECT_TRUE(RunUntilBombEnded());
}

TEST_F(BombControllerTest, aPresetAimsTheFirstBombOnlyAndAPresetWithoutViewFallsBackToTheBest) {
    StartWithBooster("Horizontal", 3);
    // A tile whose target is not the best one.
    ASSERT_TRUE(SolveBoosterPairAndAim());
    const auto best = *Model::Tiles::BombTile::GetBestTarget(*bombs().bombTargets());
    std::string presetName;
    int presetY = -1;
    for (auto* tile : view->level()->remainingTiles())
        if (tile->y() != best.tileY && !tile->isFullyCovered() && !dynamic_cast<Model::Tiles::BoosterTile*>(tile)) {
            presetName = tile->name;
            presetY = tile->y();
        }
    ASSERT_TRUE(bombs().Activate());
    ASSERT_TRUE(RunUntilBombEnded());

    ASSERT_TRUE(RunUntilNextPairTakesTaps());
    bombs().presetTargetTileName = presetName;
    ASSERT_TRUE(SolveBoosterPairAndAim());
    EXPECT_EQ(bombs().currentBombTarget()->tileY, presetY);
    EXPECT_TRUE(bombs().presetTargetTileName.empty()) << "a preset is used once";
    ASSERT_TRUE(bombs().Activate());
    ASSERT_TRUE(RunUntilBombEnded());

    ASSERT_TRUE(RunUntilNextPairTakesTaps());
    bombs().presetTargetTileName = "Tile_L9_Y0_X0";
    ASSERT_TRUE(SolveBoosterPairAndAim());
    const auto bestNow = *Model::Tiles::BombTile::GetBestTarget(*bombs().bombTargets());
    EXPECT_EQ(bombs().currentBombTarget()->anchorX, bestNow.anchorX);
    EXPECT_EQ(bombs().currentBombTarget()->anchorY, bestNow.anchorY);
    EXPECT_GT(log.CountContaining("gives no target - the best target is aimed at"), 0);
}

TEST_F(BombControllerTest, aLevelLoadForgetsThePreset) {
    StartWithBooster("Horizontal", 1);
    bombs().presetTargetTileName = "Tile_L1_Y0_X0";
    view->ClearLevel();
    StartWithBooster("Horizontal", 1);
    EXPECT_TRUE(bombs().presetTargetTileName.empty());
}

// The joker turns towards its target: level with it it stays upright, above and to the right
// it leans right (a negative angle), above and to the left it leans left.
TEST(JokerAngleTest, leansTowardsItsTargetByTheSideItLiesOn) {
    struct AngleCase {
        Engine::Vector3 target;
        int sign;
    };
    const Engine::Vector3 bomb{0, 0, 0};
    for (const AngleCase c : {AngleCase{{200, 1, 0}, 0}, AngleCase{{-200, -0.5f, 0}, 0}, AngleCase{{100, 300, 0}, -1},
                              AngleCase{{-100, 300, 0}, 1}, AngleCase{{0, 300, 0}, 0}}) {
        const float angle = BombController::RotationAngle(bomb, c.target);
        if (c.sign == 0)
            EXPECT_EQ(angle, 0) << c.target.x << "," << c.target.y;
        else
            EXPECT_EQ(angle > 0 ? 1 : -1, c.sign) << c.target.x << "," << c.target.y;
    }
    EXPECT_NEAR(BombController::RotationAngle(bomb, {100, 100, 0}), -45, 1e-3);
}


// --- failures ------------------------------------------------------------------------------

// The instant explosion, made to fail half-way: the board already changed, the bomb not ended.
class ThrowingBombTileController final : public Tiles::InstantBombTileController {
protected:
    Engine::Routine OnExplodeCo(BombTarget bombTarget) override {
        View::InputBlock block(*levelView());
        bombTarget.bombTile->Solve(bombTarget.bombTile);
        co_await Engine::NextFrame{};
        throw std::runtime_error("explosion failed");
    }
};

class BombFailureTest : public BombFlowFixture {
protected:
    // Takes the scene's controller of that kind out of the registry and the scene.
    template <typename T>
    void RemoveController(Engine::GameObject& tiles) {
        auto* old = tiles.GetComponent<T>();
        ASSERT_NE(old, nullptr);
        ControllerSingletons::Remove(*old);
        Engine::Destroy(old);
        app.RunFrames(1);
    }
    // Puts a T in place of the scene's instant explosion, which the registry then finds.
    template <typename T>
    void SwapInstantController(Engine::GameObject& tiles) {
        RemoveController<Tiles::InstantBombTileController>(tiles);
        tiles.AddComponent<T>();
    }
    void ExpectLevelFree() {
        EXPECT_TRUE(RunUntilBombEnded());
        EXPECT_EQ(view->inputBlockedCounter(), 0);
        EXPECT_FALSE(view->bombModeActive());
        EXPECT_FALSE(bombs().bombInProcess());
    }
};

TEST_F(BombFailureTest, anExplosionThatThrowsEndsItsBombAndTheNextBombWorks) {
    TestSupport::ExpectedErrorLog expectedErrors;
    // Every kind has a controller of its own; without the breaker's, its bomb explodes
    // through the scene's instant explosion.
    StartWithBooster("Breaker", 2);
    auto& tiles = *Engine::SceneManager::FindObject("Scripts/Controllers/Tiles", true);
    RemoveController<Tiles::BreakerBombTileController>(tiles);
    SwapInstantController<ThrowingBombTileController>(tiles);
    ASSERT_TRUE(SolveBoosterPairAndAim());
    ASSERT_TRUE(bombs().Activate());
    ExpectLevelFree();
    EXPECT_TRUE(log.CountContaining("explosion failed") > 0);
    EXPECT_TRUE(log.CountContaining("ended without finishing its bomb") > 0);

    // The failed bomb still counts, and its next pair comes.
    EXPECT_EQ(bombs().spawnedBombsCount(), 1);
    SwapInstantController<Tiles::InstantBombTileController>(tiles);
    ASSERT_TRUE(RunUntilNextPairTakesTaps());
    ASSERT_TRUE(SolveBoosterPairAndAim());
    ASSERT_TRUE(bombs().Activate());
    ExpectLevelFree();
    EXPECT_EQ(bombs().spawnedBombsCount(), 2);
}

TEST_F(BombFailureTest, aHitTileWithoutViewAtTheFirstAimEndsTheBombWithTheBoardFree) {
    TestSupport::ExpectedErrorLog expectedErrors;
    StartWithBooster("Horizontal", 1);
    const auto pair = BoosterTiles();
    ASSERT_EQ(pair.size(), 2u);
    // Every remaining tile but the pair loses its view once the pair is solved, so whichever
    // target is best has a hit tile without one.
    Tap(*pair[0]);
    Tap(*pair[1]);
    ASSERT_TRUE(app.RunUntil([&] { return bombs().bombInProcess(); }, 60));
    for (auto* tile : view->level()->remainingTiles())
        if (auto* tileView = ViewOf(*tile)) tileView->Destroy();
    ExpectLevelFree();
    EXPECT_TRUE(log.CountContaining("affectedTileView is null for ") > 0);
    EXPECT_FALSE(bombs().aiming());
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Controller
