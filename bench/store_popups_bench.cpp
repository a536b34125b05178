// Frames of the store popups in the whole game run headless (the real scenes, a fresh store, a
// fixed seed, the game's own main-scene services as the executable installs them), on the map
// as a player sees it:
// - the frame in which the shop opens (its items find their shop items, read their store prices
//   and availability, the pack choice lays the sheet out). Each opening is timed by the CPU time
//   of that frame; the counters give the p50, p99 and the heaviest of them in milliseconds, and
//   the heaviest frame of the whole opening (the backdrop's capture included). Target, Release:
//   p99 at most 3 ms of the 16.7 ms frame.
// - a frame of the wheel popup with both discs turning at full speed, as they turn together while
//   the popup slides from the free wheel to the premium one. Target, Release: p99 at most 1 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "Engine/Services/Clock.h"
#include "Engine/Core/DateTime.h"
#include "Engine/Services/Services.h"
#include "Main/View/MainView.h"
#include "Main/View/PopupManager.h"
#include "Main/View/ShopPopup/ShopPopupView.h"
#include "Main/View/WheelOfFortunePopup/WheelOfFortunePopupView.h"
#include "Main/View/WheelOfFortunePopup/WheelOfFortuneView.h"
#include "Map/Model/MapModel.h"
#include "Scenes/GameFlowHarness.h"
#include "Scenes/StartPopupSteps.h"
#include "Shared/Model/ModelRegistry.h"

#include "FrameTiming.h"
#include "PopupOpenings.h"

namespace {

using namespace Tavorin::Tessaro;
using BenchFrames::ReportPercentiles;
using BenchFrames::ThreadCpuMilliseconds;
using Main::View::ShopPopup::ShopPopupView;
using Main::View::WheelOfFortunePopup::WheelOfFortunePopupView;

// Each benchmark starts from default services and no model left by the one before, as each
// test does: the wheel's stored spin, say, is read again at its start-up.
void StartFresh() {
    Shared::Model::ModelRegistry::ResetAllForTests();
    Engine::Services::ResetToDefaults();
    Engine::Services::Log().SetConsoleOutput(false);
}

void BM_ShopOpeningFrame(benchmark::State& state) {
    StartFresh();
    BenchPopups::GameServices services;
    Scenes::Testing::GameFlowHarness game;
    if (!Scenes::Testing::TapStartPlay(game.app) || !game.RunUntilMapTakesTaps()) {
        state.SkipWithError("the map did not come");
        return;
    }
    BenchPopups::Openings openings;
    if (!BenchPopups::TimeOpenings(state, game, game.popups()->GetPopupView<ShopPopupView>(),
                                   {.open = [&] { game.mainView()->OpenShopPopup(); }}, openings))
        return;
    std::sort(openings.heaviestFrameMs.begin(), openings.heaviestFrameMs.end());
    if (!openings.heaviestFrameMs.empty()) state.counters["opening_max_ms"] = openings.heaviestFrameMs.back();
    BenchPopups::ReportFirstOpening(state, openings);
    state.counters["next_frame_p99_ms"] = BenchPopups::P99(std::move(openings.nextFrameMs));
    ReportPercentiles(state, std::move(openings.openingFrameMs));
}
BENCHMARK(BM_ShopOpeningFrame)->Iterations(200)->Unit(benchmark::kMillisecond);

void BM_WheelPopupFrameBothTurning(benchmark::State& state) {
    StartFresh();
    auto clock = std::make_shared<Engine::FakeClock>();
    Engine::Services::SetClock(clock);
    // A free spin due already: the wheel opens by itself on the first map entry of a player at a
    // level past the premium wheel's unlock. Stored before the start-up reads the wheels.
    Engine::Services::Settings().SetString("WheelOfFortune.Free.NextSpinAt",
                                           Engine::FormatUniversalSortable(clock->UtcNow() - std::chrono::minutes(1)));
    BenchPopups::GameServices services;
    Scenes::Testing::GameFlowHarness game;
    auto& map = Map::Model::MapModel::instance();
    map.SetCurrentLevelNumberUncapped(30);
    map.SetPreviousLevelNumberUncapped(30);
    map.Save();
    // The popups come with the main scene, after the start popup.
    const auto wheelPopup = [&game]() -> WheelOfFortunePopupView* {
        return game.popups() ? &game.popups()->GetPopupView<WheelOfFortunePopupView>() : nullptr;
    };
    if (!Scenes::Testing::TapStartPlay(game.app) ||
        !game.app.RunUntil([&] { return wheelPopup() && Scenes::Testing::PopupTakesTaps(wheelPopup()); }, 1500)) {
        state.SkipWithError("the wheel popup did not open on the map");
        return;
    }
    WheelOfFortunePopupView& popup = *wheelPopup();
    auto* free = popup.wheelFreeView();
    auto* premium = popup.wheelPayView();
    if (!free || !premium || !popup.wheelPayChild()->ActiveSelf()) {
        state.SkipWithError("the premium wheel is not there");
        return;
    }
    free->SetSelected(true);
    premium->SetSelected(true);
    // Up to full speed, and past the first frames of each disc.
    game.app.AdvanceGameSeconds(3);
    const float freeFrom = free->spinRotation();
    const float premiumFrom = premium->spinRotation();
    std::vector<double> frameMs;
    for (auto _ : state) {
        const double before = ThreadCpuMilliseconds();
        game.app.RunFrames(1);
        frameMs.push_back(ThreadCpuMilliseconds() - before);
    }
    if (free->spinRotation() <= freeFrom || premium->spinRotation() <= premiumFrom) {
        state.SkipWithError("a disc did not turn");
        return;
    }
    ReportPercentiles(state, std::move(frameMs));
}
BENCHMARK(BM_WheelPopupFrameBothTurning)->Iterations(1000)->Unit(benchmark::kMillisecond);

}  // namespace
