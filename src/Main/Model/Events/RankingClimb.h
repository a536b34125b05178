#pragma once
// What the ranking shows of the player's move since it was last built: the player's rank and
// row, and the rows the player overtook, which the player's row climbs past as it opens. The
// rank gift a rank earns when the competition is claimed.
#include <string>
#include <vector>

#include "Shared/Model/Events/RankedEventGroupScore.h"

namespace Tavorin::Tessaro::Main::Model::Events {

struct RankingClimb {
    int rank = 0;          // the player's rank; 0 when the player has no row
    int playerIndex = -1;  // the player's row in the list; -1 when none
    std::vector<int> passedIndices;  // the rows overtaken, in list order

    // `previousRank` 0 or less: the player is taken to have stood last. Only rows after the
    // player's that stood between the new and the old rank count as passed, and only when the
    // player moved up.
    static RankingClimb Of(const std::vector<Shared::Model::Events::RankedEventGroupScore>& rows,
                           const std::string& playerUserId, int previousRank);

    // The index of the rank gift: 1, 2 and 3 for the podium, 4 for ranks 4 to 10, else 0.
    static int GiftIndexForRank(int rank);
};

}  // namespace Tavorin::Tessaro::Main::Model::Events
