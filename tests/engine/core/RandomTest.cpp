/*
 * Checks that Random repeats its sequence for a seed, that its first draws stay at pinned values,
 * and how the integer and float forms of Range treat their bounds. Seeds are fixed, so the
 * statistical checks give the same result on each run.
 */
#include "Engine/Services/Random.h"

#include <gtest/gtest.h>

#include <vector>

namespace Engine {
namespace {

TEST(RandomTest, sameSeedGivesSameSequence) {
    Random a(1234), b(1234), c(1235);
    std::vector<int> fromA, fromB, fromC;
    for (int i = 0; i < 50; ++i) {
        fromA.push_back(a.Range(0, 1000));
        fromB.push_back(b.Range(0, 1000));
        fromC.push_back(c.Range(0, 1000));
    }
    EXPECT_EQ(fromA, fromB);
    EXPECT_NE(fromA, fromC);
}

// The first draws of a fixed seed are pinned, so the generator cannot change under saved
// deals and tests without anyone noticing.
TEST(RandomTest, firstDrawsOfFixedSeedsArePinned) {
    Random raw(0);
    EXPECT_EQ(raw.NextUInt32(), 174444157u);
    EXPECT_EQ(raw.NextUInt32(), 2543941438u);
    EXPECT_EQ(raw.NextUInt32(), 3225358906u);
    // Pins the step from raw bits to a bounded number too, which the raw draws above would not
    // notice changing.
    Random bounded(42);
    const std::vector<int> expected = {82, 66, 54, 81, 34};
    std::vector<int> drawn;
    for (int i = 0; i < 5; ++i) drawn.push_back(bounded.Range(0, 100));
    EXPECT_EQ(drawn, expected);
}

TEST(RandomTest, integerRangeExcludesUpperBoundAndCoversAllValues) {
    Random r(7);
    std::vector<int> seen(5, 0);
    for (int i = 0; i < 5000; ++i) {
        const int v = r.Range(-2, 3);
        // Checked before the index below, so v + 2 stays within 0 to 4.
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        ++seen[v + 2];
    }
    // 5000 draws over 5 values give about 1000 each; 800 leaves room for chance.
    for (int count : seen) EXPECT_GT(count, 800);
}

TEST(RandomTest, emptyOrReversedIntegerRangeGivesMinimum) {
    Random r(7);
    EXPECT_EQ(r.Range(4, 4), 4);
    EXPECT_EQ(r.Range(9, 2), 9);
}

TEST(RandomTest, floatRangeStaysWithinInclusiveBounds) {
    Random r(99);
    float low = 10, high = -10;
    for (int i = 0; i < 20000; ++i) {
        const float v = r.Range(-1.0f, 1.0f);
        ASSERT_GE(v, -1.0f);
        ASSERT_LE(v, 1.0f);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    // About 100 of 20000 even draws fall below -0.99, which is 0.5 percent of the range.
    EXPECT_LT(low, -0.99f);
    EXPECT_GT(high, 0.99f);
}

}  // namespace
}  // namespace Engine
