// The level screen's frames on a 144-tile board of mixed kinds: the nominal board of
// tests/fixtures/deal/nominal.json with locks and keys, multi, ice, spreading and single tiles
// put in, played by a tap every 30 frames; and the frame in which every view redraws at once
// (ResetShowAsBlocked). Each frame's CPU time is kept; p50 and p99 are reported in
// milliseconds (targets in a Release build: p99 at most 2 ms per frame, 4 ms for the redraw).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/Headless/TestApp.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Services/Services.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Levels/LevelHint.h"
#include "Game/Model/Tiles/PairTile.h"
#include "Game/View/LevelView.h"
#include "Game/View/Tiles/TileView.h"
#include "Scenes/LevelScenes.h"

namespace {

using Tavorin::Tessaro::Game::Model::Levels::Level;
using Tavorin::Tessaro::Game::View::LevelView;
using Tavorin::Tessaro::Game::View::Tiles::TileView;

constexpr int TAP_INTERVAL_FRAMES = 30;

// The nominal board with every 9th plain tile turned into one of the special kinds, in turn.
std::string MixedBoard() {
    std::ifstream file(std::string(TESSARO_TEST_FIXTURES) + "/deal/nominal.json");
    std::stringstream text;
    text << file.rdbuf();
    std::string board = text.str();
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

double ThreadCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

void ReportPercentiles(benchmark::State& state, std::vector<double> frameMs) {
    if (frameMs.empty()) return;
    std::sort(frameMs.begin(), frameMs.end());
    const auto at = [&](double q) { return frameMs[std::min(frameMs.size() - 1, static_cast<std::size_t>(q * frameMs.size()))]; };
    state.counters["p50_ms"] = at(0.50);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = frameMs.back();
}

class LevelScreen {
public:
    LevelScreen() : app(Engine::ScreenInfo{540, 960, 220}) {
        Engine::Services::Log().SetConsoleOutput(false);
        Engine::SceneManager::RegisterScene("GameAssets", Tavorin::Tessaro::Scenes::LevelScenes::BuildGameAssets);
        Engine::SceneManager::RegisterScene("GameShared", Tavorin::Tessaro::Scenes::LevelScenes::BuildGameShared);
        Engine::SceneManager::LoadSceneAsync("GameAssets");
        Engine::SceneManager::LoadSceneAsync("GameShared");
        app.RunFrames(2);
        view = LevelView::instance();
        view->SetVisible(true);
    }
    ~LevelScreen() { Engine::SceneManager::UnregisterAllScenes(); }

    void Start(const std::string& board) {
        Engine::Services::SharedRandom().Seed(3);
        view->ClearLevel();
        view->StartLevel(std::make_unique<Level>("Bench", 1, board));
        app.RunUntil([&] { return Playable(); }, 2000);
    }
    bool Playable() const { return view->level() && view->levelViewInitialized() && view->levelRunning() && !view->inputBlocked(); }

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

void BM_MixedKindsLevelFrames(benchmark::State& state) {
    const std::string board = MixedBoard();
    LevelScreen screen;
    screen.Start(board);
    state.counters["tiles"] = static_cast<double>(screen.view->level()->allTiles().size());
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
            state.PauseTiming();
            screen.Start(board);
            state.ResumeTiming();
        }
    }
    ReportPercentiles(state, std::move(frameMs));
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

}  // namespace
