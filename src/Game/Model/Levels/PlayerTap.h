#pragma once
// A player's tap on a tile: the one door through which both the level screen and headless
// play reach the board. Only a free tile that is neither removed nor solved reacts, and
// nothing reacts once the level has finished; what the screen shows follows the answer.
namespace Tavorin::Tessaro::Game::Model::Tiles {
class Tile;
}

namespace Tavorin::Tessaro::Game::Model::Levels {

class Level;

enum class TapAnswer {
    LevelFinished,  // the level is over: no tile reacts
    TileGone,       // removed or solved already
    TileBlocked,    // on the board but not free: the tile only wobbles
    Flipped,        // selected, unselected, or solved with the selected partner
};

class PlayerTap {
public:
    // What a tap on the tile would do now, without doing it.
    static TapAnswer Judge(const Level& level, const Tiles::Tile& tile);
    // The tap itself: flips the tile when it is free; the answer in every case.
    static TapAnswer Apply(Level& level, Tiles::Tile& tile);
};

}  // namespace Tavorin::Tessaro::Game::Model::Levels
