// The level tool's solver on the shipped deals it found hardest: each case deals a level
// with one seed and searches it for a clearing order once, without the tool's time cap.
// Reports the nodes searched and whether an order was found (1) or not (0); a designer
// waits on these when `tessaro-levels simulate` checks a level.
//
//   build/release/bench/solver_bench
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "Engine/Services/Services.h"
#include "Game/Model/Levels/DetachedLevelContext.h"
#include "Game/Model/Levels/Level.h"
#include "Solver.h"
#include "SolverBoard.h"

namespace {

using Tavorin::Tessaro::Game::Model::Levels::DetachedLevelContext;
using Tavorin::Tessaro::Game::Model::Levels::Level;
namespace Tool = Tavorin::Tessaro::Tools::Levels;

// Long enough that a case ends by its search, not by the clock.
constexpr std::chrono::minutes SEARCH_CAP{2};

std::string ShippedLevel(int number) {
    char name[16];
    std::snprintf(name, sizeof name, "%03d.json", number);
    const auto path = std::filesystem::path(TESSARO_RESOURCE_DIR) / "Config" / "Levels" / "Map" / name;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("Cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void Solve(benchmark::State& state) {
    Engine::Services::Log().SetConsoleOutput(false);
    const int number = static_cast<int>(state.range(0));
    const auto seed = static_cast<std::uint64_t>(state.range(1));
    const std::string text = ShippedLevel(number);
    long long nodes = 0;
    bool solved = false;
    for (auto _ : state) {
        state.PauseTiming();
        Engine::Services::SharedRandom().Seed(seed);
        Level level("Map", number, text, std::make_shared<DetachedLevelContext>());
        level.Initialize();
        Tool::Solver solver(Tool::SolverTilesFromLevel(level));
        state.ResumeTiming();
        const auto result = solver.Solve(SEARCH_CAP);
        nodes = result.nodes;
        solved = result.outcome == Tool::SolverOutcome::Solvable;
    }
    state.counters["nodes"] = static_cast<double>(nodes);
    state.counters["solved"] = solved ? 1 : 0;
}

}  // namespace

// {map level, seed}: towers, stairs, walls and bridges whose deals searched longest.
BENCHMARK(Solve)
    ->Args({164, 20})
    ->Args({164, 43})
    ->Args({162, 9})
    ->Args({140, 28})
    ->Args({128, 33})
    ->Args({127, 14})
    ->Args({146, 10})
    ->Args({143, 48})
    ->Args({168, 25})
    ->Args({125, 47})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
