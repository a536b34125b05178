// The scene "Map" headless with all 180 buttons and the player at level 90: the frame at rest,
// frames during a fling over the whole map (sections loading and unloading their pictures),
// frames of the unlock sequence after a won level, and the scene's load and start (180
// buttons and their stored records). Each frame's CPU time is kept; p50 and p99 are reported
// in milliseconds (targets, Release: p99 at most 2 ms at rest and 4 ms while scrolling, the
// frame that loads a section within 16.7 ms, the load and start within 50 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "Engine/Headless/TestApp.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Services/Services.h"
#include "Game/Model/Levels/LevelProgress.h"
#include "Map/Model/MapModel.h"
#include "Map/View/LevelButtonView.h"
#include "Map/View/MapView.h"
#include "Scenes/Map/MapScene.h"

#include "FrameTiming.h"

namespace {

using BenchFrames::ThreadCpuMilliseconds;
using BenchFrames::ReportPercentiles;

using Tavorin::Tessaro::Game::Model::Levels::LevelProgress;
using Tavorin::Tessaro::Map::Model::MapModel;
using Tavorin::Tessaro::Map::View::MapView;

// A player at level 90 who played every level before it.
void StoreLevel90() {
    auto& map = MapModel::instance();
    map.SetCurrentLevelNumberUncapped(90);
    map.SetPreviousLevelNumberUncapped(90);
    map.SetLastPlayedLevelNumber(89);
    map.Save();
    for (int level = 1; level < 90; ++level) {
        auto& progress = LevelProgress::FindOrInitializeByLevelNumber(level);
        progress.startedCount = 1 + level % 3;
        progress.solvedCount = 1;
        progress.solvedOnFirstGo = level % 3 == 0;
    }
}

class MapScreen {
public:
    MapScreen() : app(Engine::ScreenInfo{540, 960, 220}) {
        Engine::Services::Log().SetConsoleOutput(false);
        StoreLevel90();
        Engine::SceneManager::RegisterScene("Map", Tavorin::Tessaro::Scenes::MapScene::Build);
    }
    ~MapScreen() { Engine::SceneManager::UnregisterAllScenes(); }
    void Load() {
        Engine::SceneManager::LoadSceneAsync("Map");
        app.RunFrames(2);
        map = MapView::instance();
        map->UpdateState();
        map->GotoCurrentLevel();
        map->ShowPlayButton(true);
        app.RunFrames(2);
    }
    double Frame() {
        const double before = ThreadCpuMilliseconds();
        app.RunFrames(1);
        return ThreadCpuMilliseconds() - before;
    }
    Engine::Headless::TestApp app;
    MapView* map = nullptr;
};

void BM_MapFramesAtRest(benchmark::State& state) {
    MapScreen screen;
    screen.Load();
    std::vector<double> frameMs;
    for (auto _ : state) frameMs.push_back(screen.Frame());
    state.counters["draw_items"] = static_cast<double>(screen.app.LastFrame().items.size());
    ReportPercentiles(state, std::move(frameMs));
}
BENCHMARK(BM_MapFramesAtRest)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// The content glides from the bottom of the map to its top and back, about two screens a
// frame, so every section loads and unloads its picture on the way.
void BM_MapFramesDuringFling(benchmark::State& state) {
    MapScreen screen;
    screen.Load();
    std::vector<double> frameMs;
    const float bottom = screen.map->bottomScrollY(), top = screen.map->topScrollY();
    const int framesPerPass = 120;
    int frame = 0;
    for (auto _ : state) {
        const int inPass = frame % framesPerPass;
        const bool up = (frame / framesPerPass) % 2 == 0;
        const float t = static_cast<float>(inPass) / framesPerPass;
        screen.map->SetContentY(up ? bottom + (top - bottom) * t : top + (bottom - top) * t);
        frameMs.push_back(screen.Frame());
        ++frame;
    }
    ReportPercentiles(state, std::move(frameMs));
}
BENCHMARK(BM_MapFramesDuringFling)->Iterations(2400)->Unit(benchmark::kMicrosecond);

// Level 90 won: the unlock sequence of level 91 runs, frame by frame, again and again.
void BM_MapFramesDuringUnlock(benchmark::State& state) {
    MapScreen screen;
    screen.Load();
    std::vector<double> frameMs;
    auto* previous = screen.map->GetLevelButtonViewForLevel(90);
    auto* current = screen.map->GetLevelButtonViewForLevel(91);
    Engine::RoutineHandle unlock;
    for (auto _ : state) {
        if (!unlock.IsRunning()) {
            state.PauseTiming();
            current->isLockedLevel = true;
            current->disableUpdateButtonStates = true;
            current->ApplyButtonStates();
            unlock = screen.map->StartRoutine(
                screen.map->AnimateLevelUnlockedCo(Engine::Ref<Tavorin::Tessaro::Map::View::LevelButtonView>(previous),
                                                   Engine::Ref<Tavorin::Tessaro::Map::View::LevelButtonView>(current)));
            state.ResumeTiming();
        }
        frameMs.push_back(screen.Frame());
    }
    ReportPercentiles(state, std::move(frameMs));
}
BENCHMARK(BM_MapFramesDuringUnlock)->Iterations(1200)->Unit(benchmark::kMicrosecond);

// The scene built, woken and started, up to its first drawn frame: what the cover hides.
void BM_MapLoadAndStart(benchmark::State& state) {
    MapScreen screen;
    std::vector<double> loadMs;
    for (auto _ : state) {
        const double before = ThreadCpuMilliseconds();
        screen.Load();
        loadMs.push_back(ThreadCpuMilliseconds() - before);
        state.PauseTiming();
        Engine::SceneManager::UnloadSceneAsync("Map");
        screen.app.RunFrames(2);
        state.ResumeTiming();
    }
    ReportPercentiles(state, std::move(loadMs));
}
BENCHMARK(BM_MapLoadAndStart)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
