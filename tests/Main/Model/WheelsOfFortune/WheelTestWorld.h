#pragma once
// A small world for the wheel tests: wheel tables given as text over the shipped shop, a clock
// the tests move, the player's map level, and a restart that drops every model but keeps the
// store.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Services/Services.h"
#include "Main/Model/WheelsOfFortune/WheelOfFortune.h"
#include "Map/Model/MapModel.h"
#include "Shared/Model/ModelRegistry.h"
#include "TestSupport/OverlayResources.h"

namespace Tavorin::Tessaro::Main::Model::WheelsOfFortune::Testing {

using Slices = std::vector<std::pair<std::string, int>>;

inline std::string Wheel(const std::string& mode, long long spinInterval, long long diamondsPrice, const Slices& slices) {
    std::string text = "{\"mode\": \"" + mode + "\", \"spinInterval\": " + std::to_string(spinInterval) +
                       ", \"diamondsPrice\": " + std::to_string(diamondsPrice) + ", \"items\": [";
    for (std::size_t i = 0; i < slices.size(); ++i) {
        text += (i ? ", " : "") + std::string("{\"shopItem\": \"") + slices[i].first +
                "\", \"weight\": " + std::to_string(slices[i].second) + "}";
    }
    return text + "]}";
}

inline std::string Table(const std::vector<std::string>& wheels) {
    std::string text = "[";
    for (std::size_t i = 0; i < wheels.size(); ++i) text += (i ? ", " : "") + wheels[i];
    return text + "]";
}

// Two wheels of shipped prizes, each prize named once so a test can tell the slices apart.
inline const Slices& SomeSlices() {
    static const Slices slices{{"WheelCoins25", 1}, {"WheelCoins50", 3}, {"WheelCoins100", 6}};
    return slices;
}

struct WheelTestWorld {
    std::shared_ptr<TestSupport::OverlayResources> resources = TestSupport::OverlayResources::Install();
    // A release build: the test build itself is a debug one, whose wheels spin every minute.
    std::shared_ptr<Engine::AppInfo> app = [] {
        auto info = std::make_shared<Engine::AppInfo>();
        info->debugBuild = false;
        Engine::Services::SetApp(info);
        return info;
    }();
    std::shared_ptr<Engine::FakeClock> clock = [] {
        auto fake = std::make_shared<Engine::FakeClock>();
        Engine::Services::SetClock(fake);
        return fake;
    }();

    void UseTable(const std::string& text) { resources->Set("Config/WheelsOfFortune", text); }
    // A free wheel of `free` slices every day and a premium wheel for 25 diamonds every hour.
    void UseWheels(const Slices& free = SomeSlices(), const Slices& premium = SomeSlices()) {
        UseTable(Table({Wheel("Free", 86400, 0, free), Wheel("Premium", 3600, 25, premium)}));
    }

    static void SetLevel(int uncappedLevel) { Map::Model::MapModel::instance().SetCurrentLevelNumberUncapped(uncappedLevel); }
    // As after the app was stopped and started again: every model is read anew from the store.
    static void Restart() { Shared::Model::ModelRegistry::ResetAllForTests(); }

    static WheelOfFortune& Free() { return WheelOfFortune::FindByMode(WheelOfFortune::Mode::Free); }
    static WheelOfFortune& Premium() { return WheelOfFortune::FindByMode(WheelOfFortune::Mode::Premium); }
};

}  // namespace Tavorin::Tessaro::Main::Model::WheelsOfFortune::Testing
