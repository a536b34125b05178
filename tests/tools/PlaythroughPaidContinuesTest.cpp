// When the scripted player keeps a timed level going with diamonds: on a first attempt at a
// timed map level once the events' course is over, with the phone put down only after the first
// pair paid the energy, and only until the offer to buy the missing diamonds has been met.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Game/Model/Levels/Level.h"
#include "PlayerLevelSituation.h"
#include "PaidContinues.h"

namespace Tavorin::Tessaro::Tools::Playthrough {
namespace {

TEST(PlaythroughPaidContinuesTest, paysForTimeOnAFirstAttemptUntilTheDiamondsRanShort) {
    constexpr int TIMED = 130;
    const struct {
        const char* name;
        Testing::PlayerLevelSituation at;
        bool putsDown;
        bool pays;
    } cases[] = {
        {"timedAfterItsFirstPair", {"Map", 42, 0, TIMED, 1, 1, nullptr}, true, true},
        {"timedBeforeAnyPairPaysNoEnergyYet", {"Map", 42, 0, TIMED, 1, 0, nullptr}, false, true},
        {"atTheFirstLevelItPaysOn", {"Map", PaidContinues::FIRST_LEVEL, 0, TIMED, 1, 1, nullptr}, true, true},
        {"whileTheEventsStillWantDiamonds", {"Map", PaidContinues::FIRST_LEVEL - 1, 0, TIMED, 1, 1, nullptr}, false, false},
        {"secondAttemptPlaysOn", {"Map", 42, 0, TIMED, 2, 1, nullptr}, false, false},
        {"onceTheMissingDiamondsWereOffered", {"Map", 45, 0, TIMED, 1, 1, PaidContinues::MISSING_DIAMONDS_POPUP}, false, false},
        {"theTimeOverOfferMetBeforeCountsNot", {"Map", 42, 0, TIMED, 1, 1, "TimeOverPopup"}, true, true},
        {"timedLevelOfAnEvent", {"LevelEvent_Spring", 42, 0, TIMED, 1, 1, nullptr}, false, false},
        {"movesLevel", {"Map", 44, 40, 0, 1, 1, nullptr}, false, false},
    };
    for (const auto& c : cases) {
        const auto level = c.at.MakeLevel();
        const auto met = c.at.PopupsMet();
        EXPECT_EQ(PaidContinues::PutsThePhoneDown(*level, c.at.attempt, met), c.putsDown) << c.name;
        EXPECT_EQ(PaidContinues::PaysForTime(*level, c.at.attempt, met), c.pays) << c.name;
    }
}

}  // namespace
}  // namespace Tavorin::Tessaro::Tools::Playthrough
