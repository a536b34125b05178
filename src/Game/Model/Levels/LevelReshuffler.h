#pragma once
// Deals a stuck board again. The remaining pair tiles swap places at random and the level's
// dealer re-deals their icons, several times, until the board offers enough solvable tiles.
// Tiles whose place matters (multi, ice and moves-changer tiles, tiles under most add-ons)
// stay put and only exchange icons; viral spawn and booster tiles are left alone.
//
// When no try reaches the target, the best try made is kept (one with a solvable pair if
// any try had one), not simply the last.
#include <vector>

namespace Tavorin::Tessaro::Game::Model::Tiles {
class Tile;
}

namespace Tavorin::Tessaro::Game::Model::Levels {

class Level;

class LevelReshuffler {
public:
    // How one try left the board.
    struct TryOutcome {
        bool hasSolvablePair = false;
        int uninitialized = 0;  // tiles the re-deal left over
        int solvableCount = 0;
        // Ordering of tries: a solvable pair first, then fewer tiles left over, then more
        // solvable tiles.
        bool BetterThan(const TryOutcome& other) const;
    };
    struct Result {
        int tries = 0;                    // tries allowed for this board
        std::vector<TryOutcome> outcomes;  // one per try made
        int keptTry = 0;                  // index into outcomes of the try the board shows now
    };

    explicit LevelReshuffler(Level& level) : level_(level) {}

    Result Reshuffle();

    // Tries for a board of this many remaining tiles: fewer tiles, more tries.
    static int TriesFor(int remainingTilesCount);

private:
    // What one try left on the board, enough to put it back.
    struct BoardState {
        struct Placement {
            Tiles::Tile* tile;
            int layer;
            int x;
            int y;
            int iconNumber;
            int partnerId;
        };
        std::vector<Tiles::Tile*> allTiles;
        std::vector<Placement> placements;
        TryOutcome outcome;
        int tryIndex = 0;
    };

    static bool IsTileToReshuffle(const Tiles::Tile& tile);
    static bool IsPersistentIconTile(const Tiles::Tile& tile);
    void ShuffleOnce();
    BoardState Capture(int uninitialized, int tryIndex) const;
    bool Restore(const BoardState& state);

    Level& level_;
};

}  // namespace Tavorin::Tessaro::Game::Model::Levels
