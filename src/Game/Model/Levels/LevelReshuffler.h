#pragma once
// Deals a stuck board again. The remaining pair tiles swap places at random and the level's
// dealer re-deals their icons, several times, until the board offers enough solvable tiles.
// Tiles whose place matters (multi, ice and moves-changer tiles, tiles under most add-ons)
// stay put and only exchange icons; viral spawn and booster tiles are left alone.
//
// When no try reaches the target, the best try made is kept (one with a solvable pair if
// any try had one), not simply the last.
//
// The tries can also be made a step at a time (Start, Step, Finish), in frames of their own:
// the board then ends the same only if no one draws from the shared random numbers between
// two steps.
#include <chrono>
#include <cstddef>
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

    // Every try at once: Start, Step until it says no more, Finish.
    Result Reshuffle();

    void Start();
    // The next step of the tries: a try's swaps with the first pass of its re-deal, or a
    // further pass (the re-deal deals again while a pass leaves tiles over). False when that
    // ended the last try (the board reached the target, or every try is made); once over, a
    // step does nothing.
    bool Step();
    // Puts the best try back if the last was not, and books the reshuffle.
    Result Finish();
    // The tiles a step deals: the board's remaining tiles.
    std::size_t tilesPerStep() const;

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
    Result result_;
    double target_ = 0;
    int uninitialized_ = -1;
    BoardState best_;
    bool haveBest_ = false;
    bool lastIsBest_ = true;
    bool over_ = false;
    bool redealing_ = false;  // a try's re-deal needs a further pass
    // The time spent in the reshuffle's own calls, for the log.
    std::chrono::steady_clock::duration spent_{};
};

}  // namespace Tavorin::Tessaro::Game::Model::Levels
