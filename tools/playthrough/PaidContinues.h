#pragma once
// A player who keeps a timed level going with diamonds until they run out: on the first timed
// map level from FIRST_LEVEL (the events' course is over by then, so their refills are paid
// already) the player takes a pair, which pays the level's energy, puts the phone down until the
// time is over, and buys the time-over offer's extra seconds, again and again, while the phone
// stays down. Once the offer's price is more than the diamonds left, its pay button opens the
// offer to buy the missing diamonds, which the player closes; then the time-over offer is
// declined and the level is lost, and the next attempt plays as usual.
#include <set>
#include <string>

namespace Tavorin::Tessaro::Game::Model::Levels {
class Level;
}

namespace Tavorin::Tessaro::Tools::Playthrough {

class PaidContinues {
public:
    static constexpr int FIRST_LEVEL = 41;
    static constexpr const char* MISSING_DIAMONDS_POPUP = "BuyMissingDiamondsPopup";

    // Whether the player leaves the board of this attempt alone now (`met`: the popups met so far).
    static bool PutsThePhoneDown(const Game::Model::Levels::Level& level, int attempt, const std::set<std::string>& met);
    // Whether the player presses the pay button of the time-over offer over this attempt.
    static bool PaysForTime(const Game::Model::Levels::Level& level, int attempt, const std::set<std::string>& met);
};

}  // namespace Tavorin::Tessaro::Tools::Playthrough
