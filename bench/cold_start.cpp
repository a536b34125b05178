// Start to the first interactive map frame: the game started headless in a process of its own
// with a fresh data folder, frames run as fast as they go, Play tapped on the first frame the
// start popup takes a tap, and stopped at the first frame in which the map accepts a level tap.
// The wall time runs from just before the process is spawned until it reports that frame;
// peak RSS is the child's. Five repetitions, median reported (target: 1 s and 150 MB in a
// Release build).
//
//     cold_start                      the benchmark
//     cold_start --cold-start-child   one cold start (what the benchmark spawns)
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "Engine/Headless/TestApp.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Services/AppInfo.h"
#include "Engine/Services/Services.h"
#include "Engine/Services/SqliteSettingsStore.h"
#include "Main/View/MainView.h"
#include "Main/View/PopupManager.h"
#include "Main/View/StartPopup/StartPopupView.h"
#include "Map/View/MapView.h"
#include "Scenes/GameScenes.h"

extern char** environ;

namespace {

using Tavorin::Tessaro::Main::View::MainView;
using Tavorin::Tessaro::Main::View::PopupManager;

constexpr const char* CHILD_FLAG = "--cold-start-child";
constexpr int MAX_FRAMES = 6000;

bool StartPopupTakesTaps() {
    auto* mainView = MainView::instance();
    auto* popups = PopupManager::instance();
    if (!mainView || !mainView->started() || !popups) return false;
    auto* start = popups->FindPopupView(typeid(Tavorin::Tessaro::Main::View::StartPopup::StartPopupView));
    return start && start->isOpen() && !start->opening() && !popups->hasClosingPopups();
}

bool MapTakesTaps() {
    auto* mainView = MainView::instance();
    auto* map = Tavorin::Tessaro::Map::View::MapView::instance();
    auto* popups = PopupManager::instance();
    return mainView && !mainView->enteringMap() && map && map->playButtonVisisble() && popups && !popups->hasOpenPopups();
}

// One cold start; writes one byte to `readyFd` at the first interactive map frame.
int RunChild(int readyFd) {
    const auto folder = std::filesystem::temp_directory_path() / ("tessaro-cold-start-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    Engine::Services::Log().SetConsoleOutput(false);
    Engine::Services::SetSettings(std::make_shared<Engine::SqliteSettingsStore>(folder / "settings.sqlite"));
    auto app = std::make_shared<Engine::AppInfo>();
    app->version = "1.0.0";
    Engine::Services::SetApp(app);
    int result = 1;
    {
        Engine::Headless::TestApp testApp({540, 960, 220});
        Tavorin::Tessaro::Scenes::GameScenes::Register();
        Engine::SceneManager::LoadScene(Tavorin::Tessaro::Scenes::GameScenes::BOOT_SCENE);
        if (testApp.RunUntil(StartPopupTakesTaps, MAX_FRAMES)) {
            testApp.TapObject("PopupManager/StartPopup/StartPopupContent/Play");
            if (testApp.RunUntil(MapTakesTaps, MAX_FRAMES)) {
                const char ready = 1;
                result = write(readyFd, &ready, 1) == 1 ? 0 : 1;
            }
        }
        Engine::SceneManager::UnregisterAllScenes();
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return result;
}

std::string SelfPath() { return std::filesystem::read_symlink("/proc/self/exe").string(); }

void BM_ColdStartToInteractiveMap(benchmark::State& state) {
    const std::string self = SelfPath();
    for (auto _ : state) {
        int fds[2];
        if (pipe(fds) != 0) {
            state.SkipWithError("pipe failed");
            return;
        }
        const std::string fd = std::to_string(fds[1]);
        char* argv[] = {const_cast<char*>(self.c_str()), const_cast<char*>(CHILD_FLAG), const_cast<char*>(fd.c_str()), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        const auto start = std::chrono::steady_clock::now();
        pid_t child = 0;
        const int spawned = posix_spawn(&child, self.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (spawned != 0) {
            close(fds[0]);
            state.SkipWithError("spawn failed");
            return;
        }
        char ready = 0;
        const bool interactive = read(fds[0], &ready, 1) == 1;
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        close(fds[0]);
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        if (!interactive || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the game did not reach an interactive map");
            return;
        }
        state.SetIterationTime(seconds);
        state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    }
}
BENCHMARK(BM_ColdStartToInteractiveMap)->UseManualTime()->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], CHILD_FLAG) == 0) return RunChild(std::atoi(argv[2]));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
