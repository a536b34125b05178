#pragma once
// What a playthrough saw: one line per level attempt, the findings it went past, the failure
// that stopped it, and the summary table printed at the end.
#include <deque>
#include <filesystem>
#include <optional>
#include <set>
#include <ostream>
#include <string>
#include <vector>

namespace Tavorin::Tessaro::Tools::Playthrough {

struct LevelAttempt {
    int level = 0;
    std::string eventGroup;  // the level event's group for one of its levels, empty on the map
    int attempt = 1;  // 1 for the first try at this level
    bool won = false;
    std::string why;   // the finish reason ("Success", "OutOfMoves", ...), "unfinished" when cut short
    int taps = 0;      // taps on the board (tiles and the bomb's activate button)
    std::string left;  // "12 moves", "41 s" or "-" on a level without either limit
    std::vector<std::string> popups;  // every popup opened since the previous line, in order
    int coins = 0;
    int diamonds = 0;
    int energy = 0;
    double seconds = 0;  // simulated seconds of this attempt
    int tiles = 0;       // tiles on the board as dealt
    // The wall time of this attempt's frames, from its first playable frame to the map.
    float frameP50Ms = 0;
    float frameP99Ms = 0;

    // "level  12 try 1 won  Success  taps 64  12 moves  coins 410 diamonds 25 energy 5  popups: PlayPopup, WonPopup";
    // an event level's begins with its group: "LevelEvent_Spring level   3 try 1 ...".
    std::string Line() const;
};

// The value below which `share` of the values lie (0 for none).
float Percentile(std::vector<float> values, double share);

struct Failure {
    std::string what;
    int level = 0;  // the map level being played or about to be, 0 before the map
    std::filesystem::path picture;
};

struct PlayReport {
    static constexpr std::size_t LOG_LINES_KEPT = 30;
    static constexpr int FULL_BOARD_TILES = 144;

    std::vector<LevelAttempt> attempts;
    // The level event's levels, kept out of the map's tallies.
    std::vector<LevelAttempt> eventAttempts;
    // Things the run noted and went past (a popup that is not built yet and was allowed).
    std::vector<std::string> findings;
    std::optional<Failure> failure;
    int firstLevel = 1;
    int lastLevel = 1;
    long long frames = 0;
    double simulatedSeconds = 0;
    double wallSeconds = 0;
    double energyWaitSeconds = 0;  // clock time moved on while waiting for energy
    double eventWaitSeconds = 0;   // clock time moved on for the events (a competition's end, its results)
    std::vector<float> frameMilliseconds;  // the wall time of every frame
    std::deque<std::string> lastLogLines;  // the game's last log lines, printed with a failure
    // Every popup the game registers, and the ones that opened on the way.
    std::set<std::string> popupsRegistered;
    std::set<std::string> popupsMet;
    // Popups the player went looking for whose button never showed where it looked.
    std::set<std::string> buttonNeverShown;

    bool passed() const { return !failure.has_value(); }
    // Levels of the range the player cleared with their first attempt.
    int WonAtFirstTry() const;
    // Registered popups that never opened, in name order.
    std::vector<std::string> PopupsNeverMet() const;
    // The summary: totals, retries per level, the ten hardest levels, the longest popup chains,
    // the popups never met.
    void PrintSummary(std::ostream& out) const;
};

}  // namespace Tavorin::Tessaro::Tools::Playthrough
