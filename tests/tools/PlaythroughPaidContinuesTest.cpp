// When the scripted player keeps a timed level going with diamonds: on a first attempt at a
// timed map level once the events' course is over, with the phone put down only after the first
// pair paid the energy, and only until the offer to buy the missing diamonds has been met.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "Game/Model/Levels/BoardTestSupport.h"
#include "Game/Model/Levels/DetachedLevelContext.h"
#include "Game/Model/Levels/Level.h"
#include "PaidContinues.h"

namespace Tavorin::Tessaro::Tools::Playthrough {
namespace {

using Game::Model::Levels::DetachedLevelContext;
using Game::Model::Levels::Level;
using Game::Model::Levels::Testing::LevelJson;

TEST(PlaythroughPaidContinuesTest, paysForTimeOnAFirstAttemptUntilTheDiamondsRanShort) {
    constexpr int TIMED = 130;
    const struct {
        const char* name;
        std::string group;
        int number;
        int totalMovesCount;
        int totalSeconds;
        int attempt;
        int moves;
        const char* met;  // an offer met already, if any
        bool putsDown;
        bool pays;
    } cases[] = {
        {"timedAfterItsFirstPair", "Map", 42, 0, TIMED, 1, 1, nullptr, true, true},
        {"timedBeforeAnyPairPaysNoEnergyYet", "Map", 42, 0, TIMED, 1, 0, nullptr, false, true},
        {"atTheFirstLevelItPaysOn", "Map", PaidContinues::FIRST_LEVEL, 0, TIMED, 1, 1, nullptr, true, true},
        {"whileTheEventsStillWantDiamonds", "Map", PaidContinues::FIRST_LEVEL - 1, 0, TIMED, 1, 1, nullptr, false, false},
        {"secondAttemptPlaysOn", "Map", 42, 0, TIMED, 2, 1, nullptr, false, false},
        {"onceTheMissingDiamondsWereOffered", "Map", 45, 0, TIMED, 1, 1, PaidContinues::MISSING_DIAMONDS_POPUP, false, false},
        {"theTimeOverOfferMetBeforeCountsNot", "Map", 42, 0, TIMED, 1, 1, "TimeOverPopup", true, true},
        {"timedLevelOfAnEvent", "LevelEvent_Spring", 42, 0, TIMED, 1, 1, nullptr, false, false},
        {"movesLevel", "Map", 44, 40, 0, 1, 1, nullptr, false, false},
    };
    const std::vector<std::vector<std::string>> board = {{"F F"}, {"s s"}};
    for (const auto& c : cases) {
        const std::string settings = "\"totalMovesCount\": " + std::to_string(c.totalMovesCount) +
                                     ", \"totalSeconds\": " + std::to_string(c.totalSeconds);
        Level level(c.group, c.number, LevelJson(board, settings), std::make_shared<DetachedLevelContext>());
        level.movesCount = c.moves;
        std::set<std::string> met = {"PlayPopup", "WonPopup", "LostPopup"};
        if (c.met) met.insert(c.met);
        EXPECT_EQ(PaidContinues::PutsThePhoneDown(level, c.attempt, met), c.putsDown) << c.name;
        EXPECT_EQ(PaidContinues::PaysForTime(level, c.attempt, met), c.pays) << c.name;
    }
}

}  // namespace
}  // namespace Tavorin::Tessaro::Tools::Playthrough
