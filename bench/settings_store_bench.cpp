#include <benchmark/benchmark.h>

#include <filesystem>

#include "Engine/Services/SqliteSettingsStore.h"

// A typical save: one record writes a handful of fields and flushes.
static void BM_FlushTenKeys(benchmark::State& state) {
    const auto file = std::filesystem::temp_directory_path() / "tessaro-bench-settings.db";
    std::filesystem::remove(file);
    Engine::SqliteSettingsStore store(file);
    int round = 0;
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i) store.SetInt("Bench.Field" + std::to_string(i), round);
        store.Flush();
        ++round;
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_FlushTenKeys)->Unit(benchmark::kMicrosecond);
