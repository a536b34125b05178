#pragma once
// What the map shows on its entry after a won level whose orbs were submitted: the orb button
// counts the orbs up, then the ranking opens when the player has no group yet, or when the
// player's rank in the group is now better than the rank the ranking last showed.
#include <string>

#include "Engine/Routines/Routine.h"

namespace Tavorin::Tessaro::Main::View {

class OrbEventAddAnimation {
public:
    static constexpr const char* RANKING_POPUP = "HighscorePopupView";

    // Every control of the map is blocked while it runs and comes back on every way out.
    static Engine::Routine PlayCo(int collectedOrbs, std::string orbEventMemberGroupId);

    // Whether the ranking opens: always without a group; with one, only for a known rank
    // better than `previousRank` (0: none known yet).
    static bool RankingShouldOpen(bool hasGroup, int previousRank, int rank);
};

}  // namespace Tavorin::Tessaro::Main::View
