/*
 * Decides whether a set of tiles can be cleared by taking matching pairs, and finds an order that
 * does it. The constructor turns positions into fixed lists of which tile blocks which; after that
 * the board is just counts_, the solves each tile still needs. Hit lowers a count and Undo takes
 * changes back through trail_, and both keep hash_ and remainingSolves_ in step. Solve searches
 * depth first with growing node limits, while Search remembers hopeless boards by their hash.
 * Solve and TilesThatNeverClear undo their changes before they return, so one solver can answer
 * several questions in turn.
 */
#include "Solver.h"

#include <algorithm>
#include <map>

namespace Tavorin::Tessaro::Tools::Levels {

namespace {

std::uint64_t SplitMix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// Tiles are 2 by 2 cells, so they overlap when both offsets are below 2: (0, 0) and (1, 1) share a
// cell, (0, 0) and (2, 0) just touch.
bool Overlaps(const SolverTile& a, const SolverTile& b) { return a.x - b.x < 2 && b.x - a.x < 2 && a.y - b.y < 2 && b.y - a.y < 2; }

// Does `other` (same layer) hold one of the two cells of column `column`, rows y and y + 1?
bool HoldsSideCell(const SolverTile& other, int column, int y) {
    // For a tile at (4, 2) the left column is 3 and the rows are 2 and 3. A neighbour at (2, 3)
    // covers columns 2 and 3 and rows 3 and 4, so it holds the cell (3, 3).
    return other.x <= column && column <= other.x + 1 && other.y <= y + 1 && y <= other.y + 1;
}

// Dead ends remembered at most; beyond this the search goes on without adding more.
constexpr std::size_t MAX_DEAD_ENDS = 4'000'000;

}  // namespace

const char* SolverOutcomeName(SolverOutcome outcome) {
    switch (outcome) {
        case SolverOutcome::Solvable: return "solvable";
        case SolverOutcome::Unsolvable: return "unsolvable";
        case SolverOutcome::Undecided: return "undecided";
    }
    return "?";
}

Solver::Solver(std::vector<SolverTile> tiles) : tiles_(std::move(tiles)) {
    const int n = static_cast<int>(tiles_.size());
    std::map<std::string, int> groups;
    groupOf_.assign(n, -1);
    counts_.resize(n);
    for (int i = 0; i < n; ++i) {
        const SolverTile& tile = tiles_[i];
        // Each tile has MAX_COUNT hash values, for the counts 0 to MAX_COUNT - 1; a larger count
        // would read the values of the next tile.
        counts_[i] = std::clamp(tile.solves, 0, MAX_COUNT - 1);
        remainingSolves_ += counts_[i];
        if (tile.kind == SolverKind::Pair) {
            // groups.size() is taken before the insertion, so new pair keys are numbered 0, 1, 2
            // and so on. Tiles of other kinds keep -1 and are never offered as pairs.
            const auto [it, added] = groups.try_emplace(tile.pairKey, static_cast<int>(groups.size()));
            groupOf_[i] = it->second;
        }
        hasMultiBlocking_ = hasMultiBlocking_ || tile.kind == SolverKind::MultiBlocking;
        hasLocks_ = hasLocks_ || tile.kind == SolverKind::Lock;
    }
    groupCount_ = static_cast<int>(groups.size());

    std::uint64_t seed = 0x5eed5eed5eedULL;
    zobrist_.resize(static_cast<std::size_t>(n) * MAX_COUNT);
    for (auto& value : zobrist_) value = SplitMix64(seed);
    // hash_ is the XOR of one value per tile, picked by its count. A change of one count thus
    // needs two XORs, and the same counts give the same hash whatever order of moves led to them.
    for (int i = 0; i < n; ++i) hash_ ^= zobrist_[static_cast<std::size_t>(i) * MAX_COUNT + counts_[i]];

    BuildNeighbours();
}

// Builds what depends on positions alone, so it runs once. Tiles that are not opaque block nothing
// and enter no list. weight_ grows by 1 for each tile whose side a tile blocks and by 2 for each
// tile stacked under it.
void Solver::BuildNeighbours() {
    const int n = static_cast<int>(tiles_.size());
    above_.assign(n, {});
    left_.assign(n, {});
    right_.assign(n, {});
    weight_.assign(n, 0);
    for (int i = 0; i < n; ++i) {
        const SolverTile& tile = tiles_[i];
        for (int j = 0; j < n; ++j) {
            if (i == j || !tiles_[j].opaque) continue;
            const SolverTile& other = tiles_[j];
            if (other.layer == tile.layer + 1 && Overlaps(tile, other)) {
                above_[i].push_back(j);
            } else if (other.layer == tile.layer) {
                if (HoldsSideCell(other, tile.x - 1, tile.y)) {
                    left_[i].push_back(j);
                    ++weight_[j];
                } else if (HoldsSideCell(other, tile.x + 2, tile.y)) {
                    right_[i].push_back(j);
                    ++weight_[j];
                }
            }
        }
    }

    // Stacks: a tile must wait for everything above it, and for what lies above those.
    const std::size_t words = (static_cast<std::size_t>(n) + 63) / 64;
    mustGoFirst_.assign(n, std::vector<std::uint64_t>(words, 0));
    std::vector<int> order(n);
    for (int i = 0; i < n; ++i) order[i] = i;
    // Higher layers go first, so that the masks of the tiles above are complete when a lower tile
    // takes them over. With C on B on A, B already holds C when A copies from B.
    std::sort(order.begin(), order.end(), [this](int a, int b) { return tiles_[a].layer > tiles_[b].layer; });
    for (int i : order) {
        for (int a : above_[i]) {
            mustGoFirst_[i][static_cast<std::size_t>(a) / 64] |= 1ULL << (a % 64);
            for (std::size_t w = 0; w < words; ++w) mustGoFirst_[i][w] |= mustGoFirst_[a][w];
        }
    }
    dependents_.assign(n, {});
    for (int i = 0; i < n; ++i) {
        // The reverse of the three lists, from a blocker to the tiles it blocks, lets FreedBy look
        // at a few tiles instead of the whole board.
        for (const auto* list : {&above_[i], &left_[i], &right_[i]})
            for (int j : *list) dependents_[j].push_back(i);
    }
    // The search takes first what holds up most of the board.
    for (int i = 0; i < n; ++i)
        for (int a = 0; a < n; ++a)
            if (MustGoBefore(a, i)) weight_[a] += 2;
}

bool Solver::MustGoBefore(int first, int second) const {
    return (mustGoFirst_[second][static_cast<std::size_t>(first) / 64] >> (first % 64)) & 1ULL;
}

bool Solver::IsDeadEnd() const {
    // A tile whose every remaining partner lies under it can never be matched.
    std::vector<std::vector<int>> members(groupCount_);
    // Tiles already cleared are left out, so a group down to one tile has no partner and makes the
    // board a dead end, even if that tile needs 2 solves.
    for (int i = 0; i < static_cast<int>(tiles_.size()); ++i)
        if (groupOf_[i] >= 0 && counts_[i] > 0) members[groupOf_[i]].push_back(i);
    for (const auto& group : members) {
        for (int tile : group) {
            bool partnerPossible = false;
            for (int other : group) {
                if (other != tile && !MustGoBefore(tile, other)) {
                    partnerPossible = true;
                    break;
                }
            }
            if (!partnerPossible) return true;
        }
    }
    return PairGroupsWaitInACircle();
}

bool Solver::PairGroupsWaitInACircle() const {
    // The two last tiles of a group leave together. When a tile of group X lies above a
    // tile of group Y, X must be gone before Y can go; a circle of such waits among groups
    // of two can never be broken. Runs at every node, so it walks only what is left on the
    // board and keeps its lists between calls.
    auto& scratch = circleScratch_;
    scratch.pairIndex.assign(groupCount_, -1);
    scratch.left.assign(groupCount_, 0);
    scratch.pairs.clear();
    for (int i = 0; i < static_cast<int>(tiles_.size()); ++i) {
        const int g = groupOf_[i];
        if (g >= 0 && counts_[i] > 0) ++scratch.left[g];
    }
    for (int i = 0; i < static_cast<int>(tiles_.size()); ++i) {
        const int g = groupOf_[i];
        // Groups with more than two tiles left are passed over, because they may choose other
        // partners and so break the wait.
        if (g < 0 || counts_[i] == 0 || scratch.left[g] != 2) continue;
        if (scratch.pairIndex[g] < 0) {
            scratch.pairIndex[g] = static_cast<int>(scratch.pairs.size());
            scratch.pairs.push_back({i, -1});
        } else {
            scratch.pairs[scratch.pairIndex[g]].second = i;
        }
    }
    const int n = static_cast<int>(scratch.pairs.size());
    if (n < 2) return false;

    // waitsFor[y]: the pairs with a tile somewhere above a tile of pair y. Whatever lies
    // above a tile is still on the board when the tile is, so the walk up stops at tiles
    // already gone.
    scratch.waitsFor.resize(n);
    scratch.seen.assign(tiles_.size(), -1);
    for (int y = 0; y < n; ++y) {
        auto& waits = scratch.waitsFor[y];
        waits.clear();
        scratch.climb.clear();
        for (int tile : {scratch.pairs[y].first, scratch.pairs[y].second}) scratch.climb.push_back(tile);
        while (!scratch.climb.empty()) {
            const int tile = scratch.climb.back();
            scratch.climb.pop_back();
            for (int above : above_[tile]) {
                if (counts_[above] == 0 || scratch.seen[above] == y) continue;
                scratch.seen[above] = y;
                const int g = groupOf_[above];
                const int x = g >= 0 ? scratch.pairIndex[g] : -1;
                if (x == y) continue;  // a tile on its own partner: IsDeadEnd's case
                if (x >= 0) waits.push_back(x);
                scratch.climb.push_back(above);
            }
        }
    }

    // A depth-first walk finds a circle as an edge back to a pair still on the walk.
    enum : char { Unseen, OnWalk, Done };
    scratch.state.assign(n, Unseen);
    scratch.walk.clear();
    for (int start = 0; start < n; ++start) {
        if (scratch.state[start] != Unseen) continue;
        scratch.walk.push_back({start, 0});
        scratch.state[start] = OnWalk;
        while (!scratch.walk.empty()) {
            const auto [pair, next] = scratch.walk.back();
            if (next == static_cast<int>(scratch.waitsFor[pair].size())) {
                scratch.state[pair] = Done;
                scratch.walk.pop_back();
                continue;
            }
            ++scratch.walk.back().second;
            const int other = scratch.waitsFor[pair][next];
            if (scratch.state[other] == OnWalk) return true;
            if (scratch.state[other] == Unseen) {
                scratch.state[other] = OnWalk;
                scratch.walk.push_back({other, 0});
            }
        }
    }
    return false;
}

// Looks at the blockers' current counts and not at the tile's own. Anything left above blocks it;
// of the sides, one open is enough unless needsBothSidesOpen is set. FreedBy relies on this when
// it lowers counts for a moment.
bool Solver::WouldBeFree(int index) const {
    for (int a : above_[index])
        if (counts_[a] > 0) return false;
    const auto blocked = [this](const std::vector<int>& side) {
        return std::any_of(side.begin(), side.end(), [this](int t) { return counts_[t] > 0; });
    };
    const bool leftBlocked = blocked(left_[index]);
    const bool rightBlocked = blocked(right_[index]);
    if (tiles_[index].needsBothSidesOpen) return !leftBlocked && !rightBlocked;
    return !(leftBlocked && rightBlocked);
}

bool Solver::IsFree(int index) const { return counts_[index] > 0 && WouldBeFree(index); }

bool Solver::IsFreeAtStart(int index) const { return WouldBeFree(index); }

// Clears as if a partner were always at hand, repeating until a pass changes nothing. That is more
// generous than play, so a tile still stuck here cannot be cleared by any order of moves while the
// two flags hold. The hits go on the trail and are undone at the end.
std::vector<int> Solver::TilesThatNeverClear(bool locksCanOpen, bool multiBlockingCanBeHit) {
    const std::size_t start = trail_.size();
    bool changed = true;
    while (changed) {
        changed = false;
        for (int i = 0; i < static_cast<int>(tiles_.size()); ++i) {
            if (!IsFree(i)) continue;
            const SolverKind kind = tiles_[i].kind;
            if ((kind == SolverKind::Lock && !locksCanOpen) || (kind == SolverKind::MultiBlocking && !multiBlockingCanBeHit)) continue;
            while (counts_[i] > 0) Hit(i);
            changed = true;
        }
    }
    std::vector<int> stuck;
    for (int i = 0; i < static_cast<int>(tiles_.size()); ++i)
        if (counts_[i] > 0) stuck.push_back(i);
    Undo(start);
    return stuck;
}

// The old count goes on the trail before the change, and the hash swaps the value of the old count
// for that of the new. A tile at 0 is left alone and adds no entry.
void Solver::Hit(int index) {
    if (counts_[index] <= 0) return;
    trail_.push_back({index, counts_[index]});
    const std::size_t base = static_cast<std::size_t>(index) * MAX_COUNT;
    hash_ ^= zobrist_[base + counts_[index]];
    --counts_[index];
    hash_ ^= zobrist_[base + counts_[index]];
    --remainingSolves_;
}

// Entries come off newest first. After two hits on a tile with 3 solves the trail holds the old
// counts 3 and 2; undoing gives 2, then 3, with remainingSolves_ up by 1 each time.
void Solver::Undo(std::size_t trailMark) {
    while (trail_.size() > trailMark) {
        const Change change = trail_.back();
        trail_.pop_back();
        const std::size_t base = static_cast<std::size_t>(change.tile) * MAX_COUNT;
        hash_ ^= zobrist_[base + counts_[change.tile]];
        remainingSolves_ += change.oldCount - counts_[change.tile];
        counts_[change.tile] = change.oldCount;
        hash_ ^= zobrist_[base + counts_[change.tile]];
    }
}

// The free tiles are gathered before the first hit, so one that is freed by a hit of this round
// waits for the next.
void Solver::HitMultiBlockingTiles() {
    std::vector<int> hits;
    for (int i = 0; i < static_cast<int>(tiles_.size()); ++i)
        if (tiles_[i].kind == SolverKind::MultiBlocking && IsFree(i)) hits.push_back(i);
    for (int i : hits) Hit(i);
}

void Solver::SendKey(int keyTile) {
    // The key flies to the nearest lock that would be free and still needs hits.
    const SolverTile& key = tiles_[keyTile];
    int best = -1;
    long long bestDistance = 0;
    for (int i = 0; i < static_cast<int>(tiles_.size()); ++i) {
        if (tiles_[i].kind != SolverKind::Lock || !IsFree(i)) continue;
        const long long dx = tiles_[i].x - key.x;
        const long long dy = tiles_[i].y - key.y;
        const long long distance = dx * dx + dy * dy;
        // Squared distances are enough to compare: a lock (3, 4) away gives 25 and beats one (6,
        // 0) away with 36. At equal distance the earlier tile in the list stays. If no lock is
        // free, the key has no effect.
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    if (best >= 0) Hit(best);
}

// A single tile takes one hit per pass, and its going may free others earlier in the list, so
// passes repeat until one changes nothing.
void Solver::RunAutomaticClears() {
    bool changed = true;
    while (changed) {
        changed = false;
        for (int i = 0; i < static_cast<int>(tiles_.size()); ++i) {
            if (tiles_[i].kind != SolverKind::Single || !IsFree(i)) continue;
            Hit(i);
            if (hasMultiBlocking_) HitMultiBlockingTiles();
            changed = true;
        }
    }
}

// Both tiles are hit before anything reacts, so locks and multi-blocking tiles are judged on the
// board after the match. A key flies once its own count is 0, and the second key sees what the
// first one did. path_ gets the pair alone; automatic clears follow from it and are not recorded.
void Solver::ApplyPair(int a, int b) {
    Hit(a);
    Hit(b);
    path_.emplace_back(a, b);
    if (hasMultiBlocking_ && tiles_[a].iconNumber >= 0 && tiles_[a].iconNumber <= 6) HitMultiBlockingTiles();
    if (hasLocks_) {
        if (tiles_[a].isKey && counts_[a] == 0) SendKey(a);
        if (tiles_[b].isKey && counts_[b] == 0) SendKey(b);
    }
    RunAutomaticClears();
}

bool Solver::TakeSafeGroups(std::vector<std::pair<int, int>>& taken) {
    // A group whose remaining tiles are all free can be cleared at once without harm:
    // taking tiles away only ever frees others. Hits on multi-blocking tiles and keys
    // depend on timing, so the shortcut is off on boards that hold them.
    if (hasMultiBlocking_) return false;
    std::vector<std::vector<int>> members(groupCount_);
    std::vector<bool> allFree(groupCount_, true);
    for (int i = 0; i < static_cast<int>(tiles_.size()); ++i) {
        const int g = groupOf_[i];
        if (g < 0 || counts_[i] == 0) continue;
        if ((hasLocks_ && tiles_[i].isKey) || !WouldBeFree(i)) allFree[g] = false;
        members[g].push_back(i);
    }
    bool any = false;
    for (int g = 0; g < groupCount_; ++g) {
        if (!allFree[g] || members[g].size() < 2) continue;
        int total = 0;
        int largest = 0;
        for (int t : members[g]) {
            total += counts_[t];
            largest = std::max(largest, counts_[t]);
        }
        // The group can pair off when the total is even and no tile needs more than half of it.
        // Counts 2, 1, 1 pass (total 4, largest 2); counts 3, 1 fail, as 2 solves would remain on
        // one tile.
        if (total % 2 != 0 || largest > total - largest) continue;
        std::vector<int>& group = members[g];
        while (true) {
            // Taking the two largest counts each time keeps this balance: 3, 2, 1 becomes 2, 1, 1,
            // then 1, 1, 0 and then nothing is left.
            std::sort(group.begin(), group.end(), [this](int a, int b) { return counts_[a] > counts_[b]; });
            if (group.size() < 2 || counts_[group[1]] == 0) break;
            ApplyPair(group[0], group[1]);
            taken.emplace_back(group[0], group[1]);
            any = true;
        }
    }
    return any;
}

// The counts are lowered in place without Hit, so the trail and the hash do not see it; both must
// be put back before returning. A tile that still needs another solve goes on blocking, so a match
// may free nothing.
int Solver::FreedBy(int a, int b) {
    // How many tiles the pair's removal frees at once.
    const int countA = counts_[a], countB = counts_[b];
    std::vector<int> before;
    for (int tile : {a, b})
        for (int d : dependents_[tile])
            if (counts_[d] > 0 && d != a && d != b && !WouldBeFree(d)) before.push_back(d);
    counts_[a] = countA - 1;
    counts_[b] = countB - 1;
    std::sort(before.begin(), before.end());
    before.erase(std::unique(before.begin(), before.end()), before.end());
    int freed = 0;
    for (int d : before)
        if (WouldBeFree(d)) ++freed;
    counts_[a] = countA;
    counts_[b] = countB;
    return freed;
}

std::vector<std::pair<int, int>> Solver::CandidatePairs() {
    std::vector<std::vector<int>> freeByGroup(groupCount_);
    for (int i = 0; i < static_cast<int>(tiles_.size()); ++i)
        if (groupOf_[i] >= 0 && IsFree(i)) freeByGroup[groupOf_[i]].push_back(i);
    // A pair that frees 2 tiles, with weights 5 and 3, scores 2008. While tieBreakSeed_ is 0 the
    // stable sort keeps equal scores in list order; otherwise a random amount is added, so that a
    // restarted run tries another order.
    std::vector<std::pair<int, std::pair<int, int>>> scored;
    for (const auto& group : freeByGroup) {
        for (std::size_t a = 0; a < group.size(); ++a) {
            for (std::size_t b = a + 1; b < group.size(); ++b) {
                // Pairs that free tiles now, then tiles that hold up much of the board.
                int score = 1000 * FreedBy(group[a], group[b]) + weight_[group[a]] + weight_[group[b]];
                if (tieBreakSeed_ != 0) score += static_cast<int>(SplitMix64(tieBreakSeed_) % TIE_BREAK_SPREAD);
                scored.push_back({score, {group[a], group[b]}});
            }
        }
    }
    std::stable_sort(scored.begin(), scored.end(), [](const auto& p, const auto& q) { return p.first > q.first; });
    std::vector<std::pair<int, int>> pairs;
    pairs.reserve(scored.size());
    for (const auto& entry : scored) pairs.push_back(entry.second);
    return pairs;
}

// The clock is read just when nodes_ is a multiple of 1024, to keep the check cheap. timedOut_
// ends the whole solve, runOver_ the present run; both stick until Solve resets them.
bool Solver::TimeUp() {
    if (timedOut_ || runOver_) return true;
    if ((nodes_ & 1023) == 0 && std::chrono::steady_clock::now() >= deadline_) timedOut_ = true;
    if (runNodeLimit_ > 0 && nodes_ >= runNodeLimit_) runOver_ = true;
    return timedOut_ || runOver_;
}

// Returns true with the board cleared and the moves in path_; on false the board and path_ are as
// they were on entry.
bool Solver::Search() {
    if (Cleared()) return true;
    if (TimeUp()) return false;
    const std::uint64_t entryHash = hash_;
    if (deadEnds_.contains(entryHash) || IsDeadEnd()) return false;
    ++nodes_;
    const std::size_t trailMark = trail_.size();
    const std::size_t pathMark = path_.size();

    std::vector<std::pair<int, int>> taken;
    // These groups are taken without trying alternatives, as one step of the search; if the search
    // below fails, the whole batch is undone together.
    if (TakeSafeGroups(taken)) {
        if (Search()) return true;
    } else {
        for (const auto& [a, b] : CandidatePairs()) {
            const std::size_t moveMark = trail_.size();
            ApplyPair(a, b);
            if (Search()) return true;
            Undo(moveMark);
            path_.pop_back();
            if (timedOut_ || runOver_) break;
        }
    }
    Undo(trailMark);
    path_.resize(pathMark);
    // Only a state searched to the end is a dead end.
    if (!timedOut_ && !runOver_ && deadEnds_.size() < MAX_DEAD_ENDS) deadEnds_.insert(entryHash);
    return false;
}

SolverResult Solver::Solve(std::chrono::milliseconds timeCap) {
    deadline_ = std::chrono::steady_clock::now() + timeCap;
    timedOut_ = false;
    nodes_ = 0;
    path_.clear();
    deadEnds_.clear();
    const std::size_t start = trail_.size();
    // Tiles that are free from the start and need no partner go first, as in the game.
    RunAutomaticClears();

    SolverResult result;
    // A kind of pair whose tiles need an odd number of solves can never be cleared.
    std::vector<int> groupSolves(groupCount_, 0);
    for (int i = 0; i < static_cast<int>(tiles_.size()); ++i)
        if (groupOf_[i] >= 0) groupSolves[groupOf_[i]] += counts_[i];
    if (std::any_of(groupSolves.begin(), groupSolves.end(), [](int solves) { return solves % 2 != 0; })) {
        Undo(start);
        result.outcome = SolverOutcome::Unsolvable;
        return result;
    }
    bool solved = false;
    std::uint64_t restartSeed = 0x7e57ab1eULL;
    // The first run may visit 4096 nodes, the next 8192 more, and so on. A run that ends within
    // its limit has nothing left to try, so its answer stands. Dead ends are kept between runs,
    // which spares the later ones work.
    for (long long limit = 4096;; limit *= 2) {
        runOver_ = false;
        runNodeLimit_ = nodes_ + limit;
        solved = Search();
        if (solved || timedOut_ || !runOver_) break;
        // The lowest bit is set because a seed of 0 means no tie break.
        tieBreakSeed_ = SplitMix64(restartSeed) | 1;
    }
    runNodeLimit_ = 0;
    runOver_ = false;
    tieBreakSeed_ = 0;
    result.nodes = nodes_;
    if (solved) {
        result.outcome = SolverOutcome::Solvable;
        result.order = path_;
    } else {
        result.outcome = timedOut_ ? SolverOutcome::Undecided : SolverOutcome::Unsolvable;
    }
    Undo(start);
    path_.clear();
    return result;
}

}  // namespace Tavorin::Tessaro::Tools::Levels
