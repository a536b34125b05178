// The reshuffle of a stuck board on the level screen, headless, on map level 180's board (160
// tiles): the frames from the request to the last tile of the wave, each one's CPU time kept.
// The heavy ones are where the old views freeze, where the model deals the board anew, and
// where the fresh views are made; the report gives the heaviest frame and p99 in milliseconds
// (target: the heaviest below one 16.7 ms frame in a Release build).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/Headless/TestApp.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Services/Services.h"
#include "Game/Model/Levels/DetachedLevelContext.h"
#include "Game/Model/Levels/Level.h"
#include "Game/View/LevelView.h"
#include "Scenes/Level/LevelScenes.h"

#include "FrameTiming.h"
#include "LevelScenesAlone.h"

namespace {

using BenchFrames::ThreadCpuMilliseconds;

using Tavorin::Tessaro::Game::Model::Levels::DetachedLevelContext;
using Tavorin::Tessaro::Game::Model::Levels::Level;
using Tavorin::Tessaro::Game::View::LevelView;

std::string LevelFile(const std::string& name) {
    const auto path = std::filesystem::path(TESSARO_RESOURCE_DIR) / "Config" / "Levels" / "Map" / name;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("Cannot read benchmark level " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void BM_ReshuffleFrames(benchmark::State& state) {
    Engine::Services::Log().SetConsoleOutput(false);
    Engine::Headless::TestApp app(Engine::ScreenInfo{540, 960, 220});
    LevelView* view = Tavorin::Tessaro::Tools::Soak::LoadLevelScenesAlone(app);
    const std::string board = LevelFile("180.json");

    std::vector<double> frameMs, heaviestPerReshuffle;
    std::size_t tiles = 0;
    std::uint64_t seed = 5;
    for (auto _ : state) {
        state.PauseTiming();
        Engine::Services::SharedRandom().Seed(seed++);
        view->ClearLevel();
        view->StartLevel(std::make_unique<Level>("Map", 180, board, std::make_shared<DetachedLevelContext>()));
        app.RunUntil([&] { return view->level() && view->levelViewInitialized() && view->levelRunning() && !view->inputBlocked(); },
                     3000);
        tiles = view->level() ? view->level()->remainingTiles().size() : 0;
        const int reshuffles = view->level() ? view->level()->reshufflesCount : 0;
        view->Reshuffle();
        state.ResumeTiming();
        double heaviest = 0;
        // Until the wave has passed the last tile and input is free again.
        for (int frame = 0; frame < 1200; ++frame) {
            const double before = ThreadCpuMilliseconds();
            app.RunFrames(1);
            const double ms = ThreadCpuMilliseconds() - before;
            frameMs.push_back(ms);
            heaviest = std::max(heaviest, ms);
            if (view->level()->reshufflesCount > reshuffles && view->inputBlockedCounter() == 0) break;
        }
        heaviestPerReshuffle.push_back(heaviest);
    }
    view->ClearLevel();
    Engine::SceneManager::UnregisterAllScenes();
    std::sort(frameMs.begin(), frameMs.end());
    std::sort(heaviestPerReshuffle.begin(), heaviestPerReshuffle.end());
    if (frameMs.empty()) return;
    state.counters["tiles"] = static_cast<double>(tiles);
    state.counters["frames"] = static_cast<double>(frameMs.size()) / static_cast<double>(heaviestPerReshuffle.size());
    state.counters["p99_ms"] = frameMs[std::min(frameMs.size() - 1, static_cast<std::size_t>(0.99 * static_cast<double>(frameMs.size())))];
    state.counters["heaviest_median_ms"] = heaviestPerReshuffle[heaviestPerReshuffle.size() / 2];
    state.counters["heaviest_max_ms"] = heaviestPerReshuffle.back();
}
BENCHMARK(BM_ReshuffleFrames)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
