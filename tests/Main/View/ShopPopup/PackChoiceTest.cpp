// Which two packs of a kind the shop shows first, around the largest pack ever bought.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "Main/View/ShopPopup/PackChoice.h"
#include "TestSupport/CaseNames.h"

namespace Tavorin::Tessaro::Main::View::ShopPopup {
namespace {

// The amounts shown for packs given in this (scene) order.
std::vector<int> ShownAmounts(const std::vector<int>& amounts, int maxPurchased) {
    // The order holds indexes into amounts, not amounts: {1500, 100, 600, 250} gives {1, 3, 2, 0}.
    const auto order = PackChoice::OrderByAmount(amounts);
    std::vector<int> ordered;
    for (const auto index : order) ordered.push_back(amounts[index]);
    // A position in the sorted list, not in the scene order.
    const int best = PackChoice::BestPosition(ordered, maxPurchased);
    std::vector<int> shown;
    // Shown accepts best and the position after it. With a single pack best is -1, so position 0
    // is the one after it and that pack still shows.
    for (std::size_t i = 0; i < ordered.size(); ++i)
        if (PackChoice::Shown(static_cast<int>(i), best)) shown.push_back(ordered[i]);
    return shown;
}

// The amounts are in scene order, while best is a position after sorting.
struct ChoiceCase {
    const char* name;
    std::vector<int> amounts;
    int maxPurchased;
    int best;
    std::vector<int> shown;
};

void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.name; }

class PackChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(PackChoiceTest, showsThePackNearestTheLargestPurchaseAndTheNextBiggerOne) {
    const auto& c = GetParam();
    // Sorted here too, because BestPosition expects ascending amounts; checking best by itself
    // tells a wrong choice from a wrong display.
    const auto order = PackChoice::OrderByAmount(c.amounts);
    std::vector<int> ordered;
    for (const auto index : order) ordered.push_back(c.amounts[index]);
    EXPECT_EQ(PackChoice::BestPosition(ordered, c.maxPurchased), c.best);
    EXPECT_EQ(ShownAmounts(c.amounts, c.maxPurchased), c.shown);
}

const std::vector<int> FOUR{100, 250, 600, 1500};

// For 400 the distances to 250 and 600 are 150 and 200, so 250 leads from position 1. Best stops
// at the last position but one, to leave a bigger pack beside it: 1500 is nearest to position 3
// but gives 2. Of two equal amounts the first leads.
INSTANTIATE_TEST_SUITE_P(
    Packs, PackChoiceTest,
    ::testing::Values(ChoiceCase{"never bought", FOUR, 0, 0, {100, 250}},
                      ChoiceCase{"largest purchase 400", FOUR, 400, 1, {250, 600}},
                      ChoiceCase{"largest purchase 600", FOUR, 600, 2, {600, 1500}},
                      ChoiceCase{"largest purchase the biggest pack", FOUR, 1500, 2, {600, 1500}},
                      ChoiceCase{"largest purchase past every pack", FOUR, 1'000'000, 2, {600, 1500}},
                      // Equally near two packs: the smaller one leads.
                      ChoiceCase{"tie between 100 and 250", FOUR, 175, 0, {100, 250}},
                      ChoiceCase{"tie between 250 and 600", FOUR, 425, 1, {250, 600}},
                      ChoiceCase{"scene order unsorted", {1500, 100, 600, 250}, 400, 1, {250, 600}},
                      ChoiceCase{"two packs of one amount", {250, 100, 250}, 250, 1, {250, 250}},
                      ChoiceCase{"two packs", {250, 100}, 900, 0, {100, 250}},
                      ChoiceCase{"one pack", {600}, 0, -1, {600}},
                      ChoiceCase{"no pack", {}, 600, -1, {}}),
    TestSupport::NameFrom<&ChoiceCase::name>{});

TEST(PackChoiceOrderTest, equalAmountsKeepTheSceneOrder) {
    // The result is indexes: both 100s (1, 3) come before both 600s (0, 2), each pair in its
    // original order.
    EXPECT_EQ(PackChoice::OrderByAmount({600, 100, 600, 100}), (std::vector<std::size_t>{1, 3, 0, 2}));
}

}  // namespace
}  // namespace Tavorin::Tessaro::Main::View::ShopPopup
