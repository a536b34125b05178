#pragma once
// A player who knows the game looks once at what it shows when a level's time runs out, instead
// of only ever winning: on the first timed map level from FIRST_LEVEL it takes a pair (which pays
// the level's energy, as any first move does) and then puts the phone down until the time is
// over. The offer to continue is declined through its close button (see PopupChoice), the loss
// keeps the energy paid, and the next attempt plays as usual. From FIRST_LEVEL on, so the short
// runs of the first area stay as they are.
#include <set>
#include <string>

namespace Tavorin::Tessaro::Game::Model::Levels {
class Level;
}

namespace Tavorin::Tessaro::Tools::Playthrough {

class CuriousLoss {
public:
    static constexpr int FIRST_LEVEL = 31;
    static constexpr const char* TIME_OVER_POPUP = "TimeOverPopup";

    // Whether the player leaves the board of this attempt alone now (`met`: the popups met so far).
    static bool PutsThePhoneDown(const Game::Model::Levels::Level& level, int attempt, const std::set<std::string>& met);
};

}  // namespace Tavorin::Tessaro::Tools::Playthrough
