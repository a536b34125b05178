/*
 * Fills event groups with scores and checks ranks, lookups and deletion. Records are reached
 * through static methods by group id and user id, so the tests change a score through the returned
 * reference and read it back with a second lookup. Several tests reuse the group "g1" and rely on
 * who is in it, which needs an empty store at the start of each.
 */
#include "Shared/Model/Events/EventGroupScore.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "Shared/Model/Events/RankedEventGroupScore.h"

namespace Tavorin::Tessaro::Shared::Model::Events {
namespace {

using Ranking = std::vector<std::pair<std::string, int>>;  // user id, rank

struct RankingCase {
    const char* name;
    std::vector<std::pair<std::string, int>> scores;  // user id, score
    Ranking expected;
};

class EventGroupRankingTest : public ::testing::TestWithParam<RankingCase> {};

TEST_P(EventGroupRankingTest, ranksBestFirstWithSharedRanksAndThePlayerFirstAmongEquals) {
    const auto& c = GetParam();
    for (const auto& [userId, score] : c.scores) {
        EventGroupScore::FindOrInitializeByGroupIdAndUserId("g1", userId).score = score;
    }
    // If the ranking ignored the group, this 1000 would take rank 1 and shift the others.
    EventGroupScore::FindOrInitializeByGroupIdAndUserId("g2", "me").score = 1000;  // another group stays apart
    Ranking ranking;
    for (const auto& entry : EventGroupScore::FindAllByGroupIdRanked("g1", "me")) {
        EXPECT_EQ(entry.eventGroupScore->groupId, "g1");
        ranking.emplace_back(entry.eventGroupScore->userId, entry.rank);
    }
    EXPECT_EQ(ranking, c.expected);
    // The single lookup takes no player id, so it must give a shared rank whichever of the equals
    // is listed first.
    for (const auto& [userId, rank] : c.expected) {
        EXPECT_EQ(EventGroupScore::FindRankByGroupIdAndUserId("g1", userId), rank) << userId;
    }
}

// In the first case three users share 30 points and rank 1, so "A" comes fourth, not second; "B"
// precedes "C" although it was added later.
INSTANTIATE_TEST_SUITE_P(
    Groups, EventGroupRankingTest,
    ::testing::Values(
        RankingCase{"tiedWithThePlayer",
                    {{"A", 10}, {"C", 30}, {"me", 30}, {"B", 30}},
                    {{"me", 1}, {"B", 1}, {"C", 1}, {"A", 4}}},
        RankingCase{"tieInTheMiddle",
                    {{"w", 50}, {"y", 40}, {"x", 40}, {"z", 30}},
                    {{"w", 1}, {"x", 2}, {"y", 2}, {"z", 4}}},
        RankingCase{"playerLastAlone", {{"me", 0}, {"a", 3}}, {{"a", 1}, {"me", 2}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EventGroupScoreTest, missingUsersAndGroupsRankAsAbsent) {
    EventGroupScore::FindOrInitializeByGroupIdAndUserId("g1", "a").score = 4;
    EXPECT_EQ(EventGroupScore::FindRankByGroupIdAndUserId("g1", "me"), -1);
    EXPECT_EQ(EventGroupScore::FindRankByGroupIdAndUserId("unknown", "a"), -1);
    EXPECT_TRUE(EventGroupScore::FindAllByGroupIdRanked("unknown", "a").empty());
    EXPECT_TRUE(EventGroupScore::FindAllByGroupId("unknown").empty());
}

TEST(EventGroupScoreTest, recordsAreFoundAgainUntilDeleted) {
    auto& first = EventGroupScore::FindOrInitializeByGroupIdAndUserId("g1", "a");
    first.score = 9;
    EXPECT_EQ(first.storageId(), "g1;a");
    // The same address shows that a second lookup makes no copy, so a score written through one
    // reference is seen by the other.
    EXPECT_EQ(&EventGroupScore::FindOrInitializeByGroupIdAndUserId("g1", "a"), &first);
    EventGroupScore::FindOrInitializeByGroupIdAndUserId("g1", "b");
    EXPECT_EQ(EventGroupScore::FindAllByGroupId("g1").size(), 2u);
    EventGroupScore::DeleteByGroupIdAndUserId("g1", "a");
    // Deleting from a group without records must pass without an error.
    EventGroupScore::DeleteByGroupIdAndUserId("nobody", "a");
    const auto remaining = EventGroupScore::FindAllByGroupId("g1");
    ASSERT_EQ(remaining.size(), 1u);
    EXPECT_EQ(remaining[0]->userId, "b");
    // The lookup makes a new record here, so the earlier 9 must not come back.
    EXPECT_EQ(EventGroupScore::FindOrInitializeByGroupIdAndUserId("g1", "a").score, 0);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::Model::Events
