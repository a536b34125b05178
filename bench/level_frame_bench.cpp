// The level screen's frames, headless, on the 144-tile board of tests/fixtures/deal/nominal.json:
// the per-frame work (touch search, spreading-tile pulse, hint timer), a tap every 30 frames
// that selects or solves a pair with its solve and fall tasks, and the build-up of the board.
// Each frame's CPU time is kept; p50 and p99 are reported in milliseconds (target: p99 at most
// 2 ms, 12% of a 16.7 ms frame, in a Release build).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Headless/TestApp.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Services/Services.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Levels/LevelHint.h"
#include "Game/Model/Tiles/PairTile.h"
#include "Game/View/Hud/LevelTimerView.h"
#include "Game/View/Hud/LevelTopPanelView.h"
#include "Game/View/LevelView.h"
#include "Game/View/Tiles/TileView.h"
#include "Scenes/Level/LevelScenes.h"

#include "FrameTiming.h"
#include "LevelScenesAlone.h"

namespace {

using BenchFrames::ThreadCpuMilliseconds;
using BenchFrames::ReportPercentiles;

using Tavorin::Tessaro::Game::Model::Levels::Level;
using Tavorin::Tessaro::Game::View::LevelView;
using Tavorin::Tessaro::Game::View::Tiles::TileView;

constexpr int TAP_INTERVAL_FRAMES = 30;

std::string NominalBoard() {
    std::ifstream file(std::string(TESSARO_TEST_FIXTURES) + "/deal/nominal.json");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The nominal board with every 9th plain tile turned into one of the special kinds, in turn.
std::string MixedBoard() {
    const std::string board = NominalBoard();
    // Locks and multi-blocking tiles name their solve count.
    const std::vector<std::string> kinds = {"l3", "k", "m", "i", "w", "z", "k", "M", "n2"};
    int plain = 0, kind = 0;
    const auto rows = board.find("\"layers\"");
    std::string mixed = board.substr(0, rows);
    for (std::size_t i = rows; i < board.size(); ++i) {
        // A plain tile is the token "s" (or "10s", half a tile across), never a letter of a key.
        const char before = board[i - 1], after = i + 1 < board.size() ? board[i + 1] : '"';
        const bool token = board[i] == 's' && (before == ' ' || before == '"' || before == '0') && (after == ' ' || after == '"');
        if (token && ++plain % 9 == 0) {
            mixed += kinds[static_cast<std::size_t>(kind++) % kinds.size()];
        } else {
            mixed += board[i];
        }
    }
    return mixed;
}

// The level scenes loaded in a headless app, the board started and built.
class LevelScreen {
public:
    LevelScreen() : app(Engine::ScreenInfo{540, 960, 220}) {
        Engine::Services::Log().SetConsoleOutput(false);
        view = Tavorin::Tessaro::Tools::Soak::LoadLevelScenesAlone(app);
    }
    ~LevelScreen() { Engine::SceneManager::UnregisterAllScenes(); }

    void Start(const std::string& board) {
        Engine::Services::SharedRandom().Seed(3);
        view->ClearLevel();
        view->StartLevel(std::make_unique<Level>("Bench", 1, board));
    }
    bool Playable() const { return view->level() && view->levelViewInitialized() && view->levelRunning() && !view->inputBlocked(); }

    // A tap on one tile of the hint's pair, the first and second in turn, so every other tap
    // solves a pair.
    void Tap() {
        const auto pair = view->level()->levelHint().GetBestSolvablePair();
        if (!pair) return;
        const auto* tile = (*pair)[view->level()->selectedTile() ? 1 : 0];
        if (const TileView* tileView = TileView::FindByTile(*tile))
            app.Backend().TouchDown(Engine::Camera::Main()->WorldToScreen(tileView->GetTransform().Position()), 0);
    }

    Engine::Headless::TestApp app;
    LevelView* view = nullptr;
};

// The same board as a Time level with three goals: the HUD's clock runs every frame and its
// label is laid out again only when the shown time changes.
std::string TimedBoardWithThreeGoals() {
    auto board = nlohmann::json::parse(NominalBoard());
    board["totalSeconds"] = 600;
    board["goals"] = nlohmann::json::parse(R"([{"name": "clear", "requiredCount": -1},
        {"name": "clear", "number": 1, "requiredCount": 1}, {"name": "tiles", "requiredCount": -1}])");
    return board.dump();
}

// `check` looks at the screen once the frames have run, while its scenes are still loaded.
void RunLevelFrames(benchmark::State& state, const std::string& board, const std::function<void()>& check = {}) {
    LevelScreen screen;
    screen.Start(board);
    screen.app.RunUntil([&] { return screen.Playable(); }, 2000);
    std::vector<double> frameMs;
    long long frame = 0;
    bool fingerDown = false;
    for (auto _ : state) {
        if (fingerDown) {
            screen.app.Backend().TouchUp({0, 0}, 0);
            fingerDown = false;
        } else if (++frame % TAP_INTERVAL_FRAMES == 0 && screen.Playable()) {
            screen.Tap();
            fingerDown = true;
        }
        const double before = ThreadCpuMilliseconds();
        screen.app.RunFrames(1);
        frameMs.push_back(ThreadCpuMilliseconds() - before);
        if (screen.view->level() && screen.view->level()->finished) {
            // A cleared or stuck board starts again, outside the measurement.
            state.PauseTiming();
            screen.Start(board);
            screen.app.RunUntil([&] { return screen.Playable(); }, 2000);
            state.ResumeTiming();
        }
    }
    if (check) check();
    ReportPercentiles(state, std::move(frameMs));
}

void BM_LevelFrames(benchmark::State& state) { RunLevelFrames(state, NominalBoard()); }
BENCHMARK(BM_LevelFrames)->Iterations(6000)->Unit(benchmark::kMicrosecond);

void BM_TimeLevelFramesWithHud(benchmark::State& state) {
    RunLevelFrames(state, TimedBoardWithThreeGoals(), [&] {
        auto* panel = Tavorin::Tessaro::Game::View::Hud::LevelTopPanelView::instance();
        if (!panel || !panel->GetModeView<Tavorin::Tessaro::Game::View::Hud::LevelTimerView>())
            state.SkipWithError("the timer of the top panel is not shown");
    });
}
BENCHMARK(BM_TimeLevelFramesWithHud)->Iterations(6000)->Unit(benchmark::kMicrosecond);

// A board of mixed kinds (locks and keys, multi, ice, spreading and single tiles).
void BM_MixedKindsLevelFrames(benchmark::State& state) {
    RunLevelFrames(state, MixedBoard(), [&] {
        if (auto* level = LevelView::instance()->level()) state.counters["tiles"] = static_cast<double>(level->allTiles().size());
    });
}
BENCHMARK(BM_MixedKindsLevelFrames)->Iterations(6000)->Unit(benchmark::kMicrosecond);

// Every view recomputes its look in one frame, as when bomb mode ends.
void BM_MixedKindsRedrawAll(benchmark::State& state) {
    const std::string board = MixedBoard();
    LevelScreen screen;
    screen.Start(board);
    std::vector<double> frameMs;
    for (auto _ : state) {
        screen.view->ResetShowAsBlocked();
        const double before = ThreadCpuMilliseconds();
        screen.app.RunFrames(1);
        frameMs.push_back(ThreadCpuMilliseconds() - before);
    }
    ReportPercentiles(state, std::move(frameMs));
}
BENCHMARK(BM_MixedKindsRedrawAll)->Iterations(300)->Unit(benchmark::kMicrosecond);

// The level start: the deal, every tile view made, and the layers rising frame by frame.
void BM_BuildUp(benchmark::State& state) {
    const std::string board = NominalBoard();
    LevelScreen screen;
    std::vector<double> frameMs;
    for (auto _ : state) {
        screen.Start(board);
        for (int frames = 0; frames < 2000 && !screen.Playable(); ++frames) {
            const double before = ThreadCpuMilliseconds();
            screen.app.RunFrames(1);
            frameMs.push_back(ThreadCpuMilliseconds() - before);
        }
    }
    ReportPercentiles(state, std::move(frameMs));
}
BENCHMARK(BM_BuildUp)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
