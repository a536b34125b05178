/*
 * Checks how ListUtil removes random items, shuffles and prints lists. Shuffle draws from the
 * generator that Engine::Services shares, so one test seeds it and compares with a replay on a
 * generator of its own, and another judges the results by frequency. RemoveRandomItem shortens the
 * list passed in, which is what ends the loop in the first test.
 */
#include "Shared/Model/ListUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace Tavorin::Tessaro::Shared::Model {
namespace {

TEST(ListUtilTest, removeRandomItemTakesEachElementOnce) {
    std::vector<int> list = {1, 2, 3, 4, 5};
    std::vector<int> taken;
    while (!list.empty()) taken.push_back(ListUtil::RemoveRandomItem(list));
    std::sort(taken.begin(), taken.end());
    EXPECT_EQ(taken, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(ListUtilTest, removeRandomItemFromAnEmptyListIsAClearError) {
    std::vector<std::string> empty;
    EXPECT_THROW(ListUtil::RemoveRandomItem(empty), std::out_of_range);
}

TEST(ListUtilTest, shuffleFollowsTheSharedGeneratorFromTheEnd) {
    // Replays the same draws by hand: for i = n .. 2 swap i-1 with Range(0, i).
    std::vector<int> list = {0, 1, 2, 3, 4, 5, 6, 7};
    std::vector<int> expected = list;
    Engine::Random replay(42);
    for (int i = 8; i > 1; --i) std::swap(expected[replay.Range(0, i)], expected[i - 1]);
    // Seed directly before Shuffle: a draw in between would shift the sequence away from the
    // replay.
    Engine::Services::SharedRandom().Seed(42);
    ListUtil::Shuffle(list);
    EXPECT_EQ(list, expected);
}

TEST(ListUtilTest, shuffleIsUniformOverSmallPermutations) {
    std::map<std::vector<int>, int> seen;
    for (int round = 0; round < 6000; ++round) {
        std::vector<int> list = {1, 2, 3};
        ListUtil::Shuffle(list);
        ++seen[list];
    }
    ASSERT_EQ(seen.size(), 6u);
    // 6000 rounds over 3! = 6 orders make 1000 each. One standard deviation is about 29, so 150
    // leaves a fair shuffle roughly five of them.
    for (const auto& [order, count] : seen) EXPECT_NEAR(count, 1000, 150);

    std::vector<int> one = {9};
    ListUtil::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{9});
    std::vector<int> none;
    ListUtil::Shuffle(none);
    EXPECT_TRUE(none.empty());
}

TEST(ListUtilTest, toStringSeparatesWithBlanks) {
    EXPECT_EQ(ListUtil::ToString(std::vector<std::string>{"a", "b", "c"}), "[ a b c ]");
    EXPECT_EQ(ListUtil::ToString(std::vector<int>{}), "[ ]");
}

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::Model
