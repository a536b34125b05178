#pragma once
// An independent check of a deal: a depth-first search for an order that clears the board.
//
// It works on a board of its own (plain tiles with a layer, a place and a pair key) and
// implements the free-tile rule itself, so a fault in the dealer or in the game's tile sets
// cannot hide behind the same code. Board states already found to be dead ends are
// remembered by a 64-bit hash, and each search has a time cap: a deal whose search runs
// out of time is reported as undecided, never as solvable.
#include <chrono>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Tavorin::Tessaro::Tools::Levels {

enum class SolverKind {
    Pair,           // matched by the player with a free tile of the same pair key
    Single,         // clears itself as soon as it is free
    Lock,           // hit once by every key that reaches it while it would be free
    MultiBlocking,  // hit by single-tile removals and by pairs of icon 6 or lower while it would be free
};

struct SolverTile {
    std::string name;
    int layer = 1;
    int x = 0;
    int y = 0;
    SolverKind kind = SolverKind::Pair;
    std::string pairKey;  // tiles with equal keys pair; icon tiles use their icon
    int iconNumber = -1;  // -1 for tiles without an icon
    int solves = 1;       // solves still needed
    bool isKey = false;
    bool needsBothSidesOpen = false;  // ice
    bool opaque = true;
};

enum class SolverOutcome { Solvable, Unsolvable, Undecided };
const char* SolverOutcomeName(SolverOutcome outcome);

struct SolverResult {
    SolverOutcome outcome = SolverOutcome::Undecided;
    // The pairs of a clearing order (indices into the solver's tiles), when solvable.
    std::vector<std::pair<int, int>> order;
    long long nodes = 0;
};

class Solver {
public:
    explicit Solver(std::vector<SolverTile> tiles);

    SolverResult Solve(std::chrono::milliseconds timeCap);

    const std::vector<SolverTile>& tiles() const { return tiles_; }
    // Free by the rule on the board as given (for cross-checks against the game).
    bool IsFreeAtStart(int index) const;
    // The tiles that stay on the board even when every tile is taken away as soon as it is
    // free, whatever its icon: they can never become free. Locks count as opened when keys
    // exist, multi-blocking tiles as worn down when anything can hit them.
    std::vector<int> TilesThatNeverClear(bool locksCanOpen, bool multiBlockingCanBeHit);

private:
    struct Change {
        int tile;
        int oldCount;
    };

    void BuildNeighbours();
    bool IsFree(int index) const;
    bool WouldBeFree(int index) const;  // the rule alone, for blocking tiles
    void Hit(int index);
    void ApplyPair(int a, int b);
    void RunAutomaticClears();
    void HitMultiBlockingTiles();
    void SendKey(int keyTile);
    void Undo(std::size_t trailMark);
    bool Cleared() const { return remainingSolves_ == 0; }
    bool Search();
    bool TakeSafeGroups(std::vector<std::pair<int, int>>& taken);
    bool IsDeadEnd() const;
    bool PairGroupsWaitInACircle() const;
    bool MustGoBefore(int first, int second) const;
    std::vector<std::pair<int, int>> CandidatePairs();
    int FreedBy(int a, int b);
    bool TimeUp();

    std::vector<SolverTile> tiles_;
    std::vector<int> groupOf_;  // pair group per tile; -1 for non-pair kinds
    int groupCount_ = 0;
    std::vector<std::vector<int>> above_, left_, right_;
    std::vector<std::vector<int>> dependents_;  // tiles whose freedom this tile's removal may change
    std::vector<int> weight_;  // how many tiles wait on this one: a search-order hint
    // Per tile, the tiles that must be gone before it can be free (everything stacked on
    // it, directly or not), as a bit set.
    std::vector<std::vector<std::uint64_t>> mustGoFirst_;
    std::vector<int> counts_;
    std::vector<std::uint64_t> zobrist_;  // per tile and count
    std::uint64_t hash_ = 0;
    int remainingSolves_ = 0;
    bool hasMultiBlocking_ = false;
    bool hasLocks_ = false;

    // Lists the circle check reuses from node to node.
    struct CircleScratch {
        std::vector<int> pairIndex, left, seen, climb;
        std::vector<std::pair<int, int>> pairs, walk;
        std::vector<std::vector<int>> waitsFor;
        std::vector<char> state;
    };
    mutable CircleScratch circleScratch_;

    std::vector<Change> trail_;
    std::vector<std::pair<int, int>> path_;
    std::unordered_set<std::uint64_t> deadEnds_;
    std::chrono::steady_clock::time_point deadline_;
    long long nodes_ = 0;
    bool timedOut_ = false;
    // Restarts: each run of the search has a node budget that doubles from run to run and
    // breaks ties between equally good moves differently; dead ends carry over.
    long long runNodeLimit_ = 0;
    bool runOver_ = false;
    std::uint64_t tieBreakSeed_ = 0;

    static constexpr int MAX_COUNT = 16;
    // The random points a restart adds to a move's score. A freed tile is worth 1000, so a
    // restart may also try first a move that frees one tile less: ties alone would leave
    // every run with the same first moves, and a wrong one early dooms them all.
    static constexpr std::uint64_t TIE_BREAK_SPREAD = 1500;
};

}  // namespace Tavorin::Tessaro::Tools::Levels
