// The add-on views on a running board: fences that open one after another, fog that hides
// what a tile is, a fixer's pair turned into single tiles, and the moves icons and clocks
// paid once whatever solves their tile, with the level cleared under a flying icon.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "Engine/Scene/GameObject.h"
#include "Engine/Services/Services.h"
#include "Engine/Time/Time.h"
#include "Game/Controller/ControllerSingletons.h"
#include "Game/Controller/SingleTilesController.h"
#include "Game/Controller/Tiles/MovesBombTileController.h"
#include "Game/Model/AddOns/EnclosedAddOn.h"
#include "Game/Model/AddOns/FogAddOn.h"
#include "Game/Model/Levels/LevelPlayer.h"
#include "Game/Model/Tiles/KeyTile.h"
#include "Game/Model/Tiles/LockTile.h"
#include "Game/Model/Tiles/SingleTile.h"
#include "Game/Model/Tiles/TileFactory.h"
#include "Game/Model/Tiles/TileKind.h"
#include "Game/Model/Tiles/ViralSpawnTile.h"
#include "Game/View/AddOns/EnclosedAddOnView.h"
#include "Game/View/AddOns/FogAddOnView.h"
#include "Game/View/LevelSceneFixture.h"
#include "Game/View/Tiles/KeyTileView.h"
#include "TestSupport/CaseNames.h"
#include "TestSupport/ExpectedErrorLog.h"

namespace Tavorin::Tessaro::Game::View::AddOns {
namespace {

using Model::Levels::Testing::FloorRow;
using Model::Levels::Testing::MakeLevel;
using Model::Tiles::Tile;
using Testing::LevelSceneFixture;

constexpr const char* CLEAR_ALL_TILES = R"([{"name": "tiles", "requiredCount": -1}])";

// Shared ground for the tests below: starts a board from text, waits until its animations are over
// and reads the outcome from the model and from the captured log.
class AddOnViewsFixture : public LevelSceneFixture {
protected:
    // Builds the level and runs it until it is playable. Layer 0 is the floor and the tiles under
    // test lie on layer 1. The tokens of a row stand two columns apart and rows two lines apart:
    // in "i s1+e s2+e" the second token is at x 2 and the third at x 4, and the second row has y
    // 2. The tests' TileAt calls use these coordinates.
    Model::Levels::Level* StartBoard(const std::vector<std::vector<std::string>>& layers,
                                     const std::string& settings = "\"totalMovesCount\": 0") {
        view->StartLevel(MakeLevel(layers, settings, CLEAR_ALL_TILES, "Test", 50));
        EXPECT_TRUE(RunUntilPlayable());
        return view->level();
    }
    // Asks for both conditions because a queued coroutine is not running yet: with only the first,
    // the wait could end between two queued steps. Gives false when maxFrames pass without rest,
    // so the result has to be checked.
    bool Settled(int maxFrames = 600) {
        return app.RunUntil([this] { return view->runningCoroutinesCount() == 0 && view->coroutineQueueComponent().IsCoroutineQueueEmpty(); },
                            maxFrames);
    }
    // Counts single tiles that replaced another tile, recognised by their originalTile; a single
    // tile without one is left out.
    int SinglesMade() const {
        int count = 0;
        for (auto* tile : view->level()->allTiles())
            if (auto* single = Model::Tiles::TileAs<Model::Tiles::SingleTile>(tile)) count += single->originalTile != nullptr;
        return count;
    }
    // Position of the first captured line containing the text, for checking which of two things
    // was logged first. A text that was never logged gives -1, which sorts before every real line,
    // so such a comparison needs a check that both lines exist.
    int IndexOf(const std::string& text) const {
        for (std::size_t i = 0; i < log.lines.size(); ++i)
            if (log.lines[i].message.find(text) != std::string::npos) return static_cast<int>(i);
        return -1;
    }
    // False means that the fence has opened or that there never was one, as the add-on is looked
    // up anew at each call.
    static bool Enclosed(const Tile* tile) { return Model::Tiles::TileAs<Model::AddOns::EnclosedAddOn>(tile->addOn()); }
};

// --- enclosures ---------------------------------------------------------------------------

TEST_F(AddOnViewsFixture, aRowOfFencesOpensFromTheOpenSideOneTileAtATime) {
    // ice | fence | fence | open: the right fence opens at once; the left one holds while the
    // right tile stands beside it, and opens once that tile is taken.
    StartBoard({{FloorRow(10)}, {"i s1+e s2+e _ s1 _ s2 _ i"}});
    // The fences are the second and third tokens, hence x 2 and x 4.
    auto* left = TileAt(1, 2, 0);
    auto* right = TileAt(1, 4, 0);
    ASSERT_TRUE(app.RunUntil([&] { return !Enclosed(right); }, 300));
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(Enclosed(left));
    // One opening so far: the right fence went, and the left one has not followed although
    // everything has settled.
    EXPECT_EQ(log.CountContaining("ok => revealing enclosed due to Update"), 1);
    // The right tile is an s2 and its partner is the seventh token, hence x 12. Taking the pair
    // opens the left tile's right side.
    Tap(*right);
    Tap(*TileAt(1, 12, 0));
    ASSERT_TRUE(app.RunUntil([&] { return !Enclosed(left); }, 300));
    ASSERT_TRUE(Settled());
    // No fence may have tried to open and been turned down on the way, neither while the left one
    // was blocked nor later.
    EXPECT_EQ(log.CountContaining("NOT revealing"), 0);
    // The log order shows right before left; the count of two below makes sure that both lines are
    // there to compare.
    EXPECT_LT(IndexOf(right->ToString() + " ok => revealing"), IndexOf(left->ToString() + " ok => revealing"));
    EXPECT_EQ(log.CountContaining("revealing enclosed due to"), 2);
}

TEST_F(AddOnViewsFixture, updatesBeforeTheQueuedOpeningRunsQueueItOnce) {
    // The fence between two ice tiles stays shut until the right ice goes.
    auto* level = StartBoard({{FloorRow(10)}, {"i s1+e i _ s1"}});
    auto* fenced = TileAt(1, 2, 0);
    auto* fenceView = dynamic_cast<EnclosedAddOnView*>(ViewOf(*fenced)->addOnView());
    ASSERT_NE(fenceView, nullptr);
    // With ice on both sides nothing may be waiting yet; otherwise the check after the loop would
    // prove nothing.
    EXPECT_FALSE(fenceView->revealQueued());
    // Something else holds the queue, so the opening waits behind it.
    view->QueueFinishableCoroutine([]() -> Engine::Routine { co_await Engine::WaitForSeconds{1}; }(), "blocker");
    // Takes the ice away by hand, since ice is not tapped off in this board, and then tells the
    // level that tiles went without counting a move.
    TileAt(1, 4, 0)->SetRemoved(true);
    level->TilesSolved(Model::Levels::MoveReason::NoMove);
    // Ten updates reach the fence while the blocker, which lasts a second, still holds the queue.
    // Each of them finds the fence free to open, so a missing guard would queue up to ten
    // openings.
    for (int frame = 0; frame < 5; ++frame) {
        fenced->TriggerUpdated();
        fenced->TriggerUpdated();
        app.RunFrames(1);
    }
    // Still queued after five frames, so all the updates did fall into the waiting time.
    EXPECT_TRUE(fenceView->revealQueued());
    ASSERT_TRUE(Settled());
    EXPECT_FALSE(Enclosed(fenced));
    // Counts the coroutine's start as well as the opening: a second one that ran and found nothing
    // left to do would show only here.
    EXPECT_EQ(log.CountContaining("Starting coroutine EnclosedAddOnView.RevealOnUpdateCo"), 1);
    EXPECT_EQ(log.CountContaining("revealing enclosed due to"), 1);
}

// A fence whose tile view is hidden when it may open waits to be seen only so long: then it
// opens unseen, and the level's queue, where it waits, is free again.
TEST_F(AddOnViewsFixture, aFenceWhoseViewStaysHiddenOpensUnseenAfterItsBurstAndASecond) {
    auto* level = StartBoard({{FloorRow(10)}, {"i s1+e i _ s1"}});
    ASSERT_TRUE(Settled());
    auto* fenced = TileAt(1, 2, 0);
    auto* fenceView = dynamic_cast<EnclosedAddOnView*>(ViewOf(*fenced)->addOnView());
    ASSERT_NE(fenceView, nullptr);
    // The opening queues behind something else, and the tile is taken off screen meanwhile.
    view->QueueFinishableCoroutine([]() -> Engine::Routine { co_await Engine::WaitForSeconds{0.5f}; }(), "blocker");
    TileAt(1, 4, 0)->SetRemoved(true);
    level->TilesSolved(Model::Levels::MoveReason::NoMove);
    // Stops at the first frame with the opening queued, so the view can be hidden while the
    // blocker still keeps the opening from starting.
    for (int frame = 0; frame < 5 && !fenceView->revealQueued(); ++frame) {
        fenced->TriggerUpdated();
        app.RunFrames(1);
    }
    ASSERT_TRUE(fenceView->revealQueued());
    ViewOf(*fenced)->GetGameObject().SetActive(false);
    // Timed from the moment of hiding. What is left of the blocker's half second comes on top, so
    // the fence's own wait gives a lower bound and not an exact figure.
    const double start = Engine::Time::GameTime();
    ASSERT_TRUE(app.RunUntil([&] { return !Enclosed(fenced); }, 60 * 6)) << "the hidden fence holds the queue";
    // The fence must allow for its burst and one more second before giving up on the view; the
    // 0.05 is slack for frame steps. The frame limit in the wait above is the upper bound.
    EXPECT_GE(Engine::Time::GameTime() - start, EnclosedAddOnView::REVEAL_DURATION + 1 - 0.05);
    EXPECT_EQ(log.CountContaining("fence view still hidden - opening it unseen"), 1);
    EXPECT_TRUE(Settled());
}

// A fence on the board's edge opens while the views still build up. Its task ends before the
// level view is ready; judging the level then would solve the free single tile while its
// view is hidden and take that view away before the board ever showed it.
class FenceOpenedDuringBuildUpTest : public AddOnViewsFixture, public ::testing::WithParamInterface<bool> {};

// Steps through the build-up frame by frame and notes what happened before the level view was
// ready. The parameter runs it on a fresh scene and again after a cleared level, where state left
// over from the first level could make the new one look ready too early.
TEST_P(FenceOpenedDuringBuildUpTest, theLevelIsJudgedOnlyOnceStartedAndTheSingleTileKeepsItsView) {
    const bool afterAnotherLevel = GetParam();
    if (afterAnotherLevel) {
        StartBoard({{FloorRow(4)}, {"s1 _ s1"}});
        view->ClearLevel();
        // Drops the first level's lines, as the counts below must speak of the second level alone.
        log.lines.clear();
    }
    // Calls StartLevel directly because StartBoard returns only when the board is playable, which
    // is after the stretch this test watches.
    view->StartLevel(MakeLevel({{FloorRow(10)}, {"s1+e _ s1 _ s2 s2 s3 s3 z"}}, "\"totalMovesCount\": 0", CLEAR_ALL_TILES,
                               "Test", 50));
    bool fenceOpenedBeforeStart = false, judgedBeforeStart = false, burstInSight = false;
    for (int frame = 0; frame < 600 && !view->levelViewInitialized(); ++frame) {
        // Comparing the count before and after a single frame finds the very frame in which the
        // fence bursts, so the tile's visibility is read at that moment and not later.
        const int burstsBefore = log.CountContaining("revealing enclosed due to Update");
        app.RunFrames(1);
        if (log.CountContaining("revealing enclosed due to Update") > burstsBefore) {
            const Tiles::TileView* fencedView = ViewOf(*TileAt(1, 0, 0));
            burstInSight = fencedView && fencedView->GetGameObject().ActiveInHierarchy();
        }
        // Lines from the frame in which the view becomes ready are not counted as early: judging
        // the level is allowed from then on.
        if (view->levelViewInitialized()) break;
        fenceOpenedBeforeStart |= log.CountContaining("Finished coroutine EnclosedAddOnView.RevealOnUpdateCo") > 0;
        judgedBeforeStart |= log.CountContaining("CheckFinished") > 0;
    }
    ASSERT_TRUE(view->levelViewInitialized());
    EXPECT_TRUE(fenceOpenedBeforeStart);
    EXPECT_FALSE(judgedBeforeStart);
    // The ninth token, "z", is the single tile, hence x 16. It is free from the start, so the
    // first judging of the level solves it.
    const Tile* single = TileAt(1, 16, 0);
    ASSERT_NE(single, nullptr);
    const Tiles::TileView* singleView = ViewOf(*single);
    ASSERT_NE(singleView, nullptr);
    EXPECT_FALSE(singleView->destroyed());
    EXPECT_TRUE(singleView->GetGameObject().ActiveInHierarchy());

    // Up to here the single tile was still on show; now that the level has started it may solve
    // and go.
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(single->removed());
    EXPECT_FALSE(Enclosed(TileAt(1, 0, 0)));
    // Its view was still hidden when the fence went: it must not keep drawing it.
    const Tiles::TileView* openedView = ViewOf(*TileAt(1, 0, 0));
    ASSERT_NE(openedView, nullptr);
    // The cast also gives null when the tile has no add-on view at all, so either way no fence is
    // left to be drawn.
    EXPECT_EQ(dynamic_cast<const EnclosedAddOnView*>(openedView->addOnView()), nullptr) << "the fence still stands on screen";
    EXPECT_TRUE(burstInSight) << "the fence burst while its tile was still hidden";
    // A single tile solved in the ordinary way leaves no "Clearing" line; one here would mean that
    // its view was taken away at once.
    EXPECT_EQ(log.CountContaining("Clearing " + single->ToString()), 0) << "cleared at once instead of by its solve";
    EXPECT_EQ(log.CountContaining("tileView is null"), 0);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
    EXPECT_EQ(log.CountContaining("dropped: " + single->name), 0);
}

INSTANTIATE_TEST_SUITE_P(FirstOrLaterLevel, FenceOpenedDuringBuildUpTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "afterAnotherLevel" : "firstLevel"; });

// --- fog ----------------------------------------------------------------------------------

TEST_F(AddOnViewsFixture, aFoggedKeyTileShowsNeitherFaceNorMarkerUntilTheFogLifts) {
    // The key lies under a pair, so its fog stays until that pair goes.
    StartBoard({{FloorRow(10)}, {"k1+f _ k1 _ s2 _ s2 _ l1"}, {"s3 _ _ _ _ _ s3"}});
    // The key is on layer 1 under the s3 at x 0. The other s3 covers nothing of it but is needed
    // to make the pair.
    auto* key = TileAt(1, 0, 0);
    auto* keyView = Tiles::TileView::FindByTile<Tiles::KeyTileView>(*key);
    ASSERT_NE(keyView, nullptr);
    ASSERT_NE(key->addOn(), nullptr);
    // A child that was never made counts as not shown, the same as one that is switched off.
    const auto shown = [](Engine::GameObject* child) { return child && child->ActiveSelf(); };
    EXPECT_FALSE(shown(keyView->iconChild()));
    EXPECT_FALSE(shown(keyView->squirrelIconChild()));
    EXPECT_FALSE(shown(keyView->squirrelIconBackChild()));
    EXPECT_FALSE(shown(keyView->tileSetChild()));
    // The pair lies on layer 2, at its first and seventh tokens. When both are gone the key is
    // uncovered and its fog can lift.
    Tap(*TileAt(2, 0, 0));
    Tap(*TileAt(2, 12, 0));
    ASSERT_TRUE(Settled());
    EXPECT_EQ(key->addOn(), nullptr);
    EXPECT_TRUE(shown(keyView->iconChild()));
    // Either side of the marker will do: the test asks that it can be seen and not which way it is
    // turned.
    EXPECT_TRUE(shown(keyView->squirrelIconChild()) || shown(keyView->squirrelIconBackChild()));
    EXPECT_TRUE(shown(keyView->tileSetChild()));
    EXPECT_EQ(log.CountContaining("Detach - playing reveal animation"), 1);
}

// --- fixer --------------------------------------------------------------------------------

TEST_F(AddOnViewsFixture, aSolvedFixerLiftsTwoActivatorsFromItsTileAndTheirPairTurnsSingle) {
    StartBoard({{FloorRow(10)}, {"s9+F _ s9 _ s1 s1 s1 s1"}});
    auto* fixerTile = TileAt(1, 0, 0);
    // Read before the taps, while the tile still stands in its place, as the starting point the
    // activators are measured against.
    const Engine::Vector3 from = ViewOf(*fixerTile)->GetTransform().Position();
    Tap(*fixerTile);
    Tap(*TileAt(1, 4, 0));
    auto& singles = Controller::ControllerSingletons::Instance<Controller::SingleTilesController>();
    // Stops as soon as both flights have begun, so the activators are still next to the fixer.
    // Looking only after Settled would find them gone.
    ASSERT_TRUE(app.RunUntil([&] { return singles.flightsStarted() == 2; }, 30));
    int atTheFixer = 0;
    // Counts the activators under the level view that lie less than 5 units from the fixer's old
    // place, leaving depth aside. Both have to start there and not at the tiles they fly to.
    for (auto* child : view->GetGameObject().Children())
        if (child->Name() == "SingleTileActivator" && std::hypot(child->GetTransform().Position().x - from.x,
                                                                 child->GetTransform().Position().y - from.y) < 5)
            ++atTheFixer;
    EXPECT_EQ(atTheFixer, 2);
    ASSERT_TRUE(Settled());
    // Two singles are one pair, which is what a fixer gives; the board offers it four s1 tiles.
    EXPECT_EQ(SinglesMade(), 2);
    // Input must be free again once the flights are over, or the player could not go on.
    EXPECT_FALSE(view->inputBlocked());
}

TEST_F(AddOnViewsFixture, aFixerWithNothingToFixSolvesLikeAPlainTile) {
    TestSupport::ExpectedErrorLog expectedErrors;
    StartBoard({{FloorRow(10)}, {"s9+F _ s9 _ s1 _ s1"}});
    // The only other pair is intact and free: the fallback offers it, so take it off first.
    Tap(*TileAt(1, 8, 0));
    Tap(*TileAt(1, 12, 0));
    ASSERT_TRUE(Settled());
    auto* fixerTile = TileAt(1, 0, 0);
    auto* fixerView = ViewOf(*fixerTile);
    Tap(*fixerTile);
    Tap(*TileAt(1, 4, 0));
    // Waits for the tile's view to go: with no flight to wait for, the fixer has to leave the
    // board as a plain tile does.
    ASSERT_TRUE(app.RunUntil([&] { return fixerView->destroyed(); }, 300));
    EXPECT_TRUE(fixerTile->removed());
    EXPECT_EQ(SinglesMade(), 0);
    EXPECT_TRUE(log.CountContaining("Found nothing to fix") >= 1);
}

// --- paid once ----------------------------------------------------------------------------

enum class Kind { Move, Time, Fixer };
// What solves the tile that carries the add-on: a tapped pair, a lock tile or a moves bomb. The
// last two solve it directly, without taps.
enum class Causer { Pair, Lock, Bomb };

// One add-on together with one way of solving its tile.
struct PaidOnceCase {
    std::string name;
    Kind kind;
    Causer causer;
};
// Found by googletest through the argument's namespace, so a failing case is reported by its name
// instead of as raw bytes.
void PrintTo(const PaidOnceCase& c, std::ostream* os) { *os << c.name; }

class PaidOnceTest : public AddOnViewsFixture, public ::testing::WithParamInterface<PaidOnceCase> {};

// Each case plays the same board, with only the add-on's letter changed, and then looks at the one
// effect of its kind. Two s1 pairs are on the board so that a fixer acting twice would find a
// second pair and give four single tiles instead of two.
TEST_P(PaidOnceTest, theAddOnActsOnceWhateverSolvedItsTile) {
    const PaidOnceCase& c = GetParam();
    const std::string code = c.kind == Kind::Move ? "m" : c.kind == Kind::Time ? "t" : "F";
    auto* level = StartBoard({{FloorRow(10)}, {"s9+" + code + " _ s9 _ s1 s1 s1 s1 l1"}}, "\"totalMovesCount\": 0, \"totalSeconds\": 100");
    auto* tile = TileAt(1, 0, 0);
    // The clock stands still, so only the bonus moves it.
    level->PauseTimer();
    const int secondsBefore = level->remainingSeconds();
    if (c.causer == Causer::Pair) {
        Tap(*tile);
        Tap(*TileAt(1, 4, 0));
    } else {
        // The lock is the ninth token, x 16. The bomb is not on the board: it is made by the
        // factory and adopted by the level, so that it belongs to the level like its other tiles.
        Tile* causer = c.causer == Causer::Lock ? TileAt(1, 16, 0) : level->Adopt(Model::Tiles::TileFactory::NewInstance("MovesBombTile"));
        ASSERT_NE(causer, nullptr);
        // Solve marks the tile through the model alone; TilesSolved then lets the level act on it,
        // which a tapped pair brings about by itself.
        tile->Solve(causer);
        level->TilesSolved(Model::Levels::MoveReason::NoMove);
    }
    ASSERT_TRUE(Settled());
    // Waits on after the first rest, so a second payment that starts late still arrives before the
    // checks.
    app.AdvanceGameSeconds(0.5f);
    ASSERT_TRUE(Settled());
    switch (c.kind) {
        case Kind::Move:
            // One move paid and none still promised: a second icon would show either in the bonus
            // or in the queued count.
            EXPECT_EQ(level->bonusMovesCount, 1);
            EXPECT_EQ(view->queuedBonusMovesCount, 0);
            break;
        case Kind::Time:
            // The clock was paused before the tile was solved, so the difference is the bonus and
            // nothing else; paid twice it would be 8.
            EXPECT_EQ(level->remainingSeconds() - secondsBefore, 4);
            break;
        case Kind::Fixer:
            EXPECT_EQ(SinglesMade(), 2);
            break;
    }
}

// All nine combinations of three add-ons and three causers. The case name becomes the test name.
INSTANTIATE_TEST_SUITE_P(
    AddOns, PaidOnceTest,
    ::testing::Values(PaidOnceCase{"movePair", Kind::Move, Causer::Pair}, PaidOnceCase{"moveLock", Kind::Move, Causer::Lock},
                      PaidOnceCase{"moveBomb", Kind::Move, Causer::Bomb}, PaidOnceCase{"timePair", Kind::Time, Causer::Pair},
                      PaidOnceCase{"timeLock", Kind::Time, Causer::Lock}, PaidOnceCase{"timeBomb", Kind::Time, Causer::Bomb},
                      PaidOnceCase{"fixerPair", Kind::Fixer, Causer::Pair}, PaidOnceCase{"fixerLock", Kind::Fixer, Causer::Lock},
                      PaidOnceCase{"fixerBomb", Kind::Fixer, Causer::Bomb}),
    TestSupport::NameFrom<&PaidOnceCase::name>{});

// --- infection ----------------------------------------------------------------------------

struct InfectedCase {
    std::string name;
    Causer causer;
    int countersAfter;  // a pair pauses the spreaders until its move; a lock's solve is no move
};
// Printed by name, as for PaidOnceCase.
void PrintTo(const InfectedCase& c, std::ostream* os) { *os << c.name; }

class InfectedTileTest : public AddOnViewsFixture, public ::testing::WithParamInterface<InfectedCase> {};

// Follows the infected tile from its solve to its arrival. Both spreaders stand at x 18, one in
// the tile's own row and one two lines further: from (0, 0) that is 18 against about 18.1, so the
// first is the closer by a small margin.
TEST_P(InfectedTileTest, arcsIntoTheClosestFreeSpreaderOnceWhichCountsItOnArrival) {
    const InfectedCase& c = GetParam();
    auto* level = StartBoard({{FloorRow(10), FloorRow(10)}, {"s9+v _ s9 _ s1 s1 s1 s1 l1 w1", "_ _ _ _ _ _ _ _ _ w1"}});
    auto* infected = TileAt(1, 0, 0);
    auto* near = Model::Levels::Testing::TileAt<Model::Tiles::ViralSpawnTile>(*level, 1, 18, 0);
    auto* far = Model::Levels::Testing::TileAt<Model::Tiles::ViralSpawnTile>(*level, 1, 18, 2);
    ASSERT_TRUE(near && far);
    ASSERT_EQ(near->counter, 0);
    Tiles::TileView* infectedView = ViewOf(*infected);
    // Taken before the solve. The start is for judging the flight, and the spreader's target
    // position is for showing at the end that the arrival has not shifted it.
    const Engine::Vector3 start = infectedView->GetTransform().LocalPosition();
    const Engine::Vector3 target = ViewOf(*near)->targetPosition();
    if (c.causer == Causer::Pair) {
        Tap(*infected);
        Tap(*TileAt(1, 4, 0));
    } else {
        Tile* causer = c.causer == Causer::Lock ? TileAt(1, 16, 0) : level->Adopt(Model::Tiles::TileFactory::NewInstance("MovesBombTile"));
        ASSERT_NE(causer, nullptr);
        infected->Solve(causer);
        level->TilesSolved(Model::Levels::MoveReason::NoMove);
    }
    // On its way the tile has moved towards the spreader, which has not counted it yet.
    ASSERT_TRUE(app.RunUntil([&] { return log.CountContaining("Starting coroutine OnViralTileSolvedCo") > 0; }, 60));
    // Looks in the middle of the flight: the tile must have moved right by more than 10 units
    // while the spreader's counter is still 0. Counting at the solve instead of on arrival would
    // fail here.
    app.AdvanceGameSeconds(0.3f);
    const Engine::Vector3 midway = infectedView->GetTransform().LocalPosition();
    EXPECT_GT(midway.x, start.x + 10);
    EXPECT_EQ(near->counter, 0);
    ASSERT_TRUE(Settled());
    // One flight, although there are two spreaders to fly to.
    EXPECT_EQ(log.CountContaining("Starting coroutine OnViralTileSolvedCo"), 1);
    EXPECT_NEAR(ViewOf(*near)->targetPosition().x, target.x, 0.01f);
    EXPECT_EQ(near->counter, c.countersAfter);
    // The far spreader ends on the same number as the near one, though no tile flew to it.
    EXPECT_EQ(far->counter, c.countersAfter);
    EXPECT_TRUE(infected->removed());
}

INSTANTIATE_TEST_SUITE_P(Infection, InfectedTileTest,
                         ::testing::Values(InfectedCase{"pair", Causer::Pair, 2}, InfectedCase{"lock", Causer::Lock, 0},
                                           InfectedCase{"bomb", Causer::Bomb, 2}),
                         TestSupport::NameFrom<&InfectedCase::name>{});

// The icon flies for about 1.5 s, as the next test measures. The level is cleared 0.5 s into that,
// and another 2 s go by, so the landing time is well past when the counters are read.
TEST_F(AddOnViewsFixture, givingUpWhileAMovesIconFliesPaysNothingIntoTheGoneLevel) {
    StartBoard({{FloorRow(10)}, {"s9+m _ s9 _ s1 _ s1"}}, "\"totalMovesCount\": 20");
    Tap(*TileAt(1, 0, 0));
    Tap(*TileAt(1, 4, 0));
    auto& moves = Controller::ControllerSingletons::Instance<Controller::Tiles::MovesBombTileController>();
    ASSERT_TRUE(app.RunUntil([&] { return moves.runningMovesIconCount == 1; }, 30));
    // A flying icon is a promise: it counts as queued until it lands and only then becomes a bonus
    // move.
    EXPECT_EQ(view->queuedBonusMovesCount, 1);
    app.AdvanceGameSeconds(0.5f);
    view->ClearLevel();
    app.AdvanceGameSeconds(2);
    EXPECT_EQ(moves.runningMovesIconCount, 0);
    EXPECT_EQ(view->queuedBonusMovesCount, 0);
    // A new level starts at zero, so the old icon's move has not been carried over into it.
    StartBoard({{FloorRow(10)}, {"s1 _ s1"}}, "\"totalMovesCount\": 20");
    EXPECT_EQ(view->level()->bonusMovesCount, 0);
}

// Both tiles of the pair carry an icon, so one move sends off two.
TEST_F(AddOnViewsFixture, twoMovesIconsInOneMoveFlyStaggeredAndPayTwo) {
    auto* level = StartBoard({{FloorRow(10)}, {"s9+m _ s9+m _ s1 _ s1"}}, "\"totalMovesCount\": 20");
    auto& moves = Controller::ControllerSingletons::Instance<Controller::Tiles::MovesBombTileController>();
    Tap(*TileAt(1, 0, 0));
    Tap(*TileAt(1, 4, 0));
    ASSERT_TRUE(app.RunUntil([&] { return moves.runningMovesIconCount == 2; }, 30));
    // The clock starts when both icons are under way. The first pays after 1.5 s and the second
    // 0.2 s later, at 1.7 s, each within two frames of a sixtieth of a second.
    const double start = Engine::Time::GameTime();
    ASSERT_TRUE(app.RunUntil([&] { return level->bonusMovesCount == 1; }, 300));
    EXPECT_NEAR(Engine::Time::GameTime() - start, 1.5, 2.0 / 60);
    ASSERT_TRUE(app.RunUntil([&] { return level->bonusMovesCount == 2; }, 300));
    EXPECT_NEAR(Engine::Time::GameTime() - start, 1.7, 2.0 / 60);
    // Both promises have been kept, so none is left over.
    EXPECT_EQ(view->queuedBonusMovesCount, 0);
}


// --- the same game headless and on screen -------------------------------------------------

struct BoardState {
    // Names with their classes, in sorted order, so that two states with the same tiles compare
    // equal.
    std::vector<std::string> remaining;
    int moves = 0;
    int bonusMoves = 0;
    int seconds = 0;
    // Compares member by member, so a field added later takes part without further work; PrintTo
    // has to be extended by hand to show it.
    bool operator==(const BoardState&) const = default;
};
void PrintTo(const BoardState& s, std::ostream* os) {
    *os << "moves " << s.moves << " bonus " << s.bonusMoves << " seconds " << s.seconds << " tiles";
    for (const auto& name : s.remaining) *os << " " << name;
}

// Reduces a level to what both ways of playing must agree on. The class goes in beside the name,
// so a tile that changed its kind differs from one that did not.
BoardState StateOf(const Model::Levels::Level& level) {
    // An untimed level has no seconds to compare (its clock reads -1 or 0, whichever paused it).
    BoardState state{{}, level.movesCount, level.bonusMovesCount, level.totalSeconds > 0 ? level.remainingSeconds() : 0};
    for (const auto* tile : level.remainingTiles()) state.remaining.push_back(tile->name + ":" + tile->shortClassName());
    // The order in which a level lists its tiles is no part of the result, so it is taken out by
    // sorting.
    std::sort(state.remaining.begin(), state.remaining.end());
    return state;
}

using Pairs = std::vector<std::array<std::array<int, 2>, 2>>;  // (x, y) on layer 1, two per pair

// The same taps played through the headless player and on the screen: the state after each
// pair, headless first. The shared generator is seeded alike for both.
class ParityFixture : public AddOnViewsFixture {
protected:
    // Plays without any view and gives one state per pair. It stays free of frames and waiting:
    // the player settles the level once before the first tap, and each state is read straight
    // after its second tap.
    std::vector<BoardState> PlayHeadless(const std::vector<std::vector<std::string>>& board, const std::string& settings,
                                         const Pairs& pairs) {
        // Seeded before the level is made, just as PlayOnScreen does, so both games begin at the
        // same point of the random sequence.
        Engine::Services::SharedRandom().Seed(5);
        headless_ = MakeLevel(board, settings, CLEAR_ALL_TILES, "Test", 50);
        headless_->Initialize();
        headless_->PauseTimer();
        Model::Levels::LevelPlayer player(*headless_);
        player.Settle();
        std::vector<BoardState> states;
        for (const auto& pair : pairs) {
            player.Tap(*Model::Levels::Testing::TileAt(*headless_, 1, pair[0][0], pair[0][1]));
            player.Tap(*Model::Levels::Testing::TileAt(*headless_, 1, pair[1][0], pair[1][1]));
            states.push_back(StateOf(*headless_));
        }
        return states;
    }
    // The counterpart on the running scene. Here each pair has to be waited for, because the
    // result is complete only after the animations and the queue have finished.
    std::vector<BoardState> PlayOnScreen(const std::vector<std::vector<std::string>>& board, const std::string& settings,
                                         const Pairs& pairs) {
        Engine::Services::SharedRandom().Seed(5);
        auto* level = StartBoard(board, settings);
        std::vector<BoardState> states;
        // Without a level the empty list is returned, which then fails the comparison instead of
        // crashing the test.
        if (!level) return states;
        level->PauseTimer();
        EXPECT_TRUE(Settled());
        for (const auto& pair : pairs) {
            Tap(*TileAt(1, pair[0][0], pair[0][1]));
            Tap(*TileAt(1, pair[1][0], pair[1][1]));
            EXPECT_TRUE(Settled());
            states.push_back(StateOf(*level));
        }
        return states;
    }

private:
    // Held by the fixture, so the level outlives the call that played it; the next call replaces
    // it.
    std::unique_ptr<Model::Levels::Level> headless_;
};

// The first pair, at x 0 and 4, sets off the fixer; the second, at x 8 and 12, sets off the clock.
// The s4 pair below, with the fence on one of its tiles, is what the fixer turns single.
TEST_F(ParityFixture, aBoardOfFixersFencesClocksAndSingleTilesPlaysTheSameHeadlessAndOnScreen) {
    // The fence holds between two plain tiles until its pair turns single; the fixer gives up the pair
    // with one free tile, which then clears as single tiles; the clock pays 4 s.
    const std::vector<std::vector<std::string>> board{
        {FloorRow(10), FloorRow(10)}, {"s1+F _ s1 _ s2+t _ s2", "s4 s4+e s6 _ s5 _ s5 _ s6"}};
    const std::string settings = "\"totalMovesCount\": 0, \"totalSeconds\": 100";
    const Pairs pairs{{{{0, 0}, {4, 0}}}, {{{8, 0}, {12, 0}}}};

    // The headless result serves as the expectation for the screen. The checks after it pin that
    // result as well, so both games agreeing on a wrong outcome would not pass.
    const auto expected = PlayHeadless(board, settings, pairs);
    EXPECT_EQ(PlayOnScreen(board, settings, pairs), expected);
    ASSERT_EQ(expected.size(), 2u);
    // The fixer's pair became single tiles, which have cleared.
    for (const auto& name : expected[0].remaining) {
        EXPECT_EQ(name.find("Tile_L1_Y2_X0"), std::string::npos) << name;
        EXPECT_EQ(name.find("Tile_L1_Y2_X2"), std::string::npos) << name;
    }
    // Only the second pair carries the clock and the timer is paused, so the seconds between the
    // two states differ by exactly its 4.
    EXPECT_EQ(expected[1].seconds - expected[0].seconds, 4);
}

TEST_F(ParityFixture, aMovesChangerCarryingAMovesIconPaysTheIconAloneHeadlessAsOnScreen) {
    // Both changers show +2; the left one also carries a moves icon, which is its whole bonus.
    const std::vector<std::vector<std::string>> board{{FloorRow(10)}, {"C2+m _ C2 _ s5 _ s5"}};
    const std::string settings = "\"totalMovesCount\": 20";
    const Pairs pairs{{{{0, 0}, {4, 0}}}};

    const auto expected = PlayHeadless(board, settings, pairs);
    ASSERT_EQ(expected.size(), 1u);
    // 1 + 2 = 3. If the left changer paid its own +2 as well as the icon it would be 5, and if it
    // paid +2 in place of the icon it would be 4.
    EXPECT_EQ(expected[0].bonusMoves, 3) << "+1 from the icon, +2 from the plain changer";
    EXPECT_EQ(PlayOnScreen(board, settings, pairs), expected);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::View::AddOns
