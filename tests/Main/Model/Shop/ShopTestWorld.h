#pragma once
// A small world for the shop tests: a catalogue given as text, a clock that tests move, the
// scripted purchase framework and advertising service, and a pump for the main thread.
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Services/Services.h"
#include "Game/Model/VideoAds/EngineVideoAdsProvider.h"
#include "Game/Model/VideoAds/ScriptedAdvertisingService.h"
#include "Shared/Model/Store/IapStore.h"
#include "Shared/Model/Store/ScriptedPurchaseFramework.h"
#include "TestSupport/OverlayResources.h"

namespace Tavorin::Tessaro::Main::Model::Shop::Testing {

// Item objects joined into a catalogue.
inline std::string Catalogue(const std::vector<std::string>& items) {
    std::string text = "{\"items\": [";
    for (std::size_t i = 0; i < items.size(); ++i) text += (i ? ", " : "") + items[i];
    return text + "]}";
}

inline std::string StoreItem(const std::string& type, const std::string& name, int amount,
                             const std::string& productType = "consumable", const std::string& currency = "diamonds",
                             const std::string& extra = "") {
    return "{\"type\": \"" + type + "\", \"name\": \"" + name + "\", \"diamondsPrice\": 0, \"currency\": \"" +
           currency + "\", \"amount\": " + std::to_string(amount) + ", \"productId\": \"id." + name +
           "\", \"friendlyName\": \"" + name + "\", \"description\": \"D\", \"androidNetEurPrice\": 0.83, "
           "\"productType\": \"" + productType + "\"" + extra + "}";
}

inline std::string NoAds() { return StoreItem("noAds", "NoAds", 0, "nonConsumable"); }

struct ShopTestWorld {
    std::shared_ptr<TestSupport::OverlayResources> resources = TestSupport::OverlayResources::Install();
    std::shared_ptr<Engine::FakeClock> clock = [] {
        auto fake = std::make_shared<Engine::FakeClock>();
        Engine::Services::SetClock(fake);
        return fake;
    }();
    std::shared_ptr<Shared::Model::Store::ScriptedPurchaseFramework> framework = [] {
        auto scripted = std::make_shared<Shared::Model::Store::ScriptedPurchaseFramework>();
        Shared::Model::Store::IapStore::SetPurchaseFramework(scripted);
        return scripted;
    }();
    std::shared_ptr<Game::Model::VideoAds::ScriptedAdvertisingService> ads = [] {
        auto scripted = std::make_shared<Game::Model::VideoAds::ScriptedAdvertisingService>();
        Game::Model::VideoAds::EngineVideoAdsProvider::SetAdvertisingService(scripted);
        Game::Model::VideoAds::RegisterVideoAdsProviders();
        return scripted;
    }();

    void UseCatalogue(const std::vector<std::string>& items) { resources->Set("Config/Shop", Catalogue(items)); }

    // Runs what the main thread has queued, as the frames do.
    static int Pump(int frames = 3) {
        int ran = 0;
        for (int i = 0; i < frames; ++i) ran += Engine::Services::Dispatcher().RunPending();
        return ran;
    }

    // Pumps until `done` holds or the wall-clock limit passes (time-outs run on a worker).
    template <typename Done>
    static bool PumpUntil(Done done, std::chrono::milliseconds limit = std::chrono::milliseconds(3000)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Engine::Services::Dispatcher().RunPending();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Initializes the store over the scripted framework and lets the answers arrive.
    static void StartStore() {
        Shared::Model::Store::IapStore::instance().Initialize();
        Pump();
    }
};

}  // namespace Tavorin::Tessaro::Main::Model::Shop::Testing
