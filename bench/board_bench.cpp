// The board's hot paths on the full board: 144 tiles in four layers over a 7 x 8 floor
// (five layers with the floor), the shipped level Map/3.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "Engine/Services/Services.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Levels/LevelLoader.h"
#include "Game/Model/Tiles/Tile.h"

namespace {

using Tavorin::Tessaro::Game::Model::Levels::Level;
using Tavorin::Tessaro::Game::Model::Levels::LevelLoader;

constexpr int FULL_BOARD_LEVEL = 3;

void UseShippedResources() {
    static const bool installed = [] {
        Engine::Services::SetResources(std::make_shared<Engine::FileResources>(
            std::vector<std::filesystem::path>{std::filesystem::path(TESSARO_RESOURCE_DIR)}));
        Engine::Services::Log().SetConsoleOutput(false);
        return true;
    }();
    (void)installed;
}

// Read, parse, place every tile and validate, as a tap on the map does.
void BM_LoadFullBoardFromItsFile(benchmark::State& state) {
    UseShippedResources();
    for (auto _ : state) {
        Level level("Map", FULL_BOARD_LEVEL);
        benchmark::DoNotOptimize(level.remainingTiles().data());
    }
    Level level("Map", FULL_BOARD_LEVEL);
    state.counters["tiles"] = static_cast<double>(level.initialRemainingTilesCount);
    state.counters["layers"] = level.layerCount();
}
BENCHMARK(BM_LoadFullBoardFromItsFile)->Unit(benchmark::kMicrosecond);

// The same without reading the file: parsing, placement and validation only.
void BM_BuildFullBoardFromText(benchmark::State& state) {
    UseShippedResources();
    const auto text = LevelLoader::LoadLevelJsonText("Map", FULL_BOARD_LEVEL);
    for (auto _ : state) {
        Level level("Map", FULL_BOARD_LEVEL, text);
        benchmark::DoNotOptimize(level.remainingTiles().data());
    }
}
BENCHMARK(BM_BuildFullBoardFromText)->Unit(benchmark::kMicrosecond);

// Removing a free pair (and, every other round, putting it back) followed by the validation
// every move runs: only the two touched layers are recomputed, then the tile sets.
void BM_ValidateAfterRemovingAPair(benchmark::State& state) {
    UseShippedResources();
    Level level("Map", FULL_BOARD_LEVEL);
    auto* first = level.accessibleTiles()[0];
    auto* second = level.accessibleTiles()[1];
    bool removed = false;
    for (auto _ : state) {
        removed = !removed;
        first->SetRemoved(removed);
        second->SetRemoved(removed);
        level.Validate(false);
        benchmark::DoNotOptimize(level.solvableTiles().data());
    }
}
BENCHMARK(BM_ValidateAfterRemovingAPair)->Unit(benchmark::kMicrosecond);

// A full forced validation of every layer after removing a pair.
void BM_FullValidateAfterRemovingAPair(benchmark::State& state) {
    UseShippedResources();
    Level level("Map", FULL_BOARD_LEVEL);
    level.accessibleTiles()[0]->SetRemoved(true);
    level.accessibleTiles()[1]->SetRemoved(true);
    for (auto _ : state) {
        level.Validate(true);
        benchmark::DoNotOptimize(level.solvableTiles().data());
    }
}
BENCHMARK(BM_FullValidateAfterRemovingAPair)->Unit(benchmark::kMicrosecond);

}  // namespace
