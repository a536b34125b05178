/*
 * Turns the records of a playthrough into text: one line for an attempt, and a closing summary
 * with totals, frame times, retries, hardest levels and popups. PrintSummary first folds the map's
 * attempts into one tally per level, then prints its sections from that tally and from the
 * attempts themselves. Event attempts get only their own line of totals. Nothing in the report is
 * changed; sorting works on copies or on pointers.
 */
#include "PlayReport.h"

#include <algorithm>
#include <iomanip>
#include <map>
#include <sstream>

namespace Tavorin::Tessaro::Tools::Playthrough {

// Takes the values by copy because nth_element reorders them. The index is rounded down: for five
// values and a share of 0.99, 0.99 * 4 = 3.96 gives index 3, the second largest, so short attempts
// can hide their slowest frame.
float Percentile(std::vector<float> values, double share) {
    if (values.empty()) return 0;
    const auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
    return values[at];
}

std::string LevelAttempt::Line() const {
    std::ostringstream out;
    if (!eventGroup.empty()) out << eventGroup << ' ';
    // setw holds for the next item only, but std::left stays in force, so std::right must follow
    // the reason or the numbers after it would be padded on the wrong side.
    out << "level " << std::setw(3) << level << " try " << attempt << ' ' << (won ? "won " : "lost") << "  " << std::left
        << std::setw(19) << why << std::right << " taps " << std::setw(3) << taps << "  " << std::setw(9) << left << "  coins "
        << coins << " diamonds " << diamonds << " energy " << energy << "  popups:";
    if (popups.empty()) out << " none";
    for (std::size_t i = 0; i < popups.size(); ++i) out << (i ? ", " : " ") << popups[i];
    return out.str();
}

namespace {

struct LevelTally {
    int attempts = 0;
    int taps = 0;
    bool won = false;
};

std::map<int, LevelTally> TallyByLevel(const std::vector<LevelAttempt>& attempts) {
    std::map<int, LevelTally> tally;
    for (const auto& attempt : attempts) {
        auto& level = tally[attempt.level];
        ++level.attempts;
        level.taps += attempt.taps;
        // One win is enough: a later lost attempt does not take it back.
        level.won = level.won || attempt.won;
    }
    return tally;
}

}  // namespace

int PlayReport::WonAtFirstTry() const {
    int count = 0;
    // The bool adds 0 or 1.
    for (const auto& attempt : attempts) count += attempt.won && attempt.attempt == 1;
    return count;
}

std::vector<std::string> PlayReport::PopupsNeverMet() const {
    std::vector<std::string> never;
    for (const auto& popup : popupsRegistered)
        if (!popupsMet.contains(popup)) never.push_back(popup);
    return never;
}

void PlayReport::PrintSummary(std::ostream& out) const {
    const auto tally = TallyByLevel(attempts);
    int won = 0;
    for (const auto& [level, t] : tally) won += t.won;
    // The range is the one asked for, while the counts come from the attempts recorded, so a run
    // that stopped early shows fewer levels won than the range holds. The number format set here
    // stays on the caller's stream after the call.
    out << "\nsummary: levels " << firstLevel << "-" << lastLevel << ": " << won << " won, " << WonAtFirstTry()
        << " at the first try, " << attempts.size() << " attempts; " << frames << " frames, " << std::fixed
        << std::setprecision(0) << simulatedSeconds << " simulated s, " << std::setprecision(1) << wallSeconds
        << " s wall";
    // A wall time of zero would divide by zero, so the rate is left out.
    if (wallSeconds > 0) out << ", " << std::setprecision(0) << frames / wallSeconds << " frames/s";
    // Sets the precision again because the branch above may not have run; the events' seconds
    // below rely on it.
    out << ", waited " << std::setprecision(0) << energyWaitSeconds << " s for energy";
    if (eventWaitSeconds > 0) out << " and " << eventWaitSeconds << " s for the events";
    out << '\n';
    if (!eventAttempts.empty()) {
        int eventWon = 0;
        for (const auto& attempt : eventAttempts) eventWon += attempt.won;
        out << "event levels: " << eventAttempts.size() << " attempts, " << eventWon << " won\n";
    }
    out << std::setprecision(2) << "frame wall time: p50 " << Percentile(frameMilliseconds, 0.5) << " ms, p99 "
        << Percentile(frameMilliseconds, 0.99) << " ms";
    const LevelAttempt* largest = nullptr;
    // The strict comparison keeps the earliest of several boards of the same size.
    for (const auto& attempt : attempts)
        if (!largest || attempt.tiles > largest->tiles) largest = &attempt;
    if (largest)
        out << "; the largest board (level " << largest->level << ", " << largest->tiles << " tiles): p50 " << largest->frameP50Ms
            << " ms, p99 " << largest->frameP99Ms << " ms";
    // The full board of the benchmarks' fixture, as the real game plays it.
    for (const auto& attempt : attempts)
        if (attempt.tiles == FULL_BOARD_TILES) {
            out << "; the first " << FULL_BOARD_TILES << "-tile board (level " << attempt.level << "): p50 " << attempt.frameP50Ms
                << " ms, p99 " << attempt.frameP99Ms << " ms";
            break;
        }
    out << '\n';

    out << "retries per level:";
    bool anyRetry = false;
    for (const auto& [level, t] : tally)
        if (t.attempts > 1) {
            // Prints retries, not attempts: level 12 cleared on its third try shows as 12x2.
            out << ' ' << level << "x" << t.attempts - 1;
            anyRetry = true;
        }
    out << (anyRetry ? "\n" : " none\n");

    std::vector<std::pair<int, LevelTally>> hardest(tally.begin(), tally.end());
    // More attempts come first, then more taps: 3 attempts with 150 taps stand before 3 with 120,
    // and both before 2 with 400. Full ties keep level order, as the map handed the levels over
    // sorted and the sort is stable.
    std::stable_sort(hardest.begin(), hardest.end(), [](const auto& a, const auto& b) {
        return a.second.attempts != b.second.attempts ? a.second.attempts > b.second.attempts : a.second.taps > b.second.taps;
    });
    out << "hardest ten (level: attempts, taps):";
    for (std::size_t i = 0; i < hardest.size() && i < 10; ++i)
        out << (i ? ", " : " ") << hardest[i].first << ": " << hardest[i].second.attempts << ", " << hardest[i].second.taps;
    out << '\n';

    // Pointers spare copying each attempt with its popup list; they hold as long as attempts is
    // not changed.
    std::vector<const LevelAttempt*> chains;
    for (const auto& attempt : attempts) chains.push_back(&attempt);
    std::stable_sort(chains.begin(), chains.end(), [](const auto* a, const auto* b) { return a->popups.size() > b->popups.size(); });
    out << "longest popup chains:\n";
    for (std::size_t i = 0; i < chains.size() && i < 5; ++i) {
        out << "  level " << chains[i]->level << " try " << chains[i]->attempt << " (" << chains[i]->popups.size() << "):";
        for (std::size_t p = 0; p < chains[i]->popups.size(); ++p) out << (p ? ", " : " ") << chains[i]->popups[p];
        out << '\n';
    }
    const auto never = PopupsNeverMet();
    // Counts registered popups that were met; one that opened without being registered is left out
    // of both numbers.
    out << "popups met: " << popupsRegistered.size() - never.size() << " of " << popupsRegistered.size()
        << "; never met:";
    for (std::size_t i = 0; i < never.size(); ++i)
        out << (i ? ", " : " ") << never[i] << (buttonNeverShown.contains(never[i]) ? " (its button never showed)" : "");
    out << (never.empty() ? " none\n" : "\n");
    for (const auto& finding : findings) out << "finding: " << finding << '\n';
    // The picture path is empty when none could be taken, so its line is skipped. The log lines
    // print only here, at most LOG_LINES_KEPT of them, as Player drops the oldest.
    if (failure) {
        out << "FAILED at level " << failure->level << ": " << failure->what << '\n';
        if (!failure->picture.empty()) out << "picture: " << failure->picture.string() << '\n';
        out << "the game's last log lines:\n";
        for (const auto& line : lastLogLines) out << "  " << line << '\n';
    } else {
        out << "passed\n";
    }
}

}  // namespace Tavorin::Tessaro::Tools::Playthrough
