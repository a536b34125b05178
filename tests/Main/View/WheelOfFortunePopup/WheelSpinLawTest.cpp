// Where a spin of the wheel stops and how it gets there: the slice under the needle at an
// angle, the destination of a spin that must end inside a drawn slice after at least three
// quarters of a turn, and the slow-down from the start speed to the stop.
#include "Main/View/WheelOfFortunePopup/WheelSpinLaw.h"

#include <gtest/gtest.h>

#include "TestSupport/CaseNames.h"

namespace Tavorin::Tessaro::Main::View::WheelOfFortunePopup {
namespace {

struct DestinationCase {
    const char* name;
    float start;
    int slice;
    float expected;  // without the landing offset
};
void PrintTo(const DestinationCase& c, std::ostream* os) { *os << c.name; }

class WheelDestinationTest : public ::testing::TestWithParam<DestinationCase> {};

TEST_P(WheelDestinationTest, aSpinGoesOnToItsSliceOneTurnOnOrTwoWhenOneWouldBeUnderThreeQuarters) {
    const DestinationCase& c = GetParam();
    EXPECT_FLOAT_EQ(WheelSpinLaw::Destination(c.start, c.slice, 8, 0), c.expected);
    // The offset moves the stop within the slice only.
    const float spread = WheelSpinLaw::MaxLandingOffset(8);
    for (const float offset : {-spread, spread}) {
        const float stop = WheelSpinLaw::Destination(c.start, c.slice, 8, offset);
        EXPECT_FLOAT_EQ(stop, c.expected + offset);
        EXPECT_EQ(WheelSpinLaw::SliceAt(stop, 8), c.slice) << "offset " << offset;
        EXPECT_GE(stop - c.start, WheelSpinLaw::MIN_SPIN_ANGLE - spread);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Starts, WheelDestinationTest,
    ::testing::Values(DestinationCase{"fromRestToSliceTwo", 0, 2, 450}, DestinationCase{"fromRestToSliceZero", 0, 0, 360},
                      DestinationCase{"justShortOfATurnToSliceZero", 350, 0, 720},
                      DestinationCase{"exactlyThreeQuartersIsEnough", 90, 0, 360},
                      DestinationCase{"underThreeQuartersGoesOnAgain", 200, 2, 810},
                      DestinationCase{"lastSliceFromHalfway", 180, 7, 675}),
    TestSupport::NameFrom<&DestinationCase::name>{});

TEST(WheelSpinLawTest, theLandingOffsetStaysWithinNineTenthsOfHalfASlice) {
    EXPECT_FLOAT_EQ(WheelSpinLaw::MaxLandingOffset(8), 20.25f);
    EXPECT_FLOAT_EQ(WheelSpinLaw::MaxLandingOffset(6), 27.0f);
}

struct SliceCase {
    float angle;
    int slice;
};

TEST(WheelSpinLawTest, eachSliceCoversHalfASliceEitherSideOfItsMiddle) {
    const SliceCase cases[] = {{0, 0},     {22.4f, 0}, {22.6f, 1}, {45, 1},    {337.4f, 7}, {337.6f, 0},
                               {360, 0},   {450, 2},   {719, 0},   {-10, 0},   {-30, 7},    {1e5f, 6}};
    for (const SliceCase& c : cases) EXPECT_EQ(WheelSpinLaw::SliceAt(c.angle, 8), c.slice) << c.angle;
    EXPECT_EQ(WheelSpinLaw::SliceAt(90, 0), 0) << "a wheel without slices";
}

TEST(WheelSpinLawTest, theSpinSlowsFromItsStartSpeedSlowlyAtFirstThenDownToFourDegreesASecond) {
    const float u = 120;
    EXPECT_FLOAT_EQ(WheelSpinLaw::SlowDownVelocity(0, u), u);
    EXPECT_FLOAT_EQ(WheelSpinLaw::SlowDownVelocity(1, u), WheelSpinLaw::MIN_SPIN_VELOCITY);
    EXPECT_FLOAT_EQ(WheelSpinLaw::SlowDownVelocity(0.5f, u), 4 + (1 - 0.0625f) * 116);
    float previous = u;
    for (int i = 1; i <= 20; ++i) {
        const float v = WheelSpinLaw::SlowDownVelocity(static_cast<float>(i) / 20, u);
        EXPECT_LT(v, previous) << "step " << i;
        previous = v;
    }
}

}  // namespace
}  // namespace Tavorin::Tessaro::Main::View::WheelOfFortunePopup
