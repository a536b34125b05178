// The window's drawer plans each frame's draw order for fewer texture changes (BatchPlanner).
// This is that plan's cost on a frame like a busy level's: about 330 draws, a layered board of
// 160 tiles, each its tile picture and one of 20 icon pictures, layers shifted by half a tile
// so each covers the one below, and a few HUD draws on top.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "sdl/BatchPlanner.h"

namespace {

using Engine::Sdl::BatchKey;
using Engine::Sdl::BatchPlanner;
using Engine::Sdl::PixelBounds;

struct Frame {
    std::vector<BatchKey> keys;
    std::vector<PixelBounds> bounds;
    void Add(BatchKey key, PixelBounds at) {
        keys.push_back(key);
        bounds.push_back(at);
    }
};

Frame BusyLevel() {
    Frame planner;
    static const char textures[32] = {};
    std::mt19937 random(9);
    std::uniform_int_distribution<int> icon(2, 21);
    constexpr float kTile = 48, kLeft = 100, kTop = 245;
    const int columns[5] = {7, 6, 5, 4, 3}, rows[5] = {9, 8, 7, 6, 5};
    int tiles = 0;
    for (int layer = 0; layer < 5 && tiles < 160; ++layer)
        for (int row = 0; row < rows[layer]; ++row)
            for (int column = 0; column < columns[layer] && tiles < 160; ++column, ++tiles) {
                const float x = kLeft + (column + layer * 0.5f) * kTile, y = kTop + (row + layer * 0.5f) * kTile;
                planner.Add(BatchKey{&textures[1]}, PixelBounds{x, y, x + kTile + 2, y + kTile + 4});
                planner.Add(BatchKey{&textures[icon(random)]}, PixelBounds{x + 6, y + 6, x + kTile - 6, y + kTile - 6});
            }
    for (int hud = 0; hud < 10; ++hud)
        planner.Add(BatchKey{&textures[22 + hud]}, PixelBounds{20.0f + hud * 50, 20, 60.0f + hud * 50, 80});
    return planner;
}

void BM_PlanBusyLevel(benchmark::State& state) {
    const Frame frame = BusyLevel();
    BatchPlanner planner;
    std::size_t changes = 0;
    for (auto _ : state) {
        planner.Clear();
        for (std::size_t i = 0; i < frame.keys.size(); ++i) planner.Add(frame.keys[i], frame.bounds[i]);
        const auto& order = planner.Plan();
        changes = 0;
        for (std::size_t i = 1; i < order.size(); ++i) changes += frame.keys[order[i]].texture != frame.keys[order[i - 1]].texture;
    }
    std::size_t listed = 0;
    for (std::size_t i = 1; i < frame.keys.size(); ++i) listed += frame.keys[i].texture != frame.keys[i - 1].texture;
    state.counters["draws"] = static_cast<double>(frame.keys.size());
    state.counters["changes_listed"] = static_cast<double>(listed);
    state.counters["changes_planned"] = static_cast<double>(changes);
}
BENCHMARK(BM_PlanBusyLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
