#pragma once
// A player who plays a moves level carelessly, once, to see how it can be lost: from
// FIRST_LEVEL, on the first attempt of each moves map level until a careless game has ended
// in the no-more-pairs offer (or out of moves), the player takes any free pair but the ones
// that give moves (a move add-on, a changer showing a plus) and the boosters, which wait for
// last, and takes a changer showing a minus as soon as it is free. Such play strands tiles
// under each other that no reshuffle can free. The offer is declined through its close
// button (see PopupChoice) and the next attempt plays as usual.
#include <set>
#include <string>
#include <vector>

namespace Tavorin::Tessaro::Game::Model::Levels {
class Level;
}
namespace Tavorin::Tessaro::Game::Model::Tiles {
class Tile;
}

namespace Tavorin::Tessaro::Tools::Playthrough {

class CarelessMoves {
public:
    static constexpr int FIRST_LEVEL = 41;
    static constexpr const char* NO_MORE_PAIRS_POPUP = "NoMoreSolvableTilesPopup";
    static constexpr const char* OUT_OF_MOVES_POPUP = "OutOfMovesPopup";

    // Whether the player plays this attempt carelessly (`met`: the popups met so far).
    static bool PlaysCarelessly(const Game::Model::Levels::Level& level, int attempt, const std::set<std::string>& met);
    // The careless player's next taps: two for a pair, one for a tile that solves alone, none
    // when nothing on the board can be taken.
    static std::vector<const Game::Model::Tiles::Tile*> NextTaps(const Game::Model::Levels::Level& level);
};

}  // namespace Tavorin::Tessaro::Tools::Playthrough
