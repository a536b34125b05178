#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "Engine/Services/Services.h"
#include "Main/Model/Shop/ShopItem.h"
#include "Shared/Model/ModelRegistry.h"
#include "Shared/Model/Store/IapStore.h"
#include "Shared/Model/Store/ScriptedPurchaseFramework.h"

namespace {
using Tavorin::Tessaro::Main::Model::Shop::ShopItem;
using Tavorin::Tessaro::Shared::Model::ModelRegistry;
using Tavorin::Tessaro::Shared::Model::Store::IapStore;
using Tavorin::Tessaro::Shared::Model::Store::ScriptedPurchaseFramework;

void UseShippedResources() {
    static const bool installed = [] {
        Engine::Services::SetResources(std::make_shared<Engine::FileResources>(
            std::vector<std::filesystem::path>{std::filesystem::path(TESSARO_RESOURCE_DIR)}));
        Engine::Services::Log().SetConsoleOutput(false);
        IapStore::SetPurchaseFramework(std::make_shared<ScriptedPurchaseFramework>());
        return true;
    }();
    (void)installed;
}

// Start-up's share: read "Config/Shop" (every item with its stored record), register the
// store items and take the products the framework reports on the next frame.
void StartShopAndStore() {
    ShopItem::LoadConfig();
    IapStore::instance().Initialize();
    Engine::Services::Dispatcher().RunPending();
}

}  // namespace

static void BM_ReadCatalogueAndStartStore(benchmark::State& state) {
    UseShippedResources();
    for (auto _ : state) {
        state.PauseTiming();
        ModelRegistry::ResetAllForTests();
        state.ResumeTiming();
        StartShopAndStore();
        benchmark::DoNotOptimize(IapStore::instance().initialized());
    }
}
BENCHMARK(BM_ReadCatalogueAndStartStore)->Unit(benchmark::kMicrosecond);

// What an open shop asks every 0.99 s: whether each item can be bought now.
static void BM_AvailableSweep(benchmark::State& state) {
    UseShippedResources();
    ModelRegistry::ResetAllForTests();
    StartShopAndStore();
    for (auto _ : state) {
        int available = 0;
        for (const ShopItem* item : ShopItem::FindAll()) available += item->available() ? 1 : 0;
        benchmark::DoNotOptimize(available);
    }
}
BENCHMARK(BM_AvailableSweep)->Unit(benchmark::kMicrosecond);
