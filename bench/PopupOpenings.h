#pragma once
// What the popup benchmarks share: the game's own main-scene services for the run, and the loop
// that opens a popup on the map, times the frame in which its open step runs (and the frame
// after), lets the caller run and time the popup's own frames (a climb, a walk), then closes
// everything again outside the timing, once per iteration.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/Event.h"
#include "Main/View/GameMainSceneServices.h"
#include "Main/View/MainSceneServices.h"
#include "Main/View/PopupManager.h"
#include "Main/View/PopupView.h"
#include "Scenes/GameFlowHarness.h"

#include "FrameTiming.h"

namespace BenchPopups {

// The game's seams to its meta models for the benchmark's run, as the executable installs them.
class GameServices {
public:
    GameServices() {
        using namespace Tavorin::Tessaro::Main::View;
        MainSceneServices::Install(std::make_shared<GameMainSceneServices>());
    }
    ~GameServices() { Tavorin::Tessaro::Main::View::MainSceneServices::Install(nullptr); }
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;
};

struct Openings {
    // The frame in which the popup's open step ran, one per opening that reached it.
    std::vector<double> openingFrameMs;
    // The heaviest frame from the press to that step (the backdrop's capture included), and the
    // frame after the opening frame, one per opening.
    std::vector<double> heaviestFrameMs;
    std::vector<double> nextFrameMs;
};

struct OpeningLoop {
    // Sets the models up for the next opening, outside the timing.
    std::function<void()> prepare = [] {};
    // Asks for the popup, as a button of the game would.
    std::function<void()> open;
    // Looks at the open popup, outside the timing: an error to stop the benchmark with, or empty.
    std::function<std::string()> check = [] { return std::string(); };
    // Runs the open popup's further frames after the frame after its opening, before the check
    // (the caller times what it wants of them).
    std::function<void()> whileOpen = [] {};
};

// Closes every popup and waits until none is left closing and the backdrop is gone; false when
// that took more than 240 frames.
inline bool CloseEverything(Tavorin::Tessaro::Scenes::Testing::GameFlowHarness& game) {
    auto* popups = game.popups();
    popups->CloseAllPopups();
    return game.app.RunUntil(
        [&] { return !popups->hasOpenPopups() && !popups->hasClosingPopups() && !popups->backdropShown(); }, 240);
}

// Runs one frame of an opening and gives its CPU time. Kept out of line so that a profiler can
// count the opening's frames apart from the set-up and the closing around them:
// valgrind --tool=callgrind --toggle-collect='*BenchPopups::RunOpeningFrame*'.
[[gnu::noinline]] inline double RunOpeningFrame(Tavorin::Tessaro::Scenes::Testing::GameFlowHarness& game) {
    const double before = BenchFrames::ThreadCpuMilliseconds();
    game.app.RunFrames(1);
    return BenchFrames::ThreadCpuMilliseconds() - before;
}

// One opening per iteration of `state`; false (the benchmark skipped with its error) when an
// opening never reached the popup's open step or a check failed.
inline bool TimeOpenings(benchmark::State& state, Tavorin::Tessaro::Scenes::Testing::GameFlowHarness& game,
                         const Tavorin::Tessaro::Main::View::PopupView& popup, const OpeningLoop& loop, Openings& out) {
    using Tavorin::Tessaro::Main::View::PopupView;
    auto* popups = game.popups();
    bool openedThisFrame = false;
    const Engine::Subscription opened = popups->OnOpenPopup().Subscribe([&](PopupView& each) {
        if (&each == &popup) openedThisFrame = true;
    });
    for (auto _ : state) {
        state.PauseTiming();
        loop.prepare();
        state.ResumeTiming();
        // Cleared before the press, so an open step run at once within it is not lost.
        openedThisFrame = false;
        loop.open();
        double heaviest = 0;
        for (int frame = 0; frame < 120 && !openedThisFrame; ++frame) {
            const double spent = RunOpeningFrame(game);
            heaviest = std::max(heaviest, spent);
            if (openedThisFrame) out.openingFrameMs.push_back(spent);
        }
        out.heaviestFrameMs.push_back(heaviest);
        out.nextFrameMs.push_back(RunOpeningFrame(game));
        loop.whileOpen();
        state.PauseTiming();
        if (const std::string error = loop.check(); !error.empty()) {
            state.SkipWithError(error.c_str());
            return false;
        }
        CloseEverything(game);
        // The run's log is kept for its error lines only; 200 openings would fill it.
        game.log.lines.clear();
        state.ResumeTiming();
    }
    if (out.openingFrameMs.size() != out.heaviestFrameMs.size()) {
        state.SkipWithError("an opening never reached the popup's open step");
        return false;
    }
    return true;
}

// The first opening's frame and its heaviest frame: the p99 of many openings hides what the
// first one alone still pays (rows copied, pictures drawn for the first time).
inline void ReportFirstOpening(benchmark::State& state, const Openings& openings) {
    if (openings.openingFrameMs.empty() || openings.heaviestFrameMs.empty()) return;
    state.counters["first_opening_ms"] = openings.openingFrameMs.front();
    state.counters["first_heaviest_ms"] = openings.heaviestFrameMs.front();
}

// The q-quantile (0.5 for the median) of a list of frame times, in milliseconds; 0 for none.
inline double Percentile(std::vector<double> frameMs, double q) {
    if (frameMs.empty()) return 0;
    std::sort(frameMs.begin(), frameMs.end());
    return frameMs[std::min(frameMs.size() - 1, static_cast<std::size_t>(q * static_cast<double>(frameMs.size())))];
}

// The p99 of a list of frame times, in milliseconds; 0 for none.
inline double P99(std::vector<double> frameMs) { return Percentile(std::move(frameMs), 0.99); }

}  // namespace BenchPopups
