#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "Engine/Services/SqliteSettingsStore.h"

namespace {

std::filesystem::path BenchFile(const char* name) { return std::filesystem::temp_directory_path() / name; }

// A store file with `keys` integer records, as a long-played game leaves it.
std::filesystem::path MakeStoreFile(int keys) {
    const auto file = BenchFile(("tessaro-bench-open-" + std::to_string(keys) + ".db").c_str());
    std::filesystem::remove(file);
    Engine::SqliteSettingsStore store(file);
    for (int i = 0; i < keys; ++i) store.SetInt("LevelProgress." + std::to_string(i) + ".Field" + std::to_string(i % 7), i);
    if (!store.Flush()) throw std::runtime_error("cannot write " + file.string());
    return file;
}

// One check on its own, to set the open's cost against what it checks.
void RunPragma(benchmark::State& state, const char* pragma) {
    const auto file = MakeStoreFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_exec(db, pragma, nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    std::filesystem::remove(file);
}

}  // namespace

// A typical save: one record writes a handful of fields and flushes.
static void BM_FlushTenKeys(benchmark::State& state) {
    const auto file = BenchFile("tessaro-bench-settings.db");
    std::filesystem::remove(file);
    Engine::SqliteSettingsStore store(file);
    int round = 0;
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i) store.SetInt("Bench.Field" + std::to_string(i), round);
        benchmark::DoNotOptimize(store.Flush());
        ++round;
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_FlushTenKeys)->Unit(benchmark::kMicrosecond);

// The start-up cost of the store: open, the full integrity and size checks, reading every key.
static void BM_OpenStore(benchmark::State& state) {
    const auto file = MakeStoreFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Engine::SqliteSettingsStore store(file);
        benchmark::DoNotOptimize(store.HasKey("LevelProgress.1.Field1"));
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_OpenStore)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

static void BM_OpenAndQuickCheck(benchmark::State& state) { RunPragma(state, "PRAGMA quick_check;"); }
BENCHMARK(BM_OpenAndQuickCheck)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

static void BM_OpenAndIntegrityCheck(benchmark::State& state) { RunPragma(state, "PRAGMA integrity_check(1);"); }
BENCHMARK(BM_OpenAndIntegrityCheck)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
