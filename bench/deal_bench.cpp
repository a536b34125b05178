// The deal and the reshuffle run on the main thread of a 60-frames-a-second game, so their
// time per call matters more than their throughput. Every case deals with a fixed list of
// seeds and reports the median and the slowest call besides Google Benchmark's mean.
//
//   build/release/bench/deal_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Services/Services.h"
#include "Game/Model/Levels/DetachedLevelContext.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Levels/LevelInitializer.h"
#include "Game/Model/Levels/LevelReshuffler.h"
#include "TestSupport/DealerOrder.h"

namespace {

using Tavorin::Tessaro::Game::Model::Levels::DetachedLevelContext;
using Tavorin::Tessaro::Game::Model::Levels::Level;
using Tavorin::Tessaro::Game::Model::Levels::LevelReshuffler;

constexpr std::uint64_t SEEDS[] = {11, 23, 37, 41, 53, 67, 79, 83, 97, 101, 113, 127, 131, 149, 157, 163};

std::string Fixture(const std::string& name) {
    // The shapes are the deal tests' fixture levels.
    const auto path = std::filesystem::path(TESSARO_TEST_FIXTURES) / "deal" / name;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("Cannot read benchmark fixture " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every round deals with the next of the fixed seeds.
void SeedRound(std::size_t& round) { Engine::Services::SharedRandom().Seed(SEEDS[round++ % std::size(SEEDS)]); }

class CallTimes {
public:
    void Add(std::chrono::steady_clock::duration duration) { ms_.push_back(std::chrono::duration<double, std::milli>(duration).count()); }
    void Report(benchmark::State& state) {
        if (ms_.empty()) return;
        std::sort(ms_.begin(), ms_.end());
        state.counters["median_ms"] = ms_[ms_.size() / 2];
        state.counters["max_ms"] = ms_.back();
    }

private:
    std::vector<double> ms_;
};

void SilenceLog() { Engine::Services::Log().SetConsoleOutput(false); }

void Deal(benchmark::State& state, const std::string& fixture) {
    SilenceLog();
    const std::string text = Fixture(fixture);
    CallTimes times;
    std::size_t round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SeedRound(round);
        Level level("Bench", 1, text, std::make_shared<DetachedLevelContext>());
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        level.Initialize();
        times.Add(std::chrono::steady_clock::now() - start);
        state.PauseTiming();
        benchmark::DoNotOptimize(level.levelInitializer().uninitializedCount());
        state.ResumeTiming();
    }
    times.Report(state);
}

// Takes pairs off in the dealer's order until `remaining` tiles are left, then gives every
// free tile an icon of its own: a stuck board.
void PlayDownToStuck(Level& level, std::size_t remaining) {
    TestSupport::PlayDownTo(level, remaining);
    TestSupport::MakeStuck(level);
}

// Times one reshuffle a round of a level dealt from `text`; `prepare` sets the board up
// untimed first.
template <typename Prepare>
void TimeReshuffles(benchmark::State& state, const std::string& text, Prepare prepare) {
    SilenceLog();
    CallTimes times;
    std::size_t round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SeedRound(round);
        Level level("Bench", 1, text, std::make_shared<DetachedLevelContext>());
        level.Initialize();
        prepare(level);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        LevelReshuffler(level).Reshuffle();
        times.Add(std::chrono::steady_clock::now() - start);
    }
    times.Report(state);
}

void Reshuffle(benchmark::State& state) {
    const auto remaining = static_cast<std::size_t>(state.range(0));
    // An odd board reaches an odd number of remaining tiles.
    const std::string text = Fixture(remaining % 2 ? "odd.json" : "nominal.json");
    std::size_t largestBoard = 0;
    TimeReshuffles(state, text, [&](Level& level) {
        PlayDownToStuck(level, remaining);
        // The dealer's order may end before the board is that small.
        largestBoard = std::max(largestBoard, level.remainingTiles().size());
    });
    state.counters["max_tiles"] = static_cast<double>(largestBoard);
}

// A lone tile is the most tries a reshuffle makes (65, each dealing ten times), none of which
// can pair it.
void ReshuffleLoneTile(benchmark::State& state) {
    const std::string text = R"({"totalMovesCount": 0, "iconsCount": 5, "layers": [{"rows": []}, {"rows": ["s"]}], "goals": []})";
    TimeReshuffles(state, text, [](Level&) {});
}

}  // namespace

BENCHMARK_CAPTURE(Deal, nominal_7x8_4_layers, std::string("nominal.json"))->Unit(benchmark::kMillisecond)->Iterations(64);
BENCHMARK_CAPTURE(Deal, largest_10x11_5_layers, std::string("largest.json"))->Unit(benchmark::kMillisecond)->Iterations(32);
BENCHMARK_CAPTURE(Deal, odd_solve_count_ten_tries, std::string("odd.json"))->Unit(benchmark::kMillisecond)->Iterations(32);
BENCHMARK_CAPTURE(Deal, deep_half_offset_pyramid, std::string("pyramid.json"))->Unit(benchmark::kMillisecond)->Iterations(32);
BENCHMARK(Reshuffle)->Arg(7)->Arg(30)->Arg(60)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(32);
BENCHMARK(ReshuffleLoneTile)->Unit(benchmark::kMillisecond)->Iterations(32);
