// Easings end where they should and have their shape; keyframe curves pass their keys.
#include <gtest/gtest.h>

#include <algorithm>

#include "Engine/Tweens/AnimationCurve.h"
#include "Engine/Tweens/Easing.h"

namespace Engine {
namespace {

// Checks the easing functions and keyframe curves as plain functions of progress, without any
// object or clock. Each row of the table gives an easing's value halfway and whether it passes 1
// on the way; one test takes every row through the rules common to all easings. The remaining
// tests cover the overshoot parameter and the curves, which hold their end values outside their
// keys.
struct EaseCase {
    Ease ease;
    float atHalf;       // the value at t = 0.5
    bool overshoots;    // rises above 1 somewhere in (0, 1)
};

// googletest finds this through the namespace of its argument, so it must stay in the same
// namespace as `EaseCase`.
void PrintTo(const EaseCase& c, std::ostream* out) { *out << EaseName(c.ease); }

class EasingTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EasingTest, startsAtZeroEndsExactlyAtOneAndHasItsShape) {
    const auto& c = GetParam();
    EXPECT_FLOAT_EQ(Evaluate(c.ease, 0), 0);
    // Compared exactly, without tolerance, because a tween that ends at 0.9999 would leave its
    // object beside its target.
    EXPECT_EQ(Evaluate(c.ease, 1), 1.0f);
    EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.atHalf, 1e-4);
    // Start at the far ends, so the first sample replaces them where it should.
    float highest = 0, lowest = 1;
    for (int i = 1; i < 100; ++i) {
        const float v = Evaluate(c.ease, i / 100.0f);
        highest = std::max(highest, v);
        lowest = std::min(lowest, v);
    }
    // Compares both ways: an easing that should overshoot must do so, and any other must stay at
    // or below 1.
    EXPECT_EQ(highest > 1.0f, c.overshoots);
    // The small margin is for rounding near the start.
    EXPECT_GE(lowest, -1e-6f) << "no easing dips below its start";
    EXPECT_EQ(Evaluate(c.ease, 1.5f), 1.0f) << "progress past the end is clamped";
}

// The halves follow from the formulas: 0.5 squared is 0.25 for InQuad, and OutQuad mirrors it to
// 0.75. The bounces mirror each other as well, 0.234375 and 0.765625 adding up to 1.
INSTANTIATE_TEST_SUITE_P(
    All, EasingTest,
    ::testing::Values(EaseCase{Ease::Linear, 0.5f, false}, EaseCase{Ease::InQuad, 0.25f, false},
                      EaseCase{Ease::OutQuad, 0.75f, false}, EaseCase{Ease::InOutQuad, 0.5f, false},
                      EaseCase{Ease::InCubic, 0.125f, false}, EaseCase{Ease::OutCubic, 0.875f, false},
                      EaseCase{Ease::InOutCubic, 0.5f, false}, EaseCase{Ease::InSine, 0.29289f, false},
                      EaseCase{Ease::OutSine, 0.70711f, false}, EaseCase{Ease::InOutSine, 0.5f, false},
                      EaseCase{Ease::OutBack, 1.0876975f, true}, EaseCase{Ease::InBounce, 0.234375f, false},
                      EaseCase{Ease::OutBounce, 0.765625f, false}, EaseCase{Ease::InOutBounce, 0.5f, false},
                      EaseCase{Ease::Spring, 0.97098f, true}),
    [](const auto& info) { return std::string(EaseName(info.param.ease)); });

TEST(EasingShapeTest, outBackOvershootGrowsWithItsParameter) {
    auto peak = [](float s) {
        float best = 0;
        // 999 samples between the ends find the top closely enough for the tolerances below.
        for (int i = 1; i < 1000; ++i) best = std::max(best, Evaluate(Ease::OutBack, i / 1000.0f, s));
        return best;
    };
    EXPECT_NEAR(peak(DefaultOvershoot), 1.1f, 0.005f);
    EXPECT_GT(peak(3), peak(DefaultOvershoot));
    // Without overshoot the curve climbs steadily, so its highest sample is the last one, just
    // under 1.
    EXPECT_NEAR(peak(0), 1.0f, 1e-3) << "no overshoot turns it into a cubic out";
}

TEST(AnimationCurveTest, passesThroughItsKeysAndHoldsTheEndsOutside) {
    const auto curve = AnimationCurve::Smooth({{0, 0}, {0.5f, 1}, {1, 0.2f}});
    EXPECT_FLOAT_EQ(curve.Evaluate(0), 0);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 1);
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 0.2f);
    EXPECT_FLOAT_EQ(curve.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(curve.Evaluate(2), 0.2f);
    // Only the range is checked between two keys, so the exact form of the smoothing stays free.
    EXPECT_LT(curve.Evaluate(0.25f), 1);
    EXPECT_GT(curve.Evaluate(0.25f), 0);
}

TEST(AnimationCurveTest, linearCurveInterpolatesStraight) {
    // The keys are given in the wrong order on purpose: the curve has to sort them by time. A
    // quarter of the way from 0 to 10 is then 2.5.
    const auto curve = AnimationCurve::Linear({{1, 10}, {0, 0}});
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 2.5f);
    EXPECT_FLOAT_EQ(curve.Duration(), 1);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0) << "an empty curve is flat zero";
}

}  // namespace
}  // namespace Engine
