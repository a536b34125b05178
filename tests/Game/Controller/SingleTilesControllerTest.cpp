// Single-tile activation on a running board: which tiles the activators turn into single
// tiles, the flight's timing, the landing (key, enclosure), flights that cannot land, and the
// single tile's own solve with its waits, its count of running solves and its ripple.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "Engine/Scene/GameObject.h"
#include "Engine/Time/Time.h"
#include "Engine/Tweens/Tween.h"
#include "Game/Controller/BlastWaveController.h"
#include "Game/Controller/ControllerSingletons.h"
#include "Game/Controller/SingleTilesController.h"
#include "Game/Controller/Tiles/SingleTileController.h"
#include "Game/Model/AddOns/EnclosedAddOn.h"
#include "Game/Model/AddOns/FogAddOn.h"
#include "Game/Model/Levels/LevelEvents.h"
#include "Game/Model/Levels/SingleTilesInitializer.h"
#include "Game/Model/Tiles/KeyTile.h"
#include "Game/Model/Tiles/LockTile.h"
#include "Game/Model/Tiles/SingleTile.h"
#include "Game/Model/Tiles/TileKind.h"
#include "Game/View/LevelSceneFixture.h"
#include "Game/View/SingleTileActivatorView.h"
#include "TestSupport/CaseNames.h"
#include "TestSupport/ExpectedErrorLog.h"

namespace Tavorin::Tessaro::Game::Controller {
namespace {

using Model::Levels::Testing::FloorRow;
using Model::Levels::Testing::MakeLevel;
using Model::Tiles::SingleTile;
using Model::Tiles::Tile;
using View::SingleTileActivatorView;
using View::Testing::LevelSceneFixture;

constexpr const char* CLEAR_ALL_TILES = R"([{"name": "tiles", "requiredCount": -1}])";

class SingleTilesFixture : public LevelSceneFixture {
protected:
    // A level whose goal is to clear every tile, so one activation never ends it by itself.
    Model::Levels::Level* StartBoard(const std::vector<std::vector<std::string>>& layers, int number = 50) {
        view->StartLevel(MakeLevel(layers, "\"totalMovesCount\": 0", CLEAR_ALL_TILES, "Test", number));
        EXPECT_TRUE(RunUntilPlayable());
        return view->level();
    }
    template <typename T>
    T* KindAt(int layer, int x, int y = 0) const {
        return Model::Levels::Testing::TileAt<T>(*view->level(), layer, x, y);
    }
    SingleTilesController& singles() { return ControllerSingletons::Instance<SingleTilesController>(); }
    int SingleTilesOnBoard() const {
        int count = 0;
        for (auto* tile : view->level()->allTiles())
            if (Model::Tiles::TileAs<SingleTile>(tile) && !tile->removed()) ++count;
        return count;
    }
    int LinesWith(const std::string& text) const { return log.CountContaining(text); }
    // Runs the routine as the level screen runs its effects, until every task has ended.
    bool RunAsTask(Engine::Routine routine, int maxFrames = 600) {
        view->StartFinishableCoroutine(std::move(routine), "test");
        return app.RunUntil([this] { return view->runningCoroutinesCount() == 0; }, maxFrames);
    }
    // Takes tiles off as a bomb would, after spawning one activator over each.
    SingleTilesController::Activators Explode(const std::vector<Tile*>& tiles) {
        auto activators = singles().SpawnSingleTileActivators(tiles);
        for (auto* tile : tiles) tile->SetRemoved(true);
        view->level()->TilesSolved(Model::Levels::MoveReason::NoMove);
        return activators;
    }
    SingleTilesController::Activators ExtraActivators(int count) {
        SingleTilesController::Activators activators;
        for (int i = 0; i < count; ++i) activators.emplace_back(singles().CloneSingleTileActivator({}));
        return activators;
    }
};

// --- which tiles change -------------------------------------------------------------------

struct BombCase {
    std::string name;
    int thrown;              // one tile of each of the first `thrown` pairs is taken
    int extraActivators;     // activators beyond one per thrown tile
    int expectedFlights;
    int expectedUnusedActivators;
    int expectedReplacedAtOnce;
};
void PrintTo(const BombCase& c, std::ostream* os) { *os << c.name; }

class BombCaseTest : public SingleTilesFixture, public ::testing::WithParamInterface<BombCase> {};

TEST_P(BombCaseTest, partnersFirstThenWholeRandomPairsForTheSurplusAndLeftoversGoAtOnce) {
    const BombCase& c = GetParam();
    // Four pairs in a row; the first tile of each of the first `thrown` pairs goes.
    StartBoard({{FloorRow(8)}, {"s1 s2 s3 s4 s1 s2 s3 s4"}});
    std::vector<Tile*> thrown;
    for (int i = 0; i < c.thrown; ++i) thrown.push_back(TileAt(1, 2 * i, 0));
    auto activators = Explode(thrown);
    auto extra = ExtraActivators(std::max(0, c.extraActivators));
    activators.insert(activators.end(), extra.begin(), extra.end());
    // A negative count: that many of the bomb's activators went astray before the flight.
    for (int i = c.extraActivators; i < 0; ++i) {
        Engine::Destroy(&activators.back().Get()->GetGameObject());
        activators.pop_back();
    }
    const int flightsBefore = singles().flightsStarted();
    ASSERT_TRUE(RunAsTask(singles().AnimateSingleTileActivatorsCo(activators, thrown)));
    EXPECT_EQ(singles().flightsStarted() - flightsBefore, c.expectedFlights);
    EXPECT_EQ(singles().flightsEndedWithoutLanding(), 0);
    EXPECT_EQ(LinesWith("UNUSED ACTIVATOR: "), c.expectedUnusedActivators);
    EXPECT_EQ(LinesWith("UNUSED TILE REPLACER: "), c.expectedReplacedAtOnce);
    // Every partner left alone and every tile of a random pair became a single tile; the
    // free ones may have cleared already, so count what the board lost and kept.
    int changed = 0;
    for (auto* tile : view->level()->allTiles())
        if (auto* single = Model::Tiles::TileAs<SingleTile>(tile)) changed += single->originalTile != nullptr;
    EXPECT_EQ(changed, c.expectedFlights + c.expectedReplacedAtOnce);
    EXPECT_FALSE(view->inputBlocked());
}

INSTANTIATE_TEST_SUITE_P(
    Activators, BombCaseTest,
    ::testing::Values(BombCase{"onePartnerOneActivator", 1, 0, 1, 0, 0},
                      // 3 activators, 1 partner: the surplus 2 take one whole random pair.
                      BombCase{"surplusOfTwoTakesARandomPair", 1, 2, 3, 0, 0},
                      // 4 activators, 1 partner: 3 rounded down to 2, the odd one goes.
                      BombCase{"oddSurplusLeavesOneActivatorUnused", 1, 3, 3, 1, 0},
                      BombCase{"twoPartnersTwoActivators", 2, 0, 2, 0, 0},
                      // The bomb's activators went astray: both partners change at once.
                      BombCase{"partnersWithoutActivatorsChangeAtOnce", 2, -2, 0, 0, 2}),
    TestSupport::NameFrom<&BombCase::name>{});

TEST_F(SingleTilesFixture, thePowerUpWithTooFewPairsUsesWhatItFindsAndDropsTheOtherActivators) {
    // One icon pair on the board: four orbs find two tiles. The two single tiles then clear the
    // board, so what matters is read before the level's end.
    StartBoard({{FloorRow(10)}, {"s1 _ _ _ s1"}});
    auto* left = TileAt(1, 0, 0);
    auto* right = TileAt(1, 8, 0);
    view->StartFinishableCoroutine(singles().AnimateRandomSingleTileActivatorsCo(ExtraActivators(4)), "test");
    ASSERT_TRUE(app.RunUntil([&] { return log.CountContaining("AnimateSingleTileActivatorsCo finished") == 1; }, 600));
    EXPECT_EQ(LinesWith("UNUSED ACTIVATOR: "), 2);
    EXPECT_EQ(singles().flightsStarted(), 2);
    EXPECT_EQ(singles().flightsEndedWithoutLanding(), 0);
    EXPECT_TRUE(left->removed());
    EXPECT_TRUE(right->removed());
    EXPECT_EQ(view->inputBlockedCounter(), 0);
}

// --- the flight ---------------------------------------------------------------------------

TEST_F(SingleTilesFixture, staggeredFlightsLandAfterTheirLiftAndHalfASecondDive) {
    StartBoard({{FloorRow(10)}, {"s1 s2 s3 s4 s5 s1 s2 s3 s4 s5"}});
    std::vector<Tile*> tiles;
    for (int i = 0; i < 5; ++i) tiles.push_back(TileAt(1, 2 * i, 0));
    auto replacers = Model::Levels::SingleTilesInitializer(*view->level(), {}).SpawnSingleTiles(tiles);
    std::map<const Tile*, double> landedAt;
    const auto replaced = Model::Levels::LevelEvents::instance().OnTileReplaced.Subscribe(
        [&](Model::Levels::Level&, Tile& oldTile, Tile&) { landedAt.emplace(&oldTile, Engine::Time::GameTime()); });
    auto activators = singles().SpawnSingleTileActivators(tiles);
    const double start = Engine::Time::GameTime();
    view->StartFinishableCoroutine(singles().AnimateSingleTileActivatorsCo(activators, replacers, true), "test");
    // Half-way through its lift the first activator is on its way up and left.
    app.AdvanceGameSeconds(0.5f);
    auto* first = activators[0].Get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(view->inputBlocked());
    const Engine::Vector3 from = ViewOf(*tiles[0])->GetTransform().LocalPosition();
    const Engine::Vector3 now = first->GetTransform().LocalPosition();
    EXPECT_NEAR(now.x - from.x, -30, 1);
    EXPECT_NEAR(now.y - from.y, 30, 1);
    ASSERT_TRUE(app.RunUntil([&] { return view->runningCoroutinesCount() == 0; }, 600));
    ASSERT_EQ(landedAt.size(), 5u);
    for (int k = 0; k < 5; ++k) {
        const double expected = SingleTilesController::FlightDuration(k) + SingleTilesController::DIVE_DURATION;
        EXPECT_NEAR(landedAt[tiles[static_cast<std::size_t>(k)]] - start, expected, 2.0 / 60) << "activator " << k;
    }
    EXPECT_NEAR(SingleTilesController::FlightDuration(4), 2.2f, 1e-6f);
    EXPECT_FALSE(view->inputBlocked());
}

// --- the landing --------------------------------------------------------------------------

TEST_F(SingleTilesFixture, aKeyTileTurnedSingleHandsItsKeyToTheLockOnce) {
    StartBoard({{FloorRow(10)}, {"k1 _ k1 _ s1 _ s1 _ _ l2"}});
    auto* key = KindAt<Model::Tiles::KeyTile>(1, 0);
    auto* lock = KindAt<Model::Tiles::LockTile>(1, 18);
    ASSERT_NE(lock, nullptr);
    ASSERT_EQ(lock->requiredSolveCount, 2);
    auto replacers = Model::Levels::SingleTilesInitializer(*view->level(), {}).SpawnSingleTiles({key});
    ASSERT_TRUE(RunAsTask(singles().AnimateSingleTileActivatorsCo(singles().SpawnSingleTileActivators({key}), replacers, true)));
    ASSERT_TRUE(app.RunUntil([&] { return view->runningCoroutinesCount() == 0 && lock->queuedSolvesCount == 0; }, 300));
    EXPECT_EQ(lock->requiredSolveCount, 1);
    EXPECT_TRUE(key->keyRemoved);
}

TEST_F(SingleTilesFixture, anEnclosureMovesOntoTheSingleTileThatReplacesItsTile) {
    StartBoard({{FloorRow(10)}, {"i s1+e i _ s1"}});
    auto* enclosed = TileAt(1, 2, 0);
    auto replacers = Model::Levels::SingleTilesInitializer(*view->level(), {}).SpawnSingleTiles({enclosed});
    ASSERT_TRUE(RunAsTask(singles().AnimateSingleTileActivatorsCo(singles().SpawnSingleTileActivators({enclosed}), replacers, true)));
    auto* single = Model::Tiles::TileAs<SingleTile>(replacers[0].newTile);
    ASSERT_NE(single, nullptr);
    EXPECT_NE(Model::Tiles::TileAs<Model::AddOns::EnclosedAddOn>(single->addOn()), nullptr);
}

// --- flights that cannot land -------------------------------------------------------------

enum class Mishap { ActivatorDestroyed, TweensCancelled, LandingThrows };

struct MishapCase {
    std::string name;
    Mishap mishap;
};
void PrintTo(const MishapCase& c, std::ostream* os) { *os << c.name; }

class FlightMishapTest : public SingleTilesFixture, public ::testing::WithParamInterface<MishapCase> {};

TEST_P(FlightMishapTest, theTileStillChangesInputIsFreeAndTheLevelIsJudged) {
    TestSupport::ExpectedErrorLog expectedErrors;
    // Two pairs: the first pair's left tile changes; the other pair keeps the level going.
    auto* level = StartBoard({{FloorRow(10)}, {"s1 _ _ _ s1 _ s2 _ s2"}, {"s3 _ _ _ s3"}});
    auto* target = TileAt(1, 0, 0);
    auto replacers = Model::Levels::SingleTilesInitializer(*level, {}).SpawnSingleTiles({target});
    auto activators = singles().SpawnSingleTileActivators({target});
    int throws = GetParam().mishap == Mishap::LandingThrows ? 1 : 0;
    const auto throwing = Model::Levels::LevelEvents::instance().OnTileReplaced.Subscribe([&](auto&, auto&, auto&) {
        if (throws > 0 && throws--) throw std::runtime_error("landing failed");
    });
    log.lines.clear();
    view->StartFinishableCoroutine(singles().AnimateSingleTileActivatorsCo(activators, replacers, true), "test");
    app.AdvanceGameSeconds(0.4f);
    ASSERT_NE(activators[0].Get(), nullptr);
    if (GetParam().mishap == Mishap::ActivatorDestroyed) Engine::Destroy(&activators[0].Get()->GetGameObject());
    if (GetParam().mishap == Mishap::TweensCancelled) Engine::Tween::CancelAll(activators[0].Get()->GetGameObject());
    ASSERT_TRUE(app.RunUntil([&] { return view->runningCoroutinesCount() == 0; }, 600));
    EXPECT_FALSE(view->inputBlocked());
    EXPECT_EQ(view->inputBlockedCounter(), 0);
    EXPECT_TRUE(target->removed());
    EXPECT_NE(Model::Tiles::TileAs<SingleTile>(replacers[0].newTile)->layer(), nullptr);
    EXPECT_GT(LinesWith("CheckFinished: Check"), 0);
    EXPECT_EQ(level->runningSingleTileSolves, 0);
    if (GetParam().mishap == Mishap::LandingThrows) {
        EXPECT_GT(LinesWith("landing failed"), 0);
    } else {
        EXPECT_EQ(singles().flightsEndedWithoutLanding(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Flights, FlightMishapTest,
                         ::testing::Values(MishapCase{"activatorDestroyed", Mishap::ActivatorDestroyed},
                                           MishapCase{"tweensCancelled", Mishap::TweensCancelled},
                                           MishapCase{"landingThrows", Mishap::LandingThrows}),
                         TestSupport::NameFrom<&MishapCase::name>{});

TEST_F(SingleTilesFixture, clearingTheLevelMidFlightEndsTheFlightsWithoutTouchingTheNextLevel) {
    StartBoard({{FloorRow(10)}, {"s1 _ _ _ s1"}});
    auto* target = TileAt(1, 0, 0);
    auto replacers = Model::Levels::SingleTilesInitializer(*view->level(), {}).SpawnSingleTiles({target});
    view->StartFinishableCoroutine(
        singles().AnimateSingleTileActivatorsCo(singles().SpawnSingleTileActivators({target}), replacers, true), "test");
    app.AdvanceGameSeconds(0.5f);
    view->ClearLevel();
    app.AdvanceGameSeconds(2.5f);
    EXPECT_EQ(view->inputBlockedCounter(), 0);
    StartBoard({{FloorRow(10)}, {"s2 _ _ _ s2"}});
    app.AdvanceGameSeconds(1);
    EXPECT_EQ(SingleTilesOnBoard(), 0);
    EXPECT_FALSE(view->inputBlocked());
}

// --- the single tile's solve --------------------------------------------------------------

struct SolveCase {
    std::string name;
    bool fogged;
    float expectedSeconds;
};
void PrintTo(const SolveCase& c, std::ostream* os) { *os << c.name; }

class SingleTileSolveTest : public SingleTilesFixture, public ::testing::WithParamInterface<SolveCase> {};

TEST_P(SingleTileSolveTest, aFreedSingleTileWarmsUpWaitsAndClearsWithAnOwnRipple) {
    // The single tile is covered until the pair above it goes.
    auto* level = StartBoard({{FloorRow(10)}, {GetParam().fogged ? "_ z+f s1 _ _ _ s1" : "_ z s1 _ _ _ s1"}, {"_ s2 _ s2"}});
    auto* single = KindAt<SingleTile>(1, 2);
    ASSERT_NE(single, nullptr);
    Tap(*TileAt(2, 2, 0));
    Tap(*TileAt(2, 6, 0));
    ASSERT_TRUE(app.RunUntil([&] { return single->solved(); }, 120));
    const double scheduled = Engine::Time::GameTime();
    EXPECT_EQ(level->runningSingleTileSolves, 1);
    ASSERT_TRUE(app.RunUntil([&] { return single->removed(); }, 300));
    // One frame for the view to ask for the solve.
    EXPECT_NEAR(Engine::Time::GameTime() - scheduled, GetParam().expectedSeconds, 3.5 / 60);
    EXPECT_EQ(level->runningSingleTileSolves, 0);
    EXPECT_EQ(single->addOn(), nullptr);
    ASSERT_TRUE(app.RunUntil([&] { return view->runningCoroutinesCount() == 0; }, 120));
    EXPECT_FALSE(view->inputBlocked());
}

INSTANTIATE_TEST_SUITE_P(Singles, SingleTileSolveTest,
                         ::testing::Values(SolveCase{"plain", false, 0.7f}, SolveCase{"fogged", true, 1.0f}),
                         TestSupport::NameFrom<&SolveCase::name>{});

TEST_F(SingleTilesFixture, aSolveThatThrowsGivesItsCountBackAndTheLevelIsStillJudged) {
    TestSupport::ExpectedErrorLog expectedErrors;
    auto* level = StartBoard({{FloorRow(10)}, {"_ z s1 _ _ _ s1"}, {"_ s2 _ s2"}});
    auto* single = KindAt<SingleTile>(1, 2);
    bool thrown = false;
    const auto throwing = Model::Levels::LevelEvents::instance().OnTilesSolved.Subscribe([&](auto&) {
        if (!thrown && single->removed()) {
            thrown = true;
            throw std::runtime_error("solve failed");
        }
    });
    Tap(*TileAt(2, 2, 0));
    Tap(*TileAt(2, 6, 0));
    ASSERT_TRUE(app.RunUntil([&] { return thrown; }, 300));
    ASSERT_TRUE(app.RunUntil([&] { return view->runningCoroutinesCount() == 0; }, 120));
    EXPECT_EQ(level->runningSingleTileSolves, 0);
    EXPECT_FALSE(view->inputBlocked());
    // The board goes on: the last pair clears it and the level is won.
    Tap(*TileAt(1, 4, 0));
    Tap(*TileAt(1, 12, 0));
    EXPECT_TRUE(app.RunUntil([&] { return level->finished; }, 300));
}

TEST_F(SingleTilesFixture, aScheduledSingleTileWithoutAViewClearsAtOnce) {
    auto* level = StartBoard({{FloorRow(10)}, {"_ z s1 _ _ _ s1"}, {"_ s2 _ s2"}});
    auto* single = KindAt<SingleTile>(1, 2);
    ViewOf(*single)->Destroy();
    Tap(*TileAt(2, 2, 0));
    Tap(*TileAt(2, 6, 0));
    ASSERT_TRUE(app.RunUntil([&] { return single->removed(); }, 30));
    EXPECT_EQ(level->runningSingleTileSolves, 0);
    ASSERT_TRUE(app.RunUntil([&] { return view->runningCoroutinesCount() == 0; }, 60));
    EXPECT_FALSE(view->inputBlocked());
}

// --- the ripple ---------------------------------------------------------------------------

struct WaveCase {
    std::string name;
    int dx, dy;  // the tile's offset from the centre, in cells
    int layer;   // the layer the wave runs on (the tile lies on layer 1)
    float expectedPush;
};
void PrintTo(const WaveCase& c, std::ostream* os) { *os << c.name; }

class BlastWaveTest : public SingleTilesFixture, public ::testing::WithParamInterface<WaveCase> {};

TEST_P(BlastWaveTest, tilesOfItsLayerWithinFourCellsArePushedOutAndComeBack) {
    const WaveCase& c = GetParam();
    StartBoard({{FloorRow(10), FloorRow(10), FloorRow(10), FloorRow(10)}, {"_", "_", "_ _ _ _ s1 _ s1"}, {"_", "_", "_ _ _ _ s2 _ s2"}});
    auto* tile = TileAt(1, 8, 4);
    auto* tileView = ViewOf(*tile);
    const Engine::Vector3 home = tileView->targetPosition();
    auto& wave = ControllerSingletons::Instance<BlastWaveController>();
    wave.Animate(8 - c.dx, 4 - c.dy, c.layer);
    // The push takes 1/32 s; two frames in it is out and just turning back.
    app.RunFrames(2);
    const Engine::Vector3 pushed = tileView->GetTransform().LocalPosition();
    const float distance = std::hypot(pushed.x - home.x, pushed.y - home.y);
    EXPECT_NEAR(distance, c.expectedPush, 0.3f);
    if (c.expectedPush > 0) {
        // Outwards: right of a centre on the left, down on screen for a centre above.
        EXPECT_EQ(pushed.x - home.x > 0.01f, c.dx > 0);
        EXPECT_EQ(pushed.y - home.y < -0.01f, c.dy > 0);
    }
    app.AdvanceGameSeconds(0.5f);
    EXPECT_NEAR(tileView->GetTransform().LocalPosition().x, home.x, 0.01f);
    EXPECT_NEAR(tileView->GetTransform().LocalPosition().y, home.y, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Wave, BlastWaveTest,
                         ::testing::Values(WaveCase{"centreStays", 0, 0, 1, 0}, WaveCase{"oneCellAway", 1, 0, 1, 30},
                                           WaveCase{"fourCellsAway", 0, 4, 1, 7.5f}, WaveCase{"threeAndThreeStays", 3, 3, 1, 0},
                                           WaveCase{"anotherLayerStays", 1, 0, 2, 0}),
                         TestSupport::NameFrom<&WaveCase::name>{});

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Controller
