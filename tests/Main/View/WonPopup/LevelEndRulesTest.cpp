// The rules the level-end popups decide by: which finished levels show the chest, which wins
// play the first-go animation on the map, and when Continue asks for a rating.
#include <gtest/gtest.h>

#include <string>

#include "Main/View/Common/LevelEndPopupViewBase.h"
#include "Main/View/WonPopup/WonPopupView.h"
#include "TestSupport/CaseNames.h"

namespace Tavorin::Tessaro::Main::View::WonPopup {
namespace {

// One finished level and whether its chest is hidden. A playedCount of 1 stands for the first time
// the level is played.
struct ChestCase {
    std::string name;
    bool hasStatistics;
    int playedCount;
    int levelNumber;
    bool hidesChest;
};

class HidesChestTest : public ::testing::TestWithParam<ChestCase> {};

// All the conditions must hold together: statistics exist, the level was played more than once,
// and its number is from 4 to 10. If one fails, the chest shows.
TEST_P(HidesChestTest, onlyALevelOfFourToTenFinishedBeforeHidesIt) {
    const auto& c = GetParam();
    EXPECT_EQ(Common::LevelEndPopupViewBase::HidesChest(c.hasStatistics, c.playedCount, c.levelNumber), c.hidesChest);
}

// Levels 3 and 4, and 10 and 11, pin both ends of the range. Level 7 appears with counts of 1 and
// 2 to pin the replay condition, and once more without statistics, which alone keeps the chest
// visible.
INSTANTIATE_TEST_SUITE_P(Levels, HidesChestTest,
                         ::testing::Values(ChestCase{"level3Replayed", true, 2, 3, false},
                                           ChestCase{"level7First", true, 1, 7, false},
                                           ChestCase{"level7Again", true, 2, 7, true},
                                           ChestCase{"level4Again", true, 5, 4, true},
                                           ChestCase{"level10Again", true, 2, 10, true},
                                           ChestCase{"level11Again", true, 2, 11, false},
                                           ChestCase{"level15Replayed", true, 9, 15, false},
                                           ChestCase{"noStatistics", false, 2, 7, false}),
                         TestSupport::NameFrom<&ChestCase::name>{});

// One win: the level won, the level that was current before it, and what the statistics say about
// its attempts.
struct FirstGoCase {
    std::string name;
    bool hasStatistics;
    int levelNumber;
    int previousLevelNumberUncapped;
    bool solvedOnFirstGo;
    int startedCount;
    bool qualifies;
};

class FirstGoTest : public ::testing::TestWithParam<FirstGoCase> {};

// A win of the level that was current does not qualify, even at its first start.
TEST_P(FirstGoTest, aFirstStartWinOfALevelThatWasNotCurrentQualifies) {
    const auto& c = GetParam();
    EXPECT_EQ(WonPopupView::QualifiesForFirstGo(c.hasStatistics, c.levelNumber, c.previousLevelNumberUncapped,
                                                c.solvedOnFirstGo, c.startedCount),
              c.qualifies);
}

// The row "level12StartedTwice" claims a first-go solution with two starts and must still fail, so
// the flag and the start count are both needed.
INSTANTIATE_TEST_SUITE_P(Wins, FirstGoTest,
                         ::testing::Values(FirstGoCase{"currentLevel40AtItsFirstStart", true, 40, 40, true, 1, false},
                                           FirstGoCase{"level12WhileLevel40IsCurrent", true, 12, 40, true, 1, true},
                                           FirstGoCase{"level12AtItsSecondStart", true, 12, 40, false, 2, false},
                                           FirstGoCase{"level12StartedTwice", true, 12, 40, true, 2, false},
                                           FirstGoCase{"noStatistics", false, 12, 40, true, 1, false}),
                         TestSupport::NameFrom<&FirstGoCase::name>{});

// The facts are filled by position, and the first three are all bool, so reordering the members of
// RatingFacts would change the meaning of the rows without a compile error.
struct RatingCase {
    std::string name;
    WonPopupView::RatingFacts facts;
    bool asks;
};

class RatingRuleTest : public ::testing::TestWithParam<RatingCase> {};

// A debug build skips the platform, day and time conditions, but not the first fact.
TEST_P(RatingRuleTest, asksOnlyWhileOpenInADebugBuildOrOnAndroidAfterThreeDaysAndTenMinutes) {
    EXPECT_EQ(WonPopupView::ShouldAskForRating(GetParam().facts), GetParam().asks);
}

// The time is in seconds: 600 is the ten minutes that suffice and 599 falls just short. The debug
// row asks with zero days and zero seconds, while the last row has every other fact in favour and
// is still refused because its first one is false.
INSTANTIATE_TEST_SUITE_P(
    Facts, RatingRuleTest,
    ::testing::Values(RatingCase{"androidThreeDaysTenMinutes", {true, false, true, 3, 600}, true},
                      RatingCase{"androidTwoDays", {true, false, true, 2, 600}, false},
                      RatingCase{"androidShortSession", {true, false, true, 3, 599}, false},
                      RatingCase{"desktopThreeDaysTenMinutes", {true, false, false, 3, 600}, false},
                      RatingCase{"debugBuild", {true, true, false, 0, 0}, true},
                      RatingCase{"alreadyRated", {false, true, true, 9, 9000}, false}),
    TestSupport::NameFrom<&RatingCase::name>{});

}  // namespace
}  // namespace Tavorin::Tessaro::Main::View::WonPopup
