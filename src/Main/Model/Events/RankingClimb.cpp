/*
 * Walks the ranking once to find the player's row and gather the overtaken rows below it, and maps
 * a rank to its gift index.
 */
#include "Main/Model/Events/RankingClimb.h"

namespace Tavorin::Tessaro::Main::Model::Events {

RankingClimb RankingClimb::Of(const std::vector<Shared::Model::Events::RankedEventGroupScore>& rows,
                              const std::string& playerUserId, int previousRank) {
    RankingClimb climb;
    // Without a previous rank, the row count stands in for last place.
    const int previous = previousRank > 0 ? previousRank : static_cast<int>(rows.size());
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const auto& row = rows[static_cast<std::size_t>(i)];
        if (!row.eventGroupScore) continue;
        if (row.eventGroupScore->userId == playerUserId) {
            climb.playerIndex = i;
            climb.rank = row.rank;
            continue;
        }
        const bool movedUp = climb.playerIndex >= 0 && climb.rank >= 1 && climb.rank < previous;
        // Both ends are inclusive: after a climb from 5 to 2, later rows ranked 2 to 5 are passed,
        // and one ranked 6 is not.
        if (movedUp && climb.rank <= row.rank && row.rank <= previous) climb.passedIndices.push_back(i);
    }
    return climb;
}

int RankingClimb::GiftIndexForRank(int rank) {
    if (rank < 1 || rank > 10) return 0;
    return rank >= 4 ? 4 : rank;
}

}  // namespace Tavorin::Tessaro::Main::Model::Events
