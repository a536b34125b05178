// A magnet bomb thrown on the level screen, headless: six tiles blown into the air, each a
// physics body spinning off the screen, with the activators of their partners flying in and
// the blast waves where they land. Every frame from the throw until the last tile is gone is
// timed in CPU time; the report gives the heaviest frame and p99 in milliseconds (target: the
// heaviest below a quarter of a 16.7 ms frame, 4.2 ms, in a Release build).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Headless/TestApp.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Services/Services.h"
#include "Game/Controller/BombController.h"
#include "Game/Controller/ControllerSingletons.h"
#include "Game/Model/Boosters/BoosterName.h"
#include "Game/Model/Levels/BoardTestSupport.h"
#include "Game/Model/Levels/Level.h"
#include "Game/View/LevelView.h"
#include "Scenes/Level/LevelScenes.h"

#include "FrameTiming.h"
#include "LevelScenesAlone.h"

namespace {

using BenchFrames::ThreadCpuMilliseconds;

using Tavorin::Tessaro::Game::Controller::BombController;
using Tavorin::Tessaro::Game::Controller::ControllerSingletons;
using Tavorin::Tessaro::Game::Model::Boosters::BoosterName;
using Tavorin::Tessaro::Game::View::LevelView;

int BodiesUnder(const LevelView& view) {
    int count = 0;
    for (auto* child : view.GetGameObject().Children())
        if (child->GetComponent<Engine::Rigidbody2D>() && !child->IsDestroyRequested()) ++count;
    return count;
}

void BM_MagnetThrowFrames(benchmark::State& state) {
    Engine::Services::Log().SetConsoleOutput(false);
    Engine::Headless::TestApp app(Engine::ScreenInfo{540, 960, 220});
    LevelView* view = Tavorin::Tessaro::Tools::Soak::LoadLevelScenesAlone(app);
    const std::vector<std::vector<std::string>> board{
        {"_"}, {"s1 s2 s3 s4", "s4 s3 s2 s1", "s5 s6 s5 s6", "s7 s8 s8 s7"}};

    std::vector<double> frameMs, heaviestPerThrow;
    int mostBodies = 0;
    unsigned seed = 5;
    for (auto _ : state) {
        state.PauseTiming();
        Engine::Services::SharedRandom().Seed(seed++);
        view->ClearLevel();
        view->StartLevel(Tavorin::Tessaro::Game::Model::Levels::Testing::MakeLevel(board, "\"totalMovesCount\": 0"));
        app.RunUntil([&] { return view->level() && view->levelViewInitialized() && view->levelRunning() && !view->inputBlocked(); },
                     3000);
        auto& bombs = ControllerSingletons::Instance<BombController>();
        bombs.SpawnBombDedicated(BoosterName::Magnet, nullptr);
        app.RunUntil([&] { return bombs.aiming(); }, 600);
        bombs.Activate();
        // The bomb flies in first; timing starts with the frame that throws.
        app.RunUntil([&] { return BodiesUnder(*view) > 0; }, 600);
        state.ResumeTiming();
        double heaviest = 0;
        for (int frame = 0; frame < 180; ++frame) {
            const double before = ThreadCpuMilliseconds();
            app.RunFrames(1);
            const double ms = ThreadCpuMilliseconds() - before;
            frameMs.push_back(ms);
            heaviest = std::max(heaviest, ms);
            mostBodies = std::max(mostBodies, BodiesUnder(*view));
            if (BodiesUnder(*view) == 0 && !bombs.bombInProcess()) break;
        }
        heaviestPerThrow.push_back(heaviest);
    }
    view->ClearLevel();
    Engine::SceneManager::UnregisterAllScenes();
    std::sort(frameMs.begin(), frameMs.end());
    std::sort(heaviestPerThrow.begin(), heaviestPerThrow.end());
    if (frameMs.empty()) return;
    state.counters["bodies"] = mostBodies;
    state.counters["frames"] = static_cast<double>(frameMs.size()) / static_cast<double>(heaviestPerThrow.size());
    state.counters["p99_ms"] = frameMs[std::min(frameMs.size() - 1, static_cast<std::size_t>(0.99 * static_cast<double>(frameMs.size())))];
    state.counters["heaviest_median_ms"] = heaviestPerThrow[heaviestPerThrow.size() / 2];
    state.counters["heaviest_max_ms"] = heaviestPerThrow.back();
}
BENCHMARK(BM_MagnetThrowFrames)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
