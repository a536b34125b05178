// Frames of the store popups in the whole game run headless (the real scenes, a fresh store, a
// fixed seed), on the map as a player sees it: the frame in which the shop opens (its items
// find their shop items, read their store prices and availability, the pack choice lays the
// sheet out). Each opening is timed by the CPU time of that frame; the counters give the p50,
// p99 and the heaviest of them in milliseconds, and the heaviest frame of the whole opening
// (the backdrop's capture included). Target, Release: p99 at most 3 ms of the 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "Engine/Services/Services.h"
#include "Main/View/MainView.h"
#include "Main/View/PopupManager.h"
#include "Main/View/ShopPopup/ShopPopupView.h"
#include "Scenes/GameFlowHarness.h"
#include "Scenes/StartPopupSteps.h"

#include "FrameTiming.h"

namespace {

using namespace Tavorin::Tessaro;
using BenchFrames::ReportPercentiles;
using BenchFrames::ThreadCpuMilliseconds;
using Main::View::PopupView;
using Main::View::ShopPopup::ShopPopupView;

void BM_ShopOpeningFrame(benchmark::State& state) {
    Engine::Services::Log().SetConsoleOutput(false);
    Scenes::Testing::GameFlowHarness game;
    if (!Scenes::Testing::TapStartPlay(game.app) || !game.RunUntilMapTakesTaps()) {
        state.SkipWithError("the map did not come");
        return;
    }
    auto* popups = game.popups();
    bool openedThisFrame = false;
    const Engine::Subscription opened = popups->OnOpenPopup().Subscribe([&](PopupView& popup) {
        if (dynamic_cast<ShopPopupView*>(&popup)) openedThisFrame = true;
    });
    std::vector<double> openingFrameMs;
    std::vector<double> heaviestFrameMs;
    for (auto _ : state) {
        game.mainView()->OpenShopPopup();
        double heaviest = 0;
        openedThisFrame = false;
        for (int frame = 0; frame < 120 && !openedThisFrame; ++frame) {
            const double before = ThreadCpuMilliseconds();
            game.app.RunFrames(1);
            const double spent = ThreadCpuMilliseconds() - before;
            heaviest = std::max(heaviest, spent);
            if (openedThisFrame) openingFrameMs.push_back(spent);
        }
        heaviestFrameMs.push_back(heaviest);
        state.PauseTiming();
        popups->CloseAllPopups();
        game.app.RunUntil([&] { return !popups->hasOpenPopups() && !popups->hasClosingPopups() && !popups->backdropShown(); },
                          240);
        state.ResumeTiming();
    }
    if (openingFrameMs.size() != heaviestFrameMs.size()) state.SkipWithError("an opening never reached the shop's open step");
    std::sort(heaviestFrameMs.begin(), heaviestFrameMs.end());
    if (!heaviestFrameMs.empty()) state.counters["opening_max_ms"] = heaviestFrameMs.back();
    ReportPercentiles(state, std::move(openingFrameMs));
}
BENCHMARK(BM_ShopOpeningFrame)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace
