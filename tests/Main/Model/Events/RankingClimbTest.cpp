// The ranking's climb from the group's ranked scores: the player's rank and row, and which rows
// the player overtook since the rank the ranking last showed; and the rank gifts.
#include "Main/Model/Events/RankingClimb.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestSupport/CaseNames.h"

namespace Tavorin::Tessaro::Main::Model::Events {
namespace {

using Shared::Model::Events::EventGroupScore;
using Shared::Model::Events::RankedEventGroupScore;

constexpr const char* ME = "me";

struct Row {
    const char* userId;
    int rank;
};

struct ClimbCase {
    const char* name;
    std::vector<Row> rows;  // in list order
    int previousRank;
    int rank;
    int playerIndex;
    std::vector<int> passed;
};
void PrintTo(const ClimbCase& c, std::ostream* os) { *os << c.name; }

class RankingClimbTest : public ::testing::TestWithParam<ClimbCase> {};

TEST_P(RankingClimbTest, findsThePlayerAndTheRowsOvertaken) {
    const ClimbCase& c = GetParam();
    std::vector<std::unique_ptr<EventGroupScore>> scores;
    std::vector<RankedEventGroupScore> ranked;
    for (const Row& row : c.rows) {
        scores.push_back(std::make_unique<EventGroupScore>("g", row.userId));
        ranked.push_back({row.rank, scores.back().get()});
    }
    const RankingClimb climb = RankingClimb::Of(ranked, ME, c.previousRank);
    EXPECT_EQ(climb.rank, c.rank);
    EXPECT_EQ(climb.playerIndex, c.playerIndex);
    EXPECT_EQ(climb.passedIndices, c.passed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RankingClimbTest,
    ::testing::Values(
        // The map's button clears the last rank: the player stood last and passed every row below.
        ClimbCase{"fromTheMapButton", {{"a", 1}, {ME, 2}, {"b", 3}, {"c", 4}}, 0, 2, 1, {2, 3}},
        ClimbCase{"noMove", {{"a", 1}, {ME, 2}, {"b", 3}, {"c", 4}}, 2, 2, 1, {}},
        ClimbCase{"worseRank", {{"a", 1}, {ME, 2}, {"b", 3}}, 1, 2, 1, {}},
        // Equal scores share a rank and the player stands first among them.
        ClimbCase{"equalScoreBelow", {{"a", 1}, {ME, 2}, {"x", 2}, {"b", 4}}, 3, 2, 1, {2}},
        ClimbCase{"onlyTheRowsBetween", {{"a", 1}, {ME, 2}, {"b", 3}, {"c", 4}}, 3, 2, 1, {2}},
        ClimbCase{"noRowForThePlayer", {{"a", 1}, {"b", 2}}, 0, 0, -1, {}},
        ClimbCase{"emptyGroup", {}, 0, 0, -1, {}}),
    TestSupport::NameFrom<&ClimbCase::name>{});

TEST(RankingGiftTest, podiumRanksHaveTheirOwnGiftRanksToTenShareOneAndTheRestNone) {
    const std::vector<std::pair<int, int>> giftByRank = {{-1, 0}, {0, 0}, {1, 1}, {2, 2}, {3, 3},
                                                         {4, 4},  {7, 4}, {10, 4}, {11, 0}};
    for (const auto& [rank, gift] : giftByRank) EXPECT_EQ(RankingClimb::GiftIndexForRank(rank), gift) << rank;
}

}  // namespace
}  // namespace Tavorin::Tessaro::Main::Model::Events
