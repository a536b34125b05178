// The finish check decides, in order: won, time over, unsolvable (an event, no finish),
// lost with tiles gone, not finished, out of moves. While moves or seconds are on their way
// it only looks for a stuck board.
#include <gtest/gtest.h>

#include <functional>

#include "Game/Model/Goals/Goal.h"
#include "Game/Model/Levels/BoardTestSupport.h"
#include "Game/Model/Levels/LevelClock.h"
#include "Game/Model/Levels/LevelEvents.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
namespace {

using Testing::MakeLevel;
using Testing::TileAt;

// The time the level clock reads, in seconds. It sits at namespace scope so that the clock source
// and the cases' lambdas can reach it without capturing anything.
double now = 0;

// Only marks the tiles; the test's TilesSolved pass afterwards lets the level and its goals take
// note.
void RemoveAll(Level& level) {
    for (auto* tile : level.remainingTiles()) tile->SetRemoved(true);
}

struct FinishCase {
    const char* description;
    std::vector<std::vector<std::string>> layers;
    const char* settings;
    const char* goals;
    std::function<void(Level&)> setUp;
    // No value means the level must still be running after the check.
    std::optional<FinishReason> reason;
    // Separate from the reason, because an unsolvable board raises an event and leaves the level
    // unfinished.
    bool unsolvable;
    // A part of a line is enough. It tells apart cases that end in the same state for different
    // reasons.
    const char* logLine;
    // Comes last with a default, so that only the pay-out cases have to name it.
    FinishCheck check = FinishCheck::Full;
};

void PrintTo(const FinishCase& c, std::ostream* out) { *out << c.description; }

class FinishCheckTest : public ::testing::TestWithParam<FinishCase> {
protected:
    void SetUp() override {
        // Cases move the time forward, so each one starts again from 100.
        now = 100;
        LevelClock::SetSource([] { return now; });
    }
};

// Starts play, brings the board into the case's state, lets the level take it in and then runs one
// finish check. The order matters: the clock must be running before a case moves the time, and the
// tile sets must be up to date before the check reads them.
TEST_P(FinishCheckTest, decidesInOrder) {
    const auto& c = GetParam();
    auto level = MakeLevel(c.layers, c.settings, c.goals);
    level->Initialize();
    level->UnpauseTimer();  // play starts
    int unsolvable = 0;
    int finishedEvents = 0;
    // Subscribed before the set-up, so an event raised too early, during TilesSolved, would be
    // counted too.
    auto s1 = LevelEvents::instance().OnUnsolvable.Subscribe([&](Level&) { ++unsolvable; });
    auto s2 = LevelEvents::instance().OnFinished.Subscribe([&](Level&) { ++finishedEvents; });
    if (c.setUp) c.setUp(*level);
    level->TilesSolved(MoveReason::NoMove);
    // Captured only from here, so the expected line must come from the check itself and not from
    // the pass before it.
    Testing::CapturedLog log;
    level->CheckFinished(c.check);
    EXPECT_EQ(level->finished, c.reason.has_value()) << c.description;
    // The reason is compared only when a finish is expected, as it says nothing about a level
    // still running.
    if (c.reason) {
        EXPECT_EQ(level->finishReason, *c.reason) << c.description;
    }
    EXPECT_EQ(finishedEvents, c.reason ? 1 : 0) << c.description;
    EXPECT_EQ(unsolvable, c.unsolvable ? 1 : 0) << c.description;
    EXPECT_TRUE(log.Contains(c.logLine)) << c.description << ": " << c.logLine;
}

const std::vector<std::string> floor8 = {Testing::FloorRow(8)};
// Each gap is two columns wide, so the tiles stand at x 0, 4, 8 and 12, all free and with a
// partner.
const std::vector<std::string> pairs = {"s1 _ s1 _ s2 _ s2"};
const std::vector<std::string> stacked = {"s1 s2 s1"};
// This s2 lies exactly on the s2 at x 2 of the layer below. Once both s1 tiles are gone, only the
// upper s2 is free and its partner is stuck beneath it, so tiles remain but none can be solved.
const std::vector<std::string> stackedTop = {"_ s2"};
const char* moves3 = "\"totalMovesCount\": 3";
// The settings replace the helper's default text, so the move count has to be stated here too.
const char* timed = "\"totalMovesCount\": 3, \"totalSeconds\": 30";
// Zero means no budget at all: 50 moves used still don't finish the level.
const char* solveMode = "\"totalMovesCount\": 0";

// Many cases make two conditions true at once to pin down which one wins, such as a cleared board
// after 31 of 30 seconds, which is still a win. Time is over at exactly 30 seconds, 130 against a
// start at 100. The moves left in the log are budget minus moves used: 3 - 3 gives 0 and 3 - 4
// gives -1, while one bonus move keeps the level going. On a timed level, 9 moves used of 3 do not
// end the play. An empty goal list still gives the level a goal; only clearing goals leaves it
// with none.
INSTANTIATE_TEST_SUITE_P(
    States, FinishCheckTest,
    ::testing::Values(
        FinishCase{"all goals reached", {floor8, pairs}, moves3, "[]", RemoveAll, FinishReason::Success, false, "WIN!"},
        FinishCase{"goals reached as the time ran out", {floor8, pairs}, timed, "[]",
                   [](Level& l) { RemoveAll(l); now += 31; }, FinishReason::Success, false, "WIN!"},
        FinishCase{"goals reached with no moves left", {floor8, pairs}, moves3, "[]",
                   [](Level& l) { RemoveAll(l); l.movesCount = 3; }, FinishReason::Success, false, "WIN!"},
        FinishCase{"time over with tiles left", {floor8, pairs}, timed, "[]", [](Level&) { now += 30; },
                   FinishReason::TimeOver, false, "LOST: Time over"},
        FinishCase{"time over beats an unsolvable board", {floor8, stacked, stackedTop}, timed, "[]",
                   [](Level& l) { TileAt(l, 1, 0, 0)->SetRemoved(true); TileAt(l, 1, 4, 0)->SetRemoved(true); now += 40; },
                   FinishReason::TimeOver, false, "LOST: Time over"},
        FinishCase{"time left but moves used up", {floor8, pairs}, timed, "[]", [](Level& l) { l.movesCount = 9; },
                   std::nullopt, false, "CheckFinished: Not finished"},
        FinishCase{"tiles left, none solvable", {floor8, stacked, stackedTop}, moves3, "[]",
                   [](Level& l) { TileAt(l, 1, 0, 0)->SetRemoved(true); TileAt(l, 1, 4, 0)->SetRemoved(true); },
                   std::nullopt, true, "No more solvable tiles"},
        FinishCase{"unsolvable beats out of moves", {floor8, stacked, stackedTop}, moves3, "[]",
                   [](Level& l) { TileAt(l, 1, 0, 0)->SetRemoved(true); TileAt(l, 1, 4, 0)->SetRemoved(true); l.movesCount = 3; },
                   std::nullopt, true, "No more solvable tiles"},
        FinishCase{"board cleared, goal not reached", {floor8, pairs}, moves3, R"([{"name": "key", "requiredCount": 1}])",
                   RemoveAll, FinishReason::GoalsNotReached, false, "LOST: No more tiles but not all goals reached"},
        FinishCase{"moves left", {floor8, pairs}, moves3, "[]", [](Level& l) { l.movesCount = 2; }, std::nullopt, false,
                   "CheckFinished: Not finished"},
        FinishCase{"no moves budget never runs out", {floor8, pairs}, solveMode, "[]", [](Level& l) { l.movesCount = 50; },
                   std::nullopt, false, "CheckFinished: Not finished"},
        FinishCase{"no moves left with a solvable pair", {floor8, pairs}, moves3, "[]", [](Level& l) { l.movesCount = 3; },
                   FinishReason::OutOfMoves, false, "LOST: Out of moves: 0"},
        FinishCase{"bonus moves keep it going", {floor8, pairs}, moves3, "[]",
                   [](Level& l) { l.movesCount = 3; l.bonusMovesCount = 1; }, std::nullopt, false, "CheckFinished: Not finished"},
        FinishCase{"more moves used than the budget", {floor8, pairs}, moves3, "[]", [](Level& l) { l.movesCount = 4; },
                   FinishReason::OutOfMoves, false, "LOST: Out of moves: -1"},
        FinishCase{"a level without goals is won at once", {floor8, pairs}, moves3, "[]",
                   [](Level& l) { l.goals.clear(); }, FinishReason::Success, false, "WIN!"},
        FinishCase{"a single tile still being solved holds the check", {floor8, pairs}, moves3, "[]",
                   [](Level& l) { RemoveAll(l); l.runningSingleTileSolves = 1; }, std::nullopt, false, "CheckFinished: Check"},
        // Only a stuck board is judged while a pay-out flies.
        FinishCase{"pay-out in flight: a stuck board is reported", {floor8, stacked, stackedTop}, moves3, "[]",
                   [](Level& l) { TileAt(l, 1, 0, 0)->SetRemoved(true); TileAt(l, 1, 4, 0)->SetRemoved(true); l.movesCount = 3; },
                   std::nullopt, true, "No more solvable tiles", FinishCheck::StuckBoardOnly},
        FinishCase{"pay-out in flight: the win waits", {floor8, pairs}, moves3, "[]", RemoveAll, std::nullopt, false,
                   "CheckFinished: stuck board check", FinishCheck::StuckBoardOnly},
        FinishCase{"pay-out in flight: out of moves waits", {floor8, pairs}, moves3, "[]", [](Level& l) { l.movesCount = 3; },
                   std::nullopt, false, "CheckFinished: stuck board check", FinishCheck::StuckBoardOnly},
        FinishCase{"pay-out in flight: time over waits", {floor8, pairs}, timed, "[]", [](Level&) { now += 30; }, std::nullopt,
                   false, "CheckFinished: stuck board check", FinishCheck::StuckBoardOnly},
        FinishCase{"pay-out in flight: goals not reached on a cleared board waits", {floor8, pairs}, moves3,
                   R"([{"name": "key", "requiredCount": 1}])", RemoveAll, std::nullopt, false, "CheckFinished: stuck board check",
                   FinishCheck::StuckBoardOnly}),
    [](const auto& info) {
        std::string name = info.param.description;
        // GoogleTest accepts only letters, digits and underscores in these names, so "moves left"
        // becomes "moves_left". Descriptions must stay different after this change. The cast is
        // needed because isalnum is undefined for negative char values.
        for (auto& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(TriggerFinishedTest, onlyTheFirstCallActsUntilTheLevelContinues) {
    auto level = MakeLevel({floor8, pairs}, moves3);
    level->Initialize();
    level->UnpauseTimer();
    int finishedEvents = 0;
    auto subscription = LevelEvents::instance().OnFinished.Subscribe([&](Level&) { ++finishedEvents; });
    level->TriggerFinished(FinishReason::OutOfMoves);
    // A later call is ignored even with a better reason, so a level already lost can't turn into a
    // win.
    level->TriggerFinished(FinishReason::Success);
    EXPECT_EQ(finishedEvents, 1);
    EXPECT_EQ(level->finishReason, FinishReason::OutOfMoves);
    // Play started with the counter at 0 and finishing pauses once; a second call that acted would
    // have left it at 2.
    EXPECT_EQ(level->pausedCounter, 1);
    Testing::CapturedLog log;
    level->CheckFinished();
    EXPECT_TRUE(log.Contains("CheckFinished: Already finished!"));
    // Continuing clears the finish and takes back its pause, after which the level can finish
    // again and raise the event a second time.
    level->Continue();
    EXPECT_FALSE(level->finished);
    EXPECT_EQ(level->pausedCounter, 0);
    level->TriggerFinished(FinishReason::Success);
    EXPECT_EQ(finishedEvents, 2);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Model::Levels
