// The board's hot paths on the full board: the deal fixture nominal.json, 144 tiles in four
// layers over a 7 x 8 floor (five layers with the floor). A move runs inside one frame of a
// 60-frames-a-second game, so the move reports its median and slowest call.
//
//   build/release/bench/board_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Services/HeldConsole.h"
#include "Engine/Services/Services.h"
#include "Game/Model/Levels/DetachedLevelContext.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Levels/LevelHint.h"
#include "Game/Model/Levels/LevelPlayer.h"
#include "Game/Model/Tiles/PairTile.h"
#include "Game/Model/Tiles/Tile.h"

namespace {

using Tavorin::Tessaro::Game::Model::Levels::DetachedLevelContext;
using Tavorin::Tessaro::Game::Model::Levels::Level;
using Tavorin::Tessaro::Game::Model::Levels::LevelPlayer;

const std::filesystem::path FULL_BOARD = std::filesystem::path(TESSARO_TEST_FIXTURES) / "deal" / "nominal.json";

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("Cannot read benchmark fixture " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The fixture has no goals, and a level without goals is won before the first tap; the
// move benchmark plays it with the tiles goal of a map level.
std::string WithTilesGoal(std::string text) {
    const std::string none = "\"goals\": []";
    const auto at = text.find(none);
    if (at == std::string::npos) throw std::runtime_error("nominal.json no longer has an empty goal list");
    return text.replace(at, none.size(), R"("goals": [{"name": "tiles", "requiredCount": -1}])");
}

std::unique_ptr<Level> MakeLevel(const std::string& text) {
    return std::make_unique<Level>("Bench", 1, text, std::make_shared<DetachedLevelContext>());
}

void SilenceLog() { Engine::Services::Log().SetConsoleOutput(false); }

// The log as the game runs it: every line goes to the console (here into /dev/null, which
// still costs the system's write), info lines held and written together by the flush the
// frame loop runs first thing in the next frame, and a listener on every line, as the remote
// log is (it drops info lines at once). `FrameFlush` runs that flush.
class GameLog {
public:
    GameLog() : devNull_("/dev/null"), coutBuffer_(std::cout.rdbuf(devNull_.rdbuf())) {
        Engine::Services::Log().SetConsoleOutput(true);
        Engine::HeldConsole::Hold(true);
        listener_ = Engine::Services::Log().OnLine().Subscribe([this](const Engine::LogLine& line) {
            ++lines_;
            if (line.level != Engine::LogLevel::Info) ++heard_;
        });
    }
    ~GameLog() {
        Engine::Services::Dispatcher().RunPending();
        Engine::HeldConsole::Hold(false);
        Engine::Services::Log().SetConsoleOutput(false);
        std::cout.rdbuf(coutBuffer_);
    }
    static void FrameFlush() { Engine::Services::Dispatcher().RunPending(); }
    // Every line written since the log was set up, whatever its level.
    int lines() const { return lines_; }
    GameLog(const GameLog&) = delete;
    GameLog& operator=(const GameLog&) = delete;

private:
    std::ofstream devNull_;
    std::streambuf* coutBuffer_;
    Engine::Subscription listener_;
    int heard_ = 0;
    int lines_ = 0;
};

class CallTimes {
public:
    void Add(double microseconds) { us_.push_back(microseconds); }
    void Report(benchmark::State& state, const std::string& prefix = "") {
        if (us_.empty()) return;
        std::sort(us_.begin(), us_.end());
        state.counters[prefix + "median_us"] = us_[us_.size() / 2];
        state.counters[prefix + "max_us"] = us_.back();
    }

private:
    std::vector<double> us_;
};

// Read the file, parse, place every tile and validate.
void BM_LoadFullBoardFromItsFile(benchmark::State& state) {
    SilenceLog();
    for (auto _ : state) {
        auto level = MakeLevel(ReadFile(FULL_BOARD));
        benchmark::DoNotOptimize(level->remainingTiles().data());
    }
    const auto level = MakeLevel(ReadFile(FULL_BOARD));
    state.counters["tiles"] = static_cast<double>(level->initialRemainingTilesCount);
    state.counters["layers"] = level->layerCount();
}
BENCHMARK(BM_LoadFullBoardFromItsFile)->Unit(benchmark::kMicrosecond);

// The same without reading the file: parsing, placement and validation only.
void BM_BuildFullBoardFromText(benchmark::State& state) {
    SilenceLog();
    const auto text = ReadFile(FULL_BOARD);
    for (auto _ : state) {
        auto level = MakeLevel(text);
        benchmark::DoNotOptimize(level->remainingTiles().data());
    }
}
BENCHMARK(BM_BuildFullBoardFromText)->Unit(benchmark::kMicrosecond);

// Removing a free pair (and, every other round, putting it back) followed by the validation
// every move runs: only the two touched layers are recomputed, then the tile sets.
void BM_ValidateAfterRemovingAPair(benchmark::State& state) {
    SilenceLog();
    auto level = MakeLevel(ReadFile(FULL_BOARD));
    auto* first = level->accessibleTiles()[0];
    auto* second = level->accessibleTiles()[1];
    bool removed = false;
    for (auto _ : state) {
        removed = !removed;
        first->SetRemoved(removed);
        second->SetRemoved(removed);
        level->Validate(false);
        benchmark::DoNotOptimize(level->solvableTiles().data());
    }
}
BENCHMARK(BM_ValidateAfterRemovingAPair)->Unit(benchmark::kMicrosecond);

// A full forced validation of every layer after removing a pair.
void BM_FullValidateAfterRemovingAPair(benchmark::State& state) {
    SilenceLog();
    auto level = MakeLevel(ReadFile(FULL_BOARD));
    level->accessibleTiles()[0]->SetRemoved(true);
    level->accessibleTiles()[1]->SetRemoved(true);
    for (auto _ : state) {
        level->Validate(true);
        benchmark::DoNotOptimize(level->solvableTiles().data());
    }
}
BENCHMARK(BM_FullValidateAfterRemovingAPair)->Unit(benchmark::kMicrosecond);

// A dealt board and its player; dealt again with the next seed once played out.
class DealtBoard {
public:
    explicit DealtBoard(std::string text) : text_(std::move(text)) {}

    // The hint's pair of the current board, dealing a fresh board when this one is done.
    std::array<Tavorin::Tessaro::Game::Model::Tiles::PairTile*, 2> NextPair() {
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (!level_ || level_->finished) Deal();
            if (const auto pair = level_->levelHint().GetBestSolvablePair()) return *pair;
            level_.reset();  // stuck: a real game would reshuffle
        }
        throw std::runtime_error("a freshly dealt board has no pair");
    }
    // Deals the next board now.
    void Deal() {
        player_.reset();
        Engine::Services::SharedRandom().Seed(static_cast<std::uint64_t>(++boards_));
        level_ = MakeLevel(text_);
        level_->Initialize();
        level_->UnpauseTimer();  // the level screen starts play
        player_ = std::make_unique<LevelPlayer>(*level_);
    }
    LevelPlayer& player() { return *player_; }
    Level& level() { return *level_; }
    int boards() const { return boards_; }

private:
    std::string text_;
    std::unique_ptr<Level> level_;
    std::unique_ptr<LevelPlayer> player_;
    int boards_ = 0;
};

// One move on the dealt board: two taps on the hint's pair, through the selection, the
// solve, TilesSolved (validation, falling tiles, single tiles, goals, events, the move's
// effects) and the finish check after each tap. Only the taps are timed. With `fullBoard`
// every move is the first of a fresh deal, on all 144 tiles; else the boards are played to
// their end, so the moves cover full boards down to the last pair.
void Move(benchmark::State& state, bool fullBoard, bool gameLog = false) {
    SilenceLog();
    std::optional<GameLog> log;
    if (gameLog) log.emplace();
    DealtBoard board(WithTilesGoal(ReadFile(FULL_BOARD)));
    CallTimes times, flushes;
    long moveLines = 0;
    for (auto _ : state) {
        if (fullBoard) board.Deal();
        const auto pair = board.NextPair();
        if (board.level().selectedTile()) board.level().ClearSelectedTile();
        if (log) GameLog::FrameFlush();  // the deal's lines, in the frames before the move
        const int linesBefore = log ? log->lines() : 0;
        const auto start = std::chrono::steady_clock::now();
        const bool played = board.player().PlayPair(*pair[0], *pair[1]);
        const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
        if (!played) state.SkipWithError("the hint's pair did not take");
        state.SetIterationTime(took.count() / 1e6);
        times.Add(took.count());
        if (log) {
            moveLines += log->lines() - linesBefore;
            // The next frame's flush of the move's lines: the frame pays it, not the move.
            const auto flushStart = std::chrono::steady_clock::now();
            GameLog::FrameFlush();
            flushes.Add(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - flushStart).count());
        }
    }
    times.Report(state);
    if (log) {
        flushes.Report(state, "flush_");
        state.counters["lines_per_move"] = static_cast<double>(moveLines) / static_cast<double>(state.iterations());
    }
    state.counters["boards"] = board.boards();
}
BENCHMARK_CAPTURE(Move, played_down_whole_boards, false)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(72 * 20);
BENCHMARK_CAPTURE(Move, first_move_on_the_full_board, true)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(500);
// The same with the log as the game has it: the console and a listener on every line.
BENCHMARK_CAPTURE(Move, first_move_with_the_game_log, true, true)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(500);
BENCHMARK_CAPTURE(Move, played_down_with_the_game_log, false, true)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(72 * 20);

// The hint the level screen asks for after a move: the best free pair of the dealt board.
void BM_HintOnTheDealtBoard(benchmark::State& state) {
    SilenceLog();
    DealtBoard board(WithTilesGoal(ReadFile(FULL_BOARD)));
    board.NextPair();
    for (auto _ : state) benchmark::DoNotOptimize(board.level().levelHint().GetBestSolvablePair());
}
BENCHMARK(BM_HintOnTheDealtBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
