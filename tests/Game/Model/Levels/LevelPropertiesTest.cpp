// What popups and the map read off a level: the hint's pause, what leaving now would cost
// (energy, event energy, the golden pin, orbs), the player's booster level, the level's
// translated name and whether it is the map's current level.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/Services/Services.h"
#include "Game/Model/Levels/BoardTestSupport.h"
#include "Game/Model/Levels/DetachedLevelContext.h"
#include "Game/Model/Levels/Level.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
namespace {

using Testing::LevelJson;

// The first entry is the floor, the second the layer above it. No test in this file solves a tile,
// so the board only has to load.
const std::vector<std::vector<std::string>> BOARD = {{"F F"}, {"s s"}};

// Returns the inside of a JSON object without its braces. Text passed as `more` must therefore
// bring its own leading comma.
std::string Settings(int totalMovesCount, int totalSeconds, const std::string& more = "") {
    return "\"totalMovesCount\": " + std::to_string(totalMovesCount) + ", \"totalSeconds\": " + std::to_string(totalSeconds) + more;
}

// The name becomes part of the test's name, so it must be unique within the suite and hold only
// letters, digits or underscores.
struct HintCase {
    std::string name;
    int areaInterval;
    int totalSeconds;
    int hintInterval;
};

// GoogleTest finds this overload by the type's namespace and prints the name when a case fails,
// instead of the struct's raw bytes.
void PrintTo(const HintCase& c, std::ostream* out) { *out << c.name; }

class LevelHintIntervalTest : public ::testing::TestWithParam<HintCase> {};

TEST_P(LevelHintIntervalTest, aTimedLevelWaitsTwoThirdsOfTheAreasIntervalRoundedTowardZero) {
    const auto& c = GetParam();
    auto context = std::make_shared<DetachedLevelContext>();
    context->areaConfig.hintInterval = c.areaInterval;
    Level level("Map", 7, LevelJson(BOARD, Settings(20, c.totalSeconds)), context);
    EXPECT_EQ(level.hintInterval(), c.hintInterval);
}

// Timed cases: 10 * 2 / 3 = 6.67 gives 6, 7 * 2 / 3 = 4.67 gives 4, and 1 gives 0.67, hence 0.
// Untimed levels keep the area's interval unchanged.
INSTANTIATE_TEST_SUITE_P(Intervals, LevelHintIntervalTest,
                         ::testing::Values(HintCase{"untimed", 10, 0, 10}, HintCase{"timed", 10, 90, 6},
                                           HintCase{"timedSevenRoundsDown", 7, 90, 4}, HintCase{"untimedSeven", 7, 0, 7},
                                           HintCase{"timedOneGivesNoPause", 1, 30, 0}),
                         [](const auto& info) { return info.param.name; });

// What leaving a level now would cost, after `moves` moves.
struct LeaveCase {
    std::string name;
    std::string group;
    int totalMovesCount;
    int totalSeconds;
    int moves;
    bool infiniteEnergy;
    int orbs;
    // The last three fields are the expected answers; the ones above describe the level and its
    // state.
    bool energy;
    bool levelEventEnergy;
    bool orbsLost;
};

void PrintTo(const LeaveCase& c, std::ostream* out) { *out << c.name; }

class LevelLeaveCostTest : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(LevelLeaveCostTest, leavingCostsEnergyOnlyAfterAMoveOnAnUntimedMapLevelWithABudget) {
    const auto& c = GetParam();
    auto context = std::make_shared<DetachedLevelContext>();
    context->infiniteEnergy = c.infiniteEnergy;
    Level level(c.group, 7, LevelJson(BOARD, Settings(c.totalMovesCount, c.totalSeconds)), context);
    // Setting the counters directly puts the level in the state after that many moves without
    // playing them.
    level.movesCount = c.moves;
    level.collectedOrbs = c.orbs;
    EXPECT_EQ(level.wouldLoseEnergy(), c.energy);
    EXPECT_EQ(level.wouldLoseLevelEventEnergy(), c.levelEventEnergy);
    EXPECT_EQ(level.wouldLoseOrbs(), c.orbsLost);
    // Holds for the map cases as well: the detached context brings no progress record, and the pin
    // depends on how often the level was started.
    EXPECT_FALSE(level.wouldLoseGoldenPin()) << "no statistics, no pin";
}

// Most rows change one condition of the first. Energy is charged on the map even when the only
// move of a budget of one is used up, but not with a time limit, without a budget or with infinite
// energy. Orbs follow another rule: on the map they are lost even before a move, while an event
// level with 2 orbs loses only event energy. A group that is neither loses nothing.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelLeaveCostTest,
    ::testing::Values(LeaveCase{"mapAfterAMove", "Map", 20, 0, 1, false, 0, true, false, false},
                      LeaveCase{"mapBeforeAnyMove", "Map", 20, 0, 0, false, 0, false, false, false},
                      LeaveCase{"mapBudgetOfOne", "Map", 1, 0, 1, false, 0, true, false, false},
                      LeaveCase{"mapTimed", "Map", 20, 90, 3, false, 0, false, false, false},
                      LeaveCase{"mapWithoutBudget", "Map", 0, 0, 3, false, 0, false, false, false},
                      LeaveCase{"mapWithInfiniteEnergy", "Map", 20, 0, 3, true, 0, false, false, false},
                      LeaveCase{"mapWithOrbs", "Map", 20, 0, 0, false, 2, false, false, true},
                      LeaveCase{"eventAfterAMove", "LevelEvent_Spring", 20, 0, 1, false, 2, false, true, false},
                      LeaveCase{"eventBeforeAnyMove", "LevelEvent_Spring", 20, 0, 0, false, 0, false, false, false},
                      LeaveCase{"otherGroup", "Tutorial", 20, 0, 3, false, 2, false, false, false}),
    [](const auto& info) { return info.param.name; });

// The game's own context: the map, the statistics and the boosters come from the store.
class LevelInTheGameTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so each one starts with an empty store of its
    // own.
    void SetUp() override { Engine::Services::SetSettings(store); }
    std::shared_ptr<Engine::MemorySettingsStore> store = std::make_shared<Engine::MemorySettingsStore>();
};

TEST_F(LevelInTheGameTest, theGoldenPinIsLostOnlyWhileTheLevelWasStartedLessThanTwice) {
    // The keys are written before a level looks up its record, because a record already in memory
    // is used with its own values and not read from the store again.
    store->SetInt("LevelProgress.7.StartedCount", 1);
    store->SetInt("LevelProgress.8.StartedCount", 2);
    EXPECT_TRUE(Level("Map", 7, LevelJson(BOARD, Settings(20, 0))).wouldLoseGoldenPin());
    EXPECT_FALSE(Level("Map", 8, LevelJson(BOARD, Settings(20, 0))).wouldLoseGoldenPin());
    EXPECT_TRUE(Level("Map", 9, LevelJson(BOARD, Settings(20, 0))).wouldLoseGoldenPin()) << "never started";
}

TEST_F(LevelInTheGameTest, theBoosterLevelIsThePlayersOnTheMapAndTheFilesOnAnEventLevel) {
    // The player's level 2 and the file's level 3 differ on purpose, so the result tells which
    // source was read. The last check gets 0 although the store still holds 2, because that level
    // names no booster.
    store->SetInt("Booster.Moves.LevelNumber", 2);
    const std::string moves = Settings(20, 0, ", \"boosterName\": \"Moves\", \"boosterLevel\": 3");
    EXPECT_EQ(Level("Map", 7, LevelJson(BOARD, moves)).userBoosterLevel(), 2);
    EXPECT_EQ(Level("LevelEvent_Spring", 2, LevelJson(BOARD, moves)).userBoosterLevel(), 3);
    EXPECT_EQ(Level("Map", 7, LevelJson(BOARD, Settings(20, 0))).userBoosterLevel(), 0) << "no booster";
}

TEST_F(LevelInTheGameTest, theCurrentMapLevelIsTheMapsNumberWithAndWithoutTheCapAt180) {
    // Uncapped, the map's number is 181 and matches `beyond`; capped, it is 180 and matches
    // `last`. The event level also has number 181, which shows that the number alone is not
    // enough.
    store->SetInt("Map.CurrentLevelNumber", 181);  // the player has won the last level
    const auto json = LevelJson(BOARD, Settings(20, 0));
    const Level last("Map", 180, json);
    const Level beyond("Map", 181, json);
    const Level event("LevelEvent_Spring", 181, json);
    EXPECT_FALSE(last.isCurrentMapLevelNumberUncapped());
    EXPECT_TRUE(last.isCurrentMapLevelNumberCapped());
    EXPECT_TRUE(beyond.isCurrentMapLevelNumberUncapped());
    EXPECT_FALSE(beyond.isCurrentMapLevelNumberCapped());
    EXPECT_FALSE(event.isCurrentMapLevelNumberUncapped()) << "only map levels";
    EXPECT_FALSE(event.isCurrentMapLevelNumberCapped());
}

TEST_F(LevelInTheGameTest, theFriendlyNameIsTheTranslationOfTheLevelsNameInItsContext) {
    auto german = std::make_shared<Engine::AppInfo>();
    german->systemLanguage = "German";
    // The translation follows the system language of the installed app info, so this must be in
    // place before the name is read.
    Engine::Services::SetApp(german);
    EXPECT_EQ(Level("Map", 1, LevelJson(BOARD, Settings(20, 0, ", \"name\": \"First Steps\""))).friendlyName(), "Erste Schritte");
    // Translations of level names are stored under "Level Name|" plus the name. When the lookup
    // finds nothing, that prefix must not show up in the result.
    EXPECT_EQ(Level("Map", 2, LevelJson(BOARD, Settings(20, 0, ", \"name\": \"Unheard Of\""))).friendlyName(), "Unheard Of")
        << "a name without a translation shows without its context";
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Model::Levels
