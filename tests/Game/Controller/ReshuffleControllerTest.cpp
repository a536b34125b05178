// The reshuffle on the level scenes: the old views freeze under new names while the model deals
// anew, the new board comes in as a diagonal wave of slides (tiles nobody can see change show at
// once), the reshuffle waits for another routine's block of input in every mode but gives up
// after a while, counts no move, and leaves one view per remaining tile with input free. The
// model's tries, spread over the frames of the shuffle's animation, leave the board and the
// shared random numbers as all of them in one frame would.
#include "Game/Controller/ReshuffleController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Services/Services.h"
#include "Engine/Time/Time.h"
#include "Engine/Tweens/Tween.h"
#include "Game/Controller/ControllerSingletons.h"
#include "Game/Model/Levels/BoardTestSupport.h"
#include "Game/Model/Levels/DetachedLevelContext.h"
#include "Game/Model/Levels/Layer.h"
#include "Game/Model/Tiles/BoosterTile.h"
#include "Game/Model/Tiles/IconTile.h"
#include "Game/View/GameAssetsManager.h"
#include "Game/View/InputBlock.h"
#include "Game/View/LevelSceneFixture.h"
#include "Game/View/MainAssetIcons.h"
#include "TestSupport/CaseNames.h"
#include "TestSupport/ExpectedErrorLog.h"
#include "TestSupport/PictureGolden.h"

namespace Tavorin::Tessaro::Game::Controller {
namespace {

using Model::Levels::Testing::FloorRow;
using Model::Tiles::Tile;
using View::Tiles::TileView;

constexpr double kFrame = 1.0 / 60;

// Ten standard tiles in one row: every one slides, left to right.
const std::vector<std::vector<std::string>> kRow = {{FloorRow(10)}, {"s1 s2 s3 s4 s5 s1 s2 s3 s4 s5"}};

class ReshuffleControllerTest : public View::Testing::LevelSceneFixture {
protected:
    Model::Levels::Level* level() const { return view->level(); }
    int ObjectsNamedReshuffle() const {
        int count = 0;
        for (auto* child : view->GetGameObject().Children()) count += child->Name().starts_with("Reshuffle_");
        return count;
    }
    // Views of the remaining tiles under the level view, whatever their names.
    int TileViewsOf(const Tile& tile) const {
        int count = 0;
        for (auto* child : view->GetGameObject().Children())
            if (auto* tileView = child->GetComponent<TileView>(); tileView && tileView->tile() == &tile) ++count;
        return count;
    }
    static float AlphaOf(const TileView& tileView) {
        const auto* renderer = tileView.GetGameObject().GetComponentInChildren<Engine::SpriteRenderer>(true);
        return renderer ? renderer->color.a : -1;
    }
    // The remaining tile that stands on that place now.
    Tile* TileOnPlace(int layer, int x, int y) const {
        for (Tile* tile : level()->remainingTiles())
            if (tile->layer() && tile->layer()->index == layer && tile->x() == x && tile->y() == y) return tile;
        return nullptr;
    }
    bool Done() const { return view->inputBlockedCounter() == 0 && ObjectsNamedReshuffle() == 0; }
    // Runs the reshuffle until the old views are frozen, then returns the game time at which the
    // wave begins (the frame its first fresh views appear; each of the others comes at its turn).
    double RunToTheWave() {
        view->Reshuffle();
        EXPECT_TRUE(app.RunUntil([&] { return ObjectsNamedReshuffle() > 0; }, 30));
        EXPECT_TRUE(app.RunUntil(
            [&] {
                const auto& tiles = level()->remainingTiles();
                return std::any_of(tiles.begin(), tiles.end(), [](const Tile* tile) { return TileView::FindByTile(*tile) != nullptr; });
            },
            120));
        return Engine::Time::GameTime();
    }
    void ExpectSettled(bool inputFree = true) const {
        if (inputFree) {
            EXPECT_EQ(view->inputBlockedCounter(), 0);
        }
        EXPECT_EQ(ObjectsNamedReshuffle(), 0);
        ExpectTileViewsFollowTheBoard();
        for (const Tile* tile : level()->remainingTiles()) {
            EXPECT_EQ(TileViewsOf(*tile), 1) << tile->name;
            const TileView* fresh = TileView::FindByTile(*tile);
            ASSERT_NE(fresh, nullptr) << tile->name;
            EXPECT_EQ(AlphaOf(*fresh), 1) << tile->name;
            EXPECT_EQ(fresh->GetTransform().LocalPosition(), fresh->targetPosition()) << tile->name;
            EXPECT_EQ(fresh->GetTransform().LocalRotation(), 0) << tile->name;
        }
    }
};

TEST_F(ReshuffleControllerTest, tenTilesSlideInOneAfterAnotherAndTheReshuffleEndsSixTenthsOfASecondAfterTheWaveBegan) {
    Start(kRow);
    const int movesBefore = level()->movesCount;
    const int reshufflesBefore = level()->reshufflesCount;
    const double waveStart = RunToTheWave();
    // The frame each fresh view leaves its place for the start of its slide.
    std::map<std::string, double> startedAt;
    double endedAt = 0;
    ASSERT_TRUE(app.RunUntil(
        [&] {
            const double now = Engine::Time::GameTime() - waveStart;
            for (const Tile* tile : level()->remainingTiles()) {
                const TileView* fresh = TileView::FindByTile(*tile);
                if (fresh && !startedAt.contains(tile->name) &&
                    fresh->GetTransform().LocalPosition().x < fresh->targetPosition().x - 1)
                    startedAt[tile->name] = now;
            }
            if (Done() && endedAt == 0) endedAt = now;
            return endedAt > 0;
        },
        120));
    EXPECT_NEAR(endedAt, 0.6, 1.5 * kFrame);
    // In the order of x + y, 0.04 s apart (each wait ends in the first frame past its time).
    std::vector<const Tile*> byDiagonal(level()->remainingTiles().begin(), level()->remainingTiles().end());
    std::stable_sort(byDiagonal.begin(), byDiagonal.end(), [](const Tile* a, const Tile* b) { return a->x() + a->y() < b->x() + b->y(); });
    ASSERT_EQ(byDiagonal.size(), 10u);
    for (std::size_t i = 0; i < byDiagonal.size(); ++i) {
        ASSERT_TRUE(startedAt.contains(byDiagonal[i]->name)) << byDiagonal[i]->name;
        const double late = startedAt[byDiagonal[i]->name] - 0.04 * static_cast<double>(i);
        EXPECT_GE(late, -1e-6) << byDiagonal[i]->name;
        EXPECT_LE(late, kFrame + 1e-6) << byDiagonal[i]->name;
    }
    ExpectSettled();
    EXPECT_FALSE(view->inputBlocked());
    EXPECT_EQ(level()->movesCount, movesBefore);
    EXPECT_EQ(level()->reshufflesCount, reshufflesBefore + 1);
}

TEST_F(ReshuffleControllerTest, aNewViewSlidesInFromTheLeftWhileTheOldOneSlidesRightTiltsAndFades) {
    Start(kRow);
    Engine::Ref<TileView> old(TileView::FindByTile(*TileOnPlace(1, 0, 0)));
    ASSERT_TRUE(old);
    const Engine::Vector3 place = old->targetPosition();
    // A move still under way when the board freezes (a fall, a spring back) is dropped.
    Engine::Tween::MoveLocal(old->GetGameObject(), place + Engine::Vector3{0, -500, 0}, 5);
    RunToTheWave();
    app.RunFrames(3);  // about 0.05 s into the first tile's 0.2 s slide
    const TileView* fresh = TileView::FindByTile(*TileOnPlace(1, 0, 0));
    ASSERT_NE(fresh, nullptr);
    ASSERT_TRUE(old);
    EXPECT_NE(fresh, old.Get());
    EXPECT_TRUE(old->GetGameObject().Name().starts_with("Reshuffle_"));
    const Engine::Vector3 in = fresh->GetTransform().LocalPosition(), out = old->GetTransform().LocalPosition();
    EXPECT_LT(in.x, place.x - 10);
    EXPECT_GT(in.x, place.x - ReshuffleController::MOVE_DISTANCE);
    EXPECT_GT(out.x, place.x + 10);
    EXPECT_NEAR(out.y, place.y, 0.01f);
    EXPECT_LT(in.z, out.z) << "the incoming view is in front";
    EXPECT_GT(fresh->GetTransform().LocalRotation(), 0);
    EXPECT_LT(old->GetTransform().LocalRotation(), 0);
    EXPECT_GT(AlphaOf(*fresh), 0);
    EXPECT_EQ(AlphaOf(*old), 1) << "the old view fades only from a third of the slide";
    app.AdvanceGameSeconds(0.05f);
    ASSERT_TRUE(old);
    EXPECT_LT(AlphaOf(*old), 1);
    EXPECT_GT(AlphaOf(*old), 0);
    app.AdvanceGameSeconds(0.1f);
    EXPECT_FALSE(old) << "gone once faded";
}

TEST_F(ReshuffleControllerTest, aBoosterThatKeepsItsPlaceAndACoveredTileShowAtOnceWithoutHoldingTheWave) {
    // Row 0: a booster pair (kept in place, no icon) and two plain pairs; at (8, 0) a tile fully
    // covered by the one above it.
    Start({{FloorRow(7)}, {"h s1 s2 s1 s3 s2 h"}, {"_ _ _ _ s3"}});
    const Tile* booster = Model::Levels::Testing::TileAt(*level(), 1, 0, 0);
    const Tile* covered = TileOnPlace(1, 8, 0);
    ASSERT_NE(booster, nullptr);
    ASSERT_NE(covered, nullptr);
    ASSERT_TRUE(covered->isFullyCovered());
    const double waveStart = RunToTheWave();
    std::map<const Tile*, double> shownAt;
    double endedAt = 0;
    ASSERT_TRUE(app.RunUntil(
        [&] {
            const double now = Engine::Time::GameTime() - waveStart;
            for (const Tile* tile : level()->remainingTiles()) {
                const TileView* fresh = TileView::FindByTile(*tile);
                if (!fresh || AlphaOf(*fresh) == 0 || shownAt.contains(tile)) continue;
                shownAt[tile] = now;
                if (tile == booster || tile->isFullyCovered()) {
                    // Full alpha on its place at once: no slide, no turn.
                    EXPECT_EQ(AlphaOf(*fresh), 1) << tile->name;
                    EXPECT_EQ(fresh->GetTransform().LocalPosition(), fresh->targetPosition()) << tile->name;
                    EXPECT_EQ(fresh->GetTransform().LocalRotation(), 0) << tile->name;
                }
            }
            if (Done() && endedAt == 0) endedAt = now;
            return endedAt > 0;
        },
        120));
    // Of eight tiles, the booster pair and whichever tile ends up covered do not advance the wave.
    int animated = 0;
    for (const Tile* tile : level()->remainingTiles())
        animated += !(dynamic_cast<const Model::Tiles::BoosterTile*>(tile) || tile->isFullyCovered());
    EXPECT_EQ(level()->remainingTiles().size(), 8u);
    EXPECT_EQ(animated, 5);
    EXPECT_NEAR(endedAt, 0.2 + 0.04 * animated, 2 * kFrame);
    EXPECT_NEAR(shownAt[booster], 0, kFrame) << "first on the diagonal";
    ExpectSettled();
}

struct WaitCase {
    std::string name;
    std::string settings;
    int movesLeft;
    bool otherBlock;
    bool waits;
};
void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

class ReshuffleWaitTest : public ReshuffleControllerTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(ReshuffleWaitTest, waitsForAnotherRoutinesBlockButNotForTheModesOwn) {
    const auto& c = GetParam();
    Start(kRow, c.settings);
    if (level()->totalMovesCount > 0) level()->movesCount = level()->totalMovesCount - c.movesLeft;
    std::optional<View::InputBlock> other;
    if (c.otherBlock) other.emplace(*view);
    view->Reshuffle();
    app.AdvanceGameSeconds(1.5f);
    EXPECT_EQ(ObjectsNamedReshuffle() > 0 || level()->reshufflesCount > 0, !c.waits);
    other.reset();
    // A level whose moves are spent ends once the board is shown, and its end blocks input.
    ASSERT_TRUE(app.RunUntil([&] { return log.CountContaining("Reshuffle took") == 1; }, 300));
    ExpectSettled(c.movesLeft > 0 || level()->totalMovesCount == 0);
}

const char* kSolve = "\"totalMovesCount\": 0";
const char* kMoves = "\"totalMovesCount\": 10";
const char* kTime = "\"totalMovesCount\": 0, \"totalSeconds\": 120";

INSTANTIATE_TEST_SUITE_P(Modes, ReshuffleWaitTest,
                         ::testing::Values(WaitCase{"solveLevelBlocked", kSolve, 0, true, true},
                                           WaitCase{"timeLevelBlocked", kTime, 0, true, true},
                                           WaitCase{"movesLeftBlocked", kMoves, 4, true, true},
                                           WaitCase{"solveLevelFree", kSolve, 0, false, false},
                                           WaitCase{"movesSpentWithoutOtherBlock", kMoves, 0, false, false}),
                         TestSupport::NameFrom<&WaitCase::name>{});

TEST_F(ReshuffleControllerTest, aBlockNobodyReleasesHoldsTheReshuffleOnlyUntilTheTimeOut) {
    Start(kRow);
    View::InputBlock forgotten(*view);
    view->Reshuffle();
    app.AdvanceGameSeconds(ReshuffleController::BLOCK_WAIT_TIMEOUT - 1);
    EXPECT_EQ(level()->reshufflesCount, 0);
    ASSERT_TRUE(app.RunUntil([&] { return level()->reshufflesCount == 1; }, 180));
    EXPECT_EQ(log.CountContaining("reshuffling anyway"), 1);
    ASSERT_TRUE(app.RunUntil([&] { return ObjectsNamedReshuffle() == 0 && view->inputBlockedCounter() == 1; }, 120));
    forgotten.Release();
    ExpectSettled();
}

TEST_F(ReshuffleControllerTest, aTileThatHadNoViewFadesInAloneAndTheOthersCarryOn) {
    Start(kRow);
    Tile* lonely = level()->remainingTiles()[3];
    Engine::DestroyImmediate(&TileView::FindByTile(*lonely)->GetGameObject());
    ASSERT_EQ(TileView::FindByTile(*lonely), nullptr);
    view->Reshuffle();
    ASSERT_TRUE(app.RunUntil([&] { return level()->reshufflesCount == 1 && Done(); }, 300));
    ExpectSettled();
}

TEST_F(ReshuffleControllerTest, aFailureHalfWayGivesItsInputBlockBack) {
    TestSupport::ExpectedErrorLog expectedErrors;
    Start(kRow);
    // Without the plain tile's template no fresh view can be made after the deal.
    Engine::DestroyImmediate(View::GameAssetsManager::instance()->GetGameObject("Tiles/StandardTile"));
    view->Reshuffle();
    ASSERT_TRUE(app.RunUntil([&] { return level()->reshufflesCount == 1 && view->runningCoroutinesCount() == 0; }, 300));
    EXPECT_GE(log.CountContaining("Missing tile template: Tiles/StandardTile"), 1);
    EXPECT_EQ(view->inputBlockedCounter(), 0);
    EXPECT_FALSE(view->inputBlocked());
}

// Map level 180 (160 tiles, five tries) in a mode of its own: `settings` takes the place of its
// moves budget.
struct SpreadCase {
    std::string name;
    std::string settings;
};
void PrintTo(const SpreadCase& c, std::ostream* os) { *os << c.name; }

class ReshuffleSpreadFixture : public ReshuffleControllerTest {
protected:
    struct Reshuffled {
        std::string board;  // every remaining tile's place, icon and partner
        std::uint32_t nextDraw = 0;
        int framesOfTries = 0;  // from the first try's frame to the one that booked the reshuffle
    };
    static constexpr std::size_t ALL_IN_ONE_FRAME = std::numeric_limits<std::size_t>::max();

    void StartLevel180(const std::string& settings) {
        std::ifstream in(std::string(TESSARO_RESOURCE_DIR) + "/Config/Levels/Map/180.json", std::ios::binary);
        ASSERT_TRUE(in);
        std::ostringstream text;
        text << in.rdbuf();
        std::string json = text.str();
        const std::string moves = "\"totalMovesCount\": 87";
        const auto at = json.find(moves);
        ASSERT_NE(at, std::string::npos);
        json.replace(at, moves.size(), settings);
        if (view->level()) view->ClearLevel();
        Engine::Services::SharedRandom().Seed(11);
        view->StartLevel(std::make_unique<Model::Levels::Level>(
            "Map", 180, json, std::make_shared<Model::Levels::DetachedLevelContext>()));
        ASSERT_TRUE(RunUntilPlayable());
    }
    // The whole reshuffle, `tilesDealtPerFrame` as the controller's budget; `drawBetweenTries`
    // draws a number after the first try's frame, as a careless routine would.
    Reshuffled ReshuffleDealing(std::size_t tilesDealtPerFrame, bool drawBetweenTries = false) {
        ControllerSingletons::Instance<ReshuffleController>().tilesDealtPerFrame = tilesDealtPerFrame;
        Reshuffled out;
        view->Reshuffle();
        // The old views freeze a frame before the first try.
        EXPECT_TRUE(app.RunUntil([&] { return ObjectsNamedReshuffle() > 0; }, 30));
        while (level()->reshufflesCount == 0 && out.framesOfTries < 120) {
            app.RunFrames(1);
            ++out.framesOfTries;
            if (drawBetweenTries && out.framesOfTries == 1) Engine::Services::SharedRandom().NextUInt32();
        }
        EXPECT_TRUE(app.RunUntil([&] { return Done(); }, 600));
        std::ostringstream board;
        for (const Tile* tile : level()->remainingTiles()) {
            const auto* icon = dynamic_cast<const Model::Tiles::IconTile*>(tile);
            board << tile->name << " layer " << (tile->layer() ? tile->layer()->index : -1) << " at " << tile->x()
                  << "," << tile->y() << " icon " << (icon ? icon->iconNumber : -1) << " partner " << tile->partnerId
                  << "\n";
        }
        out.board = board.str();
        out.nextDraw = Engine::Services::SharedRandom().NextUInt32();
        return out;
    }
};

class ReshuffleSpreadTest : public ReshuffleSpreadFixture, public ::testing::WithParamInterface<SpreadCase> {};

TEST_P(ReshuffleSpreadTest, triesSpreadOverFramesLeaveTheBoardAndTheRandomNumbersAsInOneFrame) {
    StartLevel180(GetParam().settings);
    const Reshuffled oneFrame = ReshuffleDealing(ALL_IN_ONE_FRAME);
    StartLevel180(GetParam().settings);
    const Reshuffled spread = ReshuffleDealing(1);
    EXPECT_EQ(oneFrame.framesOfTries, 1);
    EXPECT_GE(spread.framesOfTries, 3) << "a try a frame";
    EXPECT_EQ(spread.board, oneFrame.board);
    EXPECT_EQ(spread.nextDraw, oneFrame.nextDraw);
    EXPECT_EQ(log.CountContaining("drawn between two reshuffle steps"), 0);
    ExpectSettled();
}

INSTANTIATE_TEST_SUITE_P(Modes, ReshuffleSpreadTest,
                         ::testing::Values(SpreadCase{"moves", "\"totalMovesCount\": 87"},
                                           SpreadCase{"time", "\"totalMovesCount\": 0, \"totalSeconds\": 120"}),
                         TestSupport::NameFrom<&SpreadCase::name>{});

TEST_F(ReshuffleSpreadFixture, aNumberDrawnBetweenTwoTriesIsReported) {
    StartLevel180("\"totalMovesCount\": 87");
    const Reshuffled oneFrame = ReshuffleDealing(ALL_IN_ONE_FRAME);
    StartLevel180("\"totalMovesCount\": 87");
    const Reshuffled disturbed = ReshuffleDealing(1, true);
    EXPECT_EQ(log.CountContaining("drawn between two reshuffle steps"), 1);
    EXPECT_NE(disturbed.board, oneFrame.board);
}

TEST_F(ReshuffleControllerTest, theWaveInMidSlide) {
    View::Testing::LoadMainAssetIcons(app);
    Start({{FloorRow(6), FloorRow(6)}, {"s1 s2 s3 s4 s5 s6", "s6 s5 s4 s3 s2 s1"}, {"_ _ s7 s7"}});
    RunToTheWave();
    // The shuffle's banner has gone; the right half of the board is still sliding in.
    app.AdvanceGameSeconds(0.5f);
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(app, "level/reshuffle-wave", {.channel = 4, .pixels = 200}));
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Controller
