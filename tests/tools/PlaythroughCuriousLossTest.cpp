// When the scripted player puts the phone down to see a level's time run out: on a first attempt
// at a timed map level from the second area, once its first pair paid the energy, only until the
// time-over offer has been met, and never on an event's level or a level without a clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CuriousLoss.h"
#include "Game/Model/Levels/Level.h"
#include "PlayerLevelSituation.h"

namespace Tavorin::Tessaro::Tools::Playthrough {
namespace {

TEST(PlaythroughCuriousLossTest, putsThePhoneDownOnceOnATimedMapLevelFromTheSecondArea) {
    constexpr int TIMED = 130;
    constexpr int MOVES = 40;
    const struct {
        const char* name;
        Testing::PlayerLevelSituation at;
        bool putsDown;
    } cases[] = {
        {"timedAfterItsFirstPair", {"Map", 32, 0, TIMED, 1, 1, nullptr}, true},
        {"timedLaterInTheLevel", {"Map", 32, 0, TIMED, 1, 9, nullptr}, true},
        {"timedBeforeAnyPairPaysNoEnergyYet", {"Map", 32, 0, TIMED, 1, 0, nullptr}, false},
        {"timedInTheFirstArea", {"Map", CuriousLoss::FIRST_LEVEL - 1, 0, TIMED, 1, 1, nullptr}, false},
        {"timedAtTheFirstLevelItLooksAt", {"Map", CuriousLoss::FIRST_LEVEL, 0, TIMED, 1, 1, nullptr}, true},
        {"timedSecondAttemptPlaysOn", {"Map", 32, 0, TIMED, 2, 1, nullptr}, false},
        {"timedOnceItsOfferWasMet", {"Map", 35, 0, TIMED, 1, 1, CuriousLoss::TIME_OVER_POPUP}, false},
        {"timedWhenAnotherOfferWasMet", {"Map", 35, 0, TIMED, 1, 1, "OutOfMovesPopup"}, true},
        {"timedLevelOfAnEvent", {"LevelEvent_Spring", 32, 0, TIMED, 1, 1, nullptr}, false},
        {"movesLevel", {"Map", 31, MOVES, 0, 1, 1, nullptr}, false},
        {"untimedWithoutAMovesLimit", {"Map", 33, 0, 0, 1, 1, nullptr}, false},
    };
    for (const auto& c : cases) {
        const auto level = c.at.MakeLevel();
        EXPECT_EQ(CuriousLoss::PutsThePhoneDown(*level, c.at.attempt, c.at.PopupsMet()), c.putsDown) << c.name;
    }
}

}  // namespace
}  // namespace Tavorin::Tessaro::Tools::Playthrough
