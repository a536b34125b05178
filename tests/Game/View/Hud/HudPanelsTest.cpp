// The level screen's top panel and goal panel on the level scenes: which counter a level
// shows, what each counter reads of its level (and shows once the level is gone), and how
// the goal views name, place, mark and wire their goals.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Engine/Rendering/RectTransform.h"
#include "Game/Model/Goals/ClearGoal.h"
#include "Game/Model/Goals/TilesGoal.h"
#include "Game/Model/Levels/LevelEvents.h"
#include "Game/View/Hud/LevelFreePairsCounterView.h"
#include "Game/View/Hud/LevelGoalContainerView.h"
#include "Game/View/Hud/LevelGoalView.h"
#include "Game/View/Hud/LevelMovesCounterView.h"
#include "Game/View/Hud/LevelTimerView.h"
#include "Game/View/Hud/LevelTopPanelView.h"
#include "Game/View/LevelSceneFixture.h"
#include "TestSupport/CaseNames.h"

namespace Tavorin::Tessaro::Game::View::Hud {
namespace {

using Model::Levels::Testing::FloorRow;

// Layers run from the floor up. Above the floor lie two pairs, s1 and s2, which makes the four
// remaining tiles the solve counter starts from.
const std::vector<std::vector<std::string>> kBoard = {{FloorRow(8)}, {"s1 _ s1 _ s2 _ s2"}};
// Pieces of a level's settings that decide its mode: no moves and no seconds gives solve, a moves
// budget gives moves, and a number of seconds gives time even though the moves are 0.
const char* kSolve = "\"totalMovesCount\": 0";
const char* kMoves = "\"totalMovesCount\": 20";
const char* kTime = "\"totalMovesCount\": 0, \"totalSeconds\": 90";

class HudPanelsTest : public Testing::LevelSceneFixture {
protected:
    LevelTopPanelView& panel() const { return *LevelTopPanelView::instance(); }
    LevelGoalContainerView& goals() const { return *LevelGoalContainerView::instance(); }
    // Returns every active counter rather than the first, so a test comparing it with a single
    // name also fails when two are shown at once.
    std::vector<std::string> ActiveModeViews() const {
        std::vector<std::string> names;
        for (const auto& modeView : panel().modeViews())
            if (modeView->GetGameObject().ActiveSelf()) names.push_back(modeView->GetGameObject().Name());
        return names;
    }
};

// --- top panel ------------------------------------------------------------------------------

struct ModeCase {
    std::string name;
    const char* settings;
    std::string shown;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class TopPanelModeTest : public HudPanelsTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(TopPanelModeTest, showsOnlyTheCounterOfTheLevelsModeAndHandsItTheLevel) {
    Start(kBoard, GetParam().settings);
    EXPECT_EQ(ActiveModeViews(), std::vector<std::string>{GetParam().shown});
    // Asked for by the base class, this gives whichever counter is in use; asked for by a concrete
    // class, it gives that counter. It is null when none is in use.
    auto* shown = panel().GetModeView<LevelTopPanelModeView>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->level(), view->level());
}

INSTANTIATE_TEST_SUITE_P(Modes, TopPanelModeTest,
                         ::testing::Values(ModeCase{"solve", kSolve, "SolveMode"}, ModeCase{"moves", kMoves, "MovesMode"},
                                           ModeCase{"time", kTime, "TimeMode"}),
                         TestSupport::NameFrom<&ModeCase::name>{});

TEST_F(HudPanelsTest, aPanelWithoutTheModesViewShowsNoCounter) {
    auto* level = Start(kBoard, kSolve);
    // The panel matches counters to modes by object name, so renaming the object is enough to make
    // the solve counter unfindable. Activating the mode again must then also hide the counter that
    // was showing.
    panel().GetModeView<LevelFreePairsCounterView>()->GetGameObject().SetName("Unused");
    panel().ActivateMode(level);
    EXPECT_TRUE(ActiveModeViews().empty());
    EXPECT_EQ(panel().GetModeView<LevelTopPanelModeView>(), nullptr);
}

// The warning needs both a budget above ten and at most five moves left: 11 - 6 = 5 warns, 10 - 5
// = 5 does not because the budget is too small, and 20 - 14 = 6 does not because too many are
// left. Overdrawn, 11 - 13 = -2 is shown as 0 and still warns.
struct MovesCase {
    std::string name;
    int budget;
    int movesMade;
    std::string text;
    bool endInfo;
};
void PrintTo(const MovesCase& c, std::ostream* os) { *os << c.name; }

class MovesCounterTest : public HudPanelsTest, public ::testing::WithParamInterface<MovesCase> {};

TEST_P(MovesCounterTest, showsTheMovesLeftAndWarnsOfTheLastOnesOfALargeBudget) {
    const auto& c = GetParam();
    auto* level = Start(kBoard, kMoves);
    // The level is started with kMoves to get the moves counter, then its numbers are overwritten.
    // Plain writes raise no event, hence the Refresh by hand.
    level->totalMovesCount = c.budget;
    level->movesCount = c.movesMade;
    auto* counter = panel().GetModeView<LevelMovesCounterView>();
    counter->Refresh();
    EXPECT_EQ(counter->textCounterText()->text, c.text);
    EXPECT_EQ(counter->movesEndInfoChild()->ActiveSelf(), c.endInfo);
}

// GoogleTest allows only letters, digits and underscores in these names, so the spaced case names
// need NameFrom to turn them into valid ones. They must also stay distinct.
INSTANTIATE_TEST_SUITE_P(Budgets, MovesCounterTest,
                         ::testing::Values(MovesCase{"five of eleven warns", 11, 6, "5", true},
                                           MovesCase{"five of ten does not", 10, 5, "5", false},
                                           MovesCase{"six of twenty does not", 20, 14, "6", false},
                                           MovesCase{"overdrawn shows zero", 11, 13, "0", true}),
                         TestSupport::NameFrom<&MovesCase::name>{});

TEST_F(HudPanelsTest, movesCounterFollowsTheMovesOfItsLevelOnly) {
    auto* level = Start(kBoard, kMoves);
    auto* counter = panel().GetModeView<LevelMovesCounterView>();
    EXPECT_EQ(counter->textCounterText()->text, "20");
    auto other = Model::Levels::Testing::MakeLevel(kBoard, kMoves);
    // Picked to be noticeable: a counter that reacted to this level and read its moves would show
    // 20 - 19 = 1.
    other->movesCount = 19;
    // The events are shared by all levels, so each counter has to compare the level it is handed
    // with its own.
    Model::Levels::LevelEvents::instance().TriggerMove(*other, Model::Levels::MoveReason::SolvePair);
    EXPECT_EQ(counter->textCounterText()->text, "20");
    // The event only announces a move and the counter reads the total from the level: 20 - 3 = 17.
    level->movesCount = 3;
    Model::Levels::LevelEvents::instance().TriggerMove(*level, Model::Levels::MoveReason::SolvePair);
    EXPECT_EQ(counter->textCounterText()->text, "17");
}

TEST_F(HudPanelsTest, timerFixesItsSpanFromTheFirstReadingFillsAndWarnsFromTenSeconds) {
    auto* level = Start(kBoard, kTime);
    auto* timer = panel().GetModeView<LevelTimerView>();
    ASSERT_NE(timer, nullptr);
    struct Step {
        int seconds;
        int span;
        const char* text;
        float fill;
        bool endInfo;
    };
    // Time that comes after the clock ran out sets a new span from its first reading.
    for (const Step step : {Step{90, 90, "1:30", 0, false}, Step{45, 90, "0:45", 0.5f, false}, Step{11, 90, "0:11", 79 / 90.0f, false},
                            Step{10, 90, "0:10", 80 / 90.0f, true}, Step{0, 90, "0:00", 1, true}, Step{20, 20, "0:20", 0, false},
                            Step{15, 20, "0:15", 0.25f, false}}) {
        SCOPED_TRACE(step.seconds);
        level->pausedRemaingSeconds = step.seconds;
        // The timer reads the level once a frame, so one frame carries the new value into the
        // text, the fill and the warning.
        app.RunFrames(1);
        EXPECT_EQ(timer->totalSeconds(), step.span);
        EXPECT_EQ(timer->textText()->text, step.text);
        EXPECT_NEAR(timer->clockFilledContentImage()->fillAmount, step.fill, 1e-5);
        EXPECT_EQ(timer->timerEndInfoChild()->ActiveSelf(), step.endInfo);
    }
}

TEST(LevelTimerViewFillTest, anUnknownSpanShowsAnEmptyClockNeverNaN) {
    // A span of 0 would mean dividing by zero, so it gives 0 whatever time remains, even a
    // negative one.
    for (const int remaining : {0, 5, -1}) EXPECT_EQ(LevelTimerView::FillAmount(0, remaining), 0.0f);
    // Unlimited, this would be (30 - 45) / 30 = -0.5; the result is held at 0.
    EXPECT_EQ(LevelTimerView::FillAmount(30, 45), 0.0f);  // time added above the span
    EXPECT_FALSE(std::isnan(LevelTimerView::FillAmount(0, 0)));
}

TEST_F(HudPanelsTest, remainingTilesCounterShowsTheCheckIconAtNone) {
    Start(kBoard, kSolve);
    auto* counter = panel().GetModeView<LevelFreePairsCounterView>();
    // Counts single tiles, two s1 and two s2, not pairs, and leaves the floor out.
    EXPECT_EQ(counter->textCounterText()->text, "4");
    EXPECT_FALSE(counter->checkIconChild()->ActiveSelf());
    // Setting the counter directly spares solving the board. Zero swaps the number for the check
    // icon, and a later count above zero must swap them back.
    counter->SetCounter(0);
    EXPECT_FALSE(counter->textCounterText()->GetGameObject().ActiveSelf());
    EXPECT_TRUE(counter->checkIconChild()->ActiveSelf());
    counter->SetCounter(2);
    EXPECT_TRUE(counter->textCounterText()->GetGameObject().ActiveSelf());
    EXPECT_EQ(counter->textCounterText()->text, "2");
    EXPECT_FALSE(counter->checkIconChild()->ActiveSelf());
}

TEST_F(HudPanelsTest, countersForgetTheLevelTheLevelViewClearedAndShowNothing) {
    auto* level = Start(kBoard, kTime);
    auto* timer = panel().GetModeView<LevelTimerView>();
    // The solve and moves counters are hidden in a timed level, so they are fetched by their path
    // instead of as the counter in use.
    auto* freePairs = panel().GetGameObject().Find("Content/SolveMode")->GetComponent<LevelFreePairsCounterView>();
    auto* moves = panel().GetGameObject().Find("Content/MovesMode")->GetComponent<LevelMovesCounterView>();
    ASSERT_EQ(timer->level(), level);
    // Frees the level, so the local pointer dangles from here on and must not be used again.
    view->ClearLevel();
    EXPECT_EQ(timer->level(), nullptr);
    // The timer keeps running its frames on a cleared level: it must not read the freed one.
    app.RunFrames(2);
    EXPECT_EQ(timer->textText()->text, "");
    EXPECT_EQ(timer->clockFilledContentImage()->fillAmount, 0);
    // The hidden counters hold no level, so moves of any level leave them alone.
    auto other = Model::Levels::Testing::MakeLevel(kBoard, kMoves);
    Model::Levels::LevelEvents::instance().TriggerMove(*other, Model::Levels::MoveReason::SolvePair);
    Model::Levels::LevelEvents::instance().TriggerTilesSolved(*other);
    EXPECT_EQ(moves->level(), nullptr);
    EXPECT_EQ(freePairs->level(), nullptr);
    // Refreshing without a level is allowed and leaves the text empty instead of reading through a
    // null pointer.
    moves->Refresh();
    EXPECT_EQ(moves->textCounterText()->text, "");
}

TEST_F(HudPanelsTest, movesAddedBadgeShowsAddOrRemoveAndGoesAfterThreeSeconds) {
    Start(kBoard, kMoves);
    auto* counter = panel().GetModeView<LevelMovesCounterView>();
    // These references turn false once their object is destroyed, which is what the end of the
    // test checks; plain pointers would dangle. Both badges are alive together, so each call must
    // make an object of its own.
    Engine::Ref<Engine::GameObject> added(&counter->PlayMoveAddedAnimation(true));
    Engine::Ref<Engine::GameObject> removed(&counter->PlayMoveAddedAnimation(false));
    EXPECT_TRUE(added->FindChild("AddText")->ActiveSelf());
    EXPECT_FALSE(added->FindChild("RemoveText")->ActiveSelf());
    EXPECT_TRUE(removed->FindChild("RemoveText")->ActiveSelf());
    EXPECT_FALSE(removed->FindChild("AddText")->ActiveSelf());
    // Slightly over the three seconds a badge lives, to leave room for the frame that removes it.
    app.AdvanceGameSeconds(3.2f);
    EXPECT_FALSE(added);
    EXPECT_FALSE(removed);
}

// --- goal panel -----------------------------------------------------------------------------

const char* kTwoClearGoals = R"([{"name": "clear", "requiredCount": -1}, {"name": "clear", "number": 1, "requiredCount": 1}])";

TEST_F(HudPanelsTest, twoGoalsOnThreeViewsNameTwoAndHideTheThird) {
    // Start takes no goals, so the level is made here and the wait for a playable board must be
    // repeated by hand.
    view->StartLevel(Model::Levels::Testing::MakeLevel(kBoard, kSolve, kTwoClearGoals));
    ASSERT_TRUE(RunUntilPlayable());
    auto& container = goals().GetGameObject();
    ASSERT_EQ(container.ChildCount(), 3u);
    // A clear goal's view is named after its number, and the first goal, which gives none, counts
    // as 0. A view without a goal keeps its scene name and is switched off.
    EXPECT_EQ(container.Child(0).Name(), "ClearGoal_0");
    EXPECT_EQ(container.Child(1).Name(), "ClearGoal_1");
    EXPECT_EQ(container.Child(2).Name(), "Goal2");
    EXPECT_TRUE(container.Child(0).ActiveSelf());
    EXPECT_TRUE(container.Child(1).ActiveSelf());
    EXPECT_FALSE(container.Child(2).ActiveSelf());
    EXPECT_EQ(goals().GetGoalView("ClearGoal_1"), container.Child(1).GetComponent<LevelGoalView>());
    EXPECT_EQ(goals().GetGoalView(*view->level()->goals[0]), container.Child(0).GetComponent<LevelGoalView>());
    // A name that no goal on the panel has gives null.
    EXPECT_EQ(goals().GetGoalView("KeyGoal"), nullptr);
    EXPECT_EQ(goals().GetGoalView("ClearGoal_0")->goalIcon()->sprite, "Hud/GoalFloor0");
    EXPECT_EQ(goals().GetGoalView("ClearGoal_1")->goalIcon()->sprite, "Hud/GoalFloor1");
}

TEST_F(HudPanelsTest, goalViewsAreCentredForOneToThreeGoals) {
    const std::string clear = R"({"name": "clear", "requiredCount": -1})";
    const std::string tiles = R"({"name": "tiles", "requiredCount": -1})";
    const std::string clearOne = R"({"name": "clear", "number": 1, "requiredCount": 1})";
    struct Case {
        std::string goals;
        std::vector<float> xs;
    };
    // Views stand 160 apart around x = 0, so the first lies at -160 * (n - 1) / 2: 0 for one goal,
    // -80 for two, -160 for three.
    for (const Case& c : {Case{"[" + clear + "]", {0}}, Case{"[" + clear + "," + tiles + "]", {-80, 80}},
                          Case{"[" + clear + "," + clearOne + "," + tiles + "]", {-160, 0, 160}}}) {
        SCOPED_TRACE(c.goals);
        // Each round replaces the level of the one before. In the first round the test has started
        // none yet, so clearing must cope with that too.
        view->ClearLevel();
        view->StartLevel(Model::Levels::Testing::MakeLevel(kBoard, kSolve, c.goals));
        ASSERT_TRUE(RunUntilPlayable());
        for (std::size_t i = 0; i < c.xs.size(); ++i)
            EXPECT_EQ(goals().GetGameObject().Child(i).GetComponent<Engine::RectTransform>()->anchoredPosition.x, c.xs[i]);
    }
}

TEST_F(HudPanelsTest, refreshingAGoalViewAgainKeepsOneSubscriptionPerEvent) {
    view->StartLevel(Model::Levels::Testing::MakeLevel(kBoard, kSolve, kTwoClearGoals));
    ASSERT_TRUE(RunUntilPlayable());
    // Casting to a reference throws if the first goal is not a clear goal, so the test can't go on
    // with the wrong type.
    auto& clear = dynamic_cast<Model::Goals::ClearGoal&>(*view->level()->goals[0]);
    auto* goalView = goals().GetGoalView(clear);
    const auto solved = clear.OnFloorTileSolved.SubscriberCount();
    const auto unsolved = clear.OnFloorTileUnsolved.SubscriberCount();
    EXPECT_EQ(solved, 1u);
    EXPECT_EQ(unsolved, 1u);
    // Refreshes through both overloads, the one taking a goal and, by its qualified name, the base
    // class's one taking a level. If each subscribed afresh, the counts would grow from 1 to 3.
    goalView->Refresh(clear);
    goalView->GoalView::Refresh(view->level());
    EXPECT_EQ(clear.OnFloorTileSolved.SubscriberCount(), solved);
    EXPECT_EQ(clear.OnFloorTileUnsolved.SubscriberCount(), unsolved);
}

TEST_F(HudPanelsTest, aReachedGoalShowsItsCheckAndSolvedMarkWithoutItsCount) {
    view->StartLevel(Model::Levels::Testing::MakeLevel(kBoard, kSolve, R"([{"name": "tiles", "requiredCount": -1}])"));
    ASSERT_TRUE(RunUntilPlayable());
    auto& goal = *view->level()->goals[0];
    auto* goalView = goals().GetGoalView("TilesGoal");
    ASSERT_NE(goalView, nullptr);
    EXPECT_TRUE(goalView->goalText()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(goalView->checkIcon()->ActiveSelf());
    EXPECT_FALSE(goalView->solvedChild()->ActiveSelf());
    // Marks the goal as reached without playing the board; the view is then refreshed by hand to
    // pick up the change.
    goal.SetRemainingCount(0);
    goalView->Refresh(goal);
    EXPECT_FALSE(goalView->goalText()->GetGameObject().ActiveSelf());
    EXPECT_TRUE(goalView->checkIcon()->ActiveSelf());
    EXPECT_TRUE(goalView->solvedChild()->ActiveSelf());
}

// A goal class the views have no picture for.
class OtherGoal final : public Model::Goals::Goal {
public:
    // Empty because the goal is never played; it exists only to hand the views a class they don't
    // know.
    void Update(Model::Levels::Level&) override {}
};

TEST_F(HudPanelsTest, aGoalOfAnotherClassThrowsAndAClearGoalNumberWithoutAPictureGetsNone) {
    view->StartLevel(Model::Levels::Testing::MakeLevel(kBoard, kSolve, kTwoClearGoals));
    ASSERT_TRUE(RunUntilPlayable());
    auto* goalView = goals().GetGoalView("ClearGoal_0");
    OtherGoal other;
    try {
        goalView->RefreshIcon(other);
        // Reached only if RefreshIcon returns normally. The try block is used so that the message
        // can be compared as well as the throw.
        ADD_FAILURE() << "no exception";
    } catch (const std::exception& e) {
        // The whole text is compared, so it must match the thrown message letter for letter,
        // ending in the goal's class name.
        EXPECT_EQ(std::string(e.what()), "Unknwon Goal: OtherGoal");
    }
    Model::Goals::ClearGoal farOff;
    farOff.number = 7;
    // A number past the last picture is not an error: it gives an empty sprite name and a log
    // message, whereas an unknown goal class throws.
    EXPECT_EQ(goalView->GetSpriteForGoal(farOff), "");
    EXPECT_TRUE((log.CountContaining("No clear goal sprite for goal number 7") > 0));
    // Checks the lower end as well, so a negative number can't be used to pick a picture.
    farOff.number = -1;
    EXPECT_EQ(goalView->GetSpriteForGoal(farOff), "");
}

TEST_F(HudPanelsTest, aNullLevelLeavesTheGoalViewAsItWas) {
    view->StartLevel(Model::Levels::Testing::MakeLevel(kBoard, kSolve, kTwoClearGoals));
    ASSERT_TRUE(RunUntilPlayable());
    auto* goalView = goals().GetGoalView("ClearGoal_1");
    // A null level is skipped with a log message before anything changes, so the view keeps the
    // name its goal gave it.
    goalView->GoalView::Refresh(nullptr);
    EXPECT_EQ(goalView->GetGameObject().Name(), "ClearGoal_1");
    EXPECT_TRUE((log.CountContaining("level became null - skip Refresh.") > 0));
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::View::Hud
