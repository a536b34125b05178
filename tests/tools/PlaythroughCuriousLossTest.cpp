// When the scripted player puts the phone down to see a level's time run out: on a first attempt
// at a timed map level from the second area, once its first pair paid the energy, only until the
// time-over offer has been met, and never on an event's level or a level without a clock.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "CuriousLoss.h"
#include "Game/Model/Levels/BoardTestSupport.h"
#include "Game/Model/Levels/DetachedLevelContext.h"
#include "Game/Model/Levels/Level.h"

namespace Tavorin::Tessaro::Tools::Playthrough {
namespace {

using Game::Model::Levels::DetachedLevelContext;
using Game::Model::Levels::Level;
using Game::Model::Levels::Testing::LevelJson;

TEST(PlaythroughCuriousLossTest, putsThePhoneDownOnceOnATimedMapLevelFromTheSecondArea) {
    constexpr int TIMED = 130;
    constexpr int MOVES = 40;
    const struct {
        const char* name;
        std::string group;
        int number;
        int totalMovesCount;
        int totalSeconds;
        int attempt;
        int moves;
        const char* met;  // the offer met already, if any
        bool putsDown;
    } cases[] = {
        {"timedAfterItsFirstPair", "Map", 32, 0, TIMED, 1, 1, nullptr, true},
        {"timedLaterInTheLevel", "Map", 32, 0, TIMED, 1, 9, nullptr, true},
        {"timedBeforeAnyPairPaysNoEnergyYet", "Map", 32, 0, TIMED, 1, 0, nullptr, false},
        {"timedInTheFirstArea", "Map", CuriousLoss::FIRST_LEVEL - 1, 0, TIMED, 1, 1, nullptr, false},
        {"timedAtTheFirstLevelItLooksAt", "Map", CuriousLoss::FIRST_LEVEL, 0, TIMED, 1, 1, nullptr, true},
        {"timedSecondAttemptPlaysOn", "Map", 32, 0, TIMED, 2, 1, nullptr, false},
        {"timedOnceItsOfferWasMet", "Map", 35, 0, TIMED, 1, 1, CuriousLoss::TIME_OVER_POPUP, false},
        {"timedWhenAnotherOfferWasMet", "Map", 35, 0, TIMED, 1, 1, "OutOfMovesPopup", true},
        {"timedLevelOfAnEvent", "LevelEvent_Spring", 32, 0, TIMED, 1, 1, nullptr, false},
        {"movesLevel", "Map", 31, MOVES, 0, 1, 1, nullptr, false},
        {"untimedWithoutAMovesLimit", "Map", 33, 0, 0, 1, 1, nullptr, false},
    };
    const std::vector<std::vector<std::string>> board = {{"F F"}, {"s s"}};
    for (const auto& c : cases) {
        const std::string settings = "\"totalMovesCount\": " + std::to_string(c.totalMovesCount) +
                                     ", \"totalSeconds\": " + std::to_string(c.totalSeconds);
        Level level(c.group, c.number, LevelJson(board, settings), std::make_shared<DetachedLevelContext>());
        level.movesCount = c.moves;
        std::set<std::string> met = {"PlayPopup", "WonPopup", "LostPopup"};
        if (c.met) met.insert(c.met);
        EXPECT_EQ(CuriousLoss::PutsThePhoneDown(level, c.attempt, met), c.putsDown) << c.name;
    }
}

}  // namespace
}  // namespace Tavorin::Tessaro::Tools::Playthrough
