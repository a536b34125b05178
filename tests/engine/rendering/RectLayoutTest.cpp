/*
 * Checks how a rectangle is placed in its parent from anchors, how a canvas scale is picked for a
 * screen, and how a screen area is turned into anchors. The placement cases run as one
 * parameterized test over a table, and the safe-area test feeds its anchors back through
 * ComputeRect, so it relies on that placement too. Coordinates grow upwards: a bar at the top has
 * the larger y.
 */
#include "Engine/Rendering/RectLayout.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

const RectF kParent{0, 0, 1080, 1920};

struct RectCase {
    const char* name;
    RectAnchors anchors;
    RectF expected;
};

// Found by gtest through the namespace of RectCase, so a failed case prints its name instead of
// raw bytes.
void PrintTo(const RectCase& c, std::ostream* out) { *out << c.name; }

class RectLayoutCompute : public testing::TestWithParam<RectCase> {};

TEST_P(RectLayoutCompute, placesTheRectangleInItsParent) {
    const RectF r = ComputeRect(kParent, GetParam().anchors);
    const RectF& e = GetParam().expected;
    EXPECT_FLOAT_EQ(r.x, e.x);
    EXPECT_FLOAT_EQ(r.y, e.y);
    EXPECT_FLOAT_EQ(r.width, e.width);
    EXPECT_FLOAT_EQ(r.height, e.height);
}

// Anchors list the minimum and maximum corner as fractions of the parent, then pivot, offset and
// size. Size is added to the anchored span: StretchedWithMargins gives 1080 - 40 = 1040 wide, and
// the centred pivot splits the margin, so x is 20.
INSTANTIATE_TEST_SUITE_P(
    Anchors, RectLayoutCompute,
    testing::Values(
        RectCase{"CentredFixedSize", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}}, {440, 910, 200, 100}},
        RectCase{"TopRightCornerWithPivotInItsCorner",
                 {{1, 1}, {1, 1}, {1, 1}, {-20, -30}, {100, 50}}, {960, 1840, 100, 50}},
        RectCase{"StretchedWithMargins", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -100}}, {20, 50, 1040, 1820}},
        RectCase{"TopBarStretchedAcross", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200}}, {0, 1720, 1080, 200}},
        RectCase{"BottomLeftOffset", {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}}, {10, 20, 30, 40}}),
    [](const testing::TestParamInfo<RectCase>& info) { return info.param.name; });

TEST(CanvasScale, followsWidthHeightOrTheirLogarithmicMean) {
    const Vector2 reference{1080, 1920};
    EXPECT_FLOAT_EQ(CanvasScaleFactor({540, 960}, reference, 0), 0.5f);
    EXPECT_FLOAT_EQ(CanvasScaleFactor({1080, 960}, reference, 0), 1.0f);
    EXPECT_FLOAT_EQ(CanvasScaleFactor({1080, 960}, reference, 1), 0.5f);
    // The width ratio is 1 and the height ratio 0.5; halfway between their logarithms is
    // sqrt(0.5), about 0.707, not the 0.75 of a plain average.
    EXPECT_NEAR(CanvasScaleFactor({1080, 960}, reference, 0.5f), std::sqrt(0.5f), 1e-6);
    // An empty screen has no logarithm to take, so the scale falls back to 1.
    EXPECT_FLOAT_EQ(CanvasScaleFactor({0, 0}, reference, 0.5f), 1.0f);
}

TEST(SafeAreaAnchors, coverTheSafeAreaOfTheScreen) {
    // A phone with a 100-pixel notch at the top and a 60-pixel bar at the bottom.
    const RectAnchors a = AnchorsForArea(RectF{0, 60, 1080, 1760}, {1080, 1920});
    const RectF r = ComputeRect(kParent, a);
    EXPECT_FLOAT_EQ(r.y, 60);
    EXPECT_FLOAT_EQ(r.yMax(), 1820);
    EXPECT_FLOAT_EQ(r.width, 1080);
    // A screen without size cannot be divided by; the anchors then fill the whole parent.
    const RectAnchors none = AnchorsForArea(RectF{0, 0, 10, 10}, {0, 0});
    EXPECT_EQ(ComputeRect(kParent, none), kParent);
}

}  // namespace
}  // namespace Engine
