// Frames of the main scene's widgets: the currencies panel while ten coins fly into their
// counter and the diamonds count down, and the scrolling list popup with 100 rows being flung.
// Each iteration is one headless frame; besides the mean, the counters give the median, the 99th
// percentile and the longest of the frames' CPU time (the budget is the p99: 1 ms and 2 ms of a
// 16.7 ms frame), and the 99th percentile of their wall time, which a loaded machine inflates.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

#include "Engine/Headless/TestApp.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/UI/ScrollRect.h"
#include "Main/View/CurrenciesPanel/CurrenciesPanelView.h"
#include "Main/View/MainView.h"
#include "Main/View/PopupManager.h"
#include "Scenes/Gallery/GalleryPopupViews.h"
#include "Scenes/Gallery/PopupGallery.h"
#include "Scenes/Main/CurrenciesPanelBuilder.h"
#include "Scenes/Popups/Layouts/ScrollingListPopupLayout.h"
#include "Scenes/SceneBuilding.h"
#include "Shared/Model/Currencies/CoinsCurrency.h"
#include "Shared/Model/Currencies/DiamondsCurrency.h"
#include "Shared/Model/ModelRegistry.h"
#include "Shared/View/CoroutineQueueComponent.h"
#include "Shared/View/SortingLayers.h"

namespace {

using namespace Tavorin::Tessaro;
using Clock = std::chrono::steady_clock;
using Shared::Model::Currencies::Currency;

// A new flight and count-down every 2.5 s: the last icons land after about 1.5 s and their
// copies are gone 2.5 s after they started.
constexpr int kFlightCycleFrames = 150;
// A new fling every 2 s, from the list's top.
constexpr int kFlingCycleFrames = 120;

class FrameTimes {
public:
    template <typename Frame>
    void Time(Frame&& frame) {
        const std::clock_t cpuStart = std::clock();
        const auto wallStart = Clock::now();
        frame();
        wall_.push_back(std::chrono::duration<double, std::micro>(Clock::now() - wallStart).count());
        cpu_.push_back(1e6 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC);
    }
    void Report(benchmark::State& state) {
        if (cpu_.empty()) return;
        std::sort(cpu_.begin(), cpu_.end());
        std::sort(wall_.begin(), wall_.end());
        state.counters["cpu_p50_us"] = At(cpu_, 0.5);
        state.counters["cpu_p99_us"] = At(cpu_, 0.99);
        state.counters["cpu_max_us"] = cpu_.back();
        state.counters["wall_p99_us"] = At(wall_, 0.99);
    }

private:
    static double At(const std::vector<double>& sorted, double share) {
        return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(share * sorted.size()))];
    }

    std::vector<double> cpu_;
    std::vector<double> wall_;
};

void BM_PanelFlightAndCountDownFrame(benchmark::State& state) {
    Shared::Model::ModelRegistry::ResetAllForTests();
    Engine::Headless::TestApp app;
    Engine::GameObject& mainViewObject = Engine::GameObject::Create("MainView");
    Scenes::CurrenciesPanelBuilder::Build(mainViewObject);
    auto& mainView = mainViewObject.AddComponent<Main::View::MainView>();
    app.RunFrames(1);
    mainView.state = Main::View::MainView::State::Map;
    auto* panel = Main::View::CurrenciesPanel::CurrenciesPanelView::instance();
    panel->UpdateState();
    app.AdvanceGameSeconds(0.5f);
    Currency::coins().SetValue(0);
    Currency::diamonds().SetValue(1'000'000);
    app.AdvanceGameSeconds(3);

    FrameTimes times;
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % kFlightCycleFrames == 0) {
            if (Currency::coins().value() > 900'000) Currency::coins().SetValue(0);
            Currency::coins().Increase(250, Currency::IncreaseReason::Won);
            Currency::diamonds().Pay(40, Currency::PayReason::ShopCurrencyPurchase);
        }
        times.Time([&] { app.RunFrames(1); });
    }
    times.Report(state);
}
BENCHMARK(BM_PanelFlightAndCountDownFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

void BM_ListOf100RowsFlungFrame(benchmark::State& state) {
    Shared::Model::ModelRegistry::ResetAllForTests();
    Engine::Headless::TestApp app;
    Engine::GameObject& managerObject = Engine::GameObject::Create("PopupManager");
    Scenes::SceneBuilding::AddCanvas(managerObject, Shared::View::SortingLayers::POPUPS, 0);
    managerObject.AddComponent<Shared::View::CoroutineQueueComponent>();
    Scenes::PopupGallery::BuildSamples(managerObject);
    auto& manager = managerObject.AddComponent<Main::View::PopupManager>();
    app.RunFrames(1);
    auto& list = manager.OpenPopup<Scenes::GalleryListPopupView>();
    app.AdvanceRealSeconds(1);
    Engine::ScrollRect& scroll = Scenes::ScrollingListPopupLayout::ScrollView(list.GetGameObject());

    FrameTimes times;
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % kFlingCycleFrames == 0) {
            scroll.SetContentPosition({0, 0});
            scroll.SetVelocity({0, 6000});
        }
        times.Time([&] { app.RunFrames(1); });
    }
    times.Report(state);
    state.counters["rows"] = static_cast<double>(Scenes::GalleryListPopupView::ROWS);
}
BENCHMARK(BM_ListOf100RowsFlungFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
