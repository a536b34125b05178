#pragma once
// A small, fully controlled world for chest tests: one area whose chest contents a test sets,
// a few boosters, a chest order, a level catalogue, a fake clock and a store the test can read.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Services/Services.h"
#include "Shared/Model/ModelRegistry.h"
#include "TestSupport/OverlayResources.h"

namespace Tavorin::Tessaro::Shared::Model::Chests::Testing {

struct AreaChest {
    std::string material;
    int minCoins = 20;
    int maxCoins = 40;
    int cards = 0;
    int minDiamonds = 0;
    int maxDiamonds = 0;
    int duration = 4 * 3600;
};

struct TestBooster {
    std::string name;
    int unlockLevel = 1;
    std::vector<int> levelCards = {0, 5, 15};
};

// A level of the "Map" group in the catalogue, by its mode name.
inline std::string CatalogueJson(const std::vector<std::string>& modes) {
    std::string json = "{\"levels\": [";
    for (std::size_t i = 0; i < modes.size(); ++i) {
        if (i > 0) json += ", ";
        json += "{\"path\": \"Map/level" + std::to_string(i + 1) + ".json\", \"hard\": false, \"mode\": \"" + modes[i] + "\"}";
    }
    return json + "]}";
}

inline std::string AreasJson(const std::vector<AreaChest>& chests) {
    std::string json = "[{\"number\": 1, \"coinsRewardForMove\": 5, \"hintInterval\": 10, \"chests\": [";
    for (std::size_t i = 0; i < chests.size(); ++i) {
        const auto& c = chests[i];
        if (i > 0) json += ", ";
        json += "{\"material\": \"" + c.material + "\", \"minCoins\": " + std::to_string(c.minCoins) +
                ", \"maxCoins\": " + std::to_string(c.maxCoins) + ", \"cards\": " + std::to_string(c.cards) +
                ", \"minDiamonds\": " + std::to_string(c.minDiamonds) + ", \"maxDiamonds\": " +
                std::to_string(c.maxDiamonds) + ", \"duration\": " + std::to_string(c.duration) + "}";
    }
    return json + "]}]";
}

inline std::string BoostersJson(const std::vector<TestBooster>& boosters) {
    std::string json = "{";
    for (std::size_t i = 0; i < boosters.size(); ++i) {
        const auto& b = boosters[i];
        if (i > 0) json += ", ";
        json += "\"" + b.name + "\": {\"description\": \"d\", \"unlockText\": \"u\", \"reelIndex\": " + std::to_string(i / 3) +
                ", \"position\": " + std::to_string(i % 3) + ", \"friendlyName\": \"" + b.name + "\", \"friendlyBombName\": \"b\", \"unlockLevel\": " +
                std::to_string(b.unlockLevel) + ", \"levels\": [";
        for (std::size_t l = 0; l < b.levelCards.size(); ++l) {
            if (l > 0) json += ", ";
            json += "{\"cards\": " + std::to_string(b.levelCards[l]) + "}";
        }
        json += "]}";
    }
    return json + "}";
}

inline std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    return text;
}

class ChestTestWorld {
public:
    ChestTestWorld()
        : resources(TestSupport::OverlayResources::Install()),
          store(std::make_shared<Engine::MemorySettingsStore>()),
          clock(std::make_shared<Engine::FakeClock>(Engine::DateTimeFromUnixMilliseconds(1'700'000'000'000LL))) {
        Engine::Services::SetSettings(store);
        Engine::Services::SetClock(clock);
        Engine::Services::SharedRandom().Seed(7);
        SetAreaChests({{"Wooden"}, {"Silver"}, {"Gold"}, {"Magical"}});
        SetBoosters({{"Moves", 6, {0, 5, 15}}});
        SetChestsOrder({"Wooden", "Silver", "Gold", "Silver", "Wooden", "Silver", "Gold", "Silver", "Magical", "Silver",
                        "Gold", "Silver"});
        SetCatalogue(std::vector<std::string>(20, "Moves"));
    }

    void SetAreaChests(const std::vector<AreaChest>& chests) { resources->Set("Config/Areas", AreasJson(chests)); }
    void SetBoosters(const std::vector<TestBooster>& boosters) { resources->Set("Config/Boosters", BoostersJson(boosters)); }
    void SetChestsOrder(const std::vector<std::string>& lines) { resources->Set("Config/ChestsOrder", Lines(lines)); }
    // The catalogue is asked for with and without its extension.
    void SetCatalogue(const std::vector<std::string>& modes) {
        resources->Set("Config/Levels", CatalogueJson(modes));
        resources->Set("Config/Levels.json", CatalogueJson(modes));
    }

    // Stored values, read by the models when they are first created.
    void StoreInt(const std::string& key, int value) { store->SetInt(key, value); }
    void StoreString(const std::string& key, const std::string& value) { store->SetString(key, value); }
    void SetCurrentMapLevel(int levelNumber) { StoreInt("Map.CurrentLevelNumber", levelNumber); }
    // A level's statistics: losses so far and the loss count of its next extra treasure.
    void SetLosses(int levelNumber, int lostCount, int nextTreasureLostCount) {
        const auto prefix = "LevelProgress." + std::to_string(levelNumber) + ".";
        StoreInt(prefix + "LostCount", lostCount);
        StoreInt(prefix + "NextTreasureLostCount", nextTreasureLostCount);
    }

    int StoredInt(const std::string& key, int defaultValue = -1) const { return store->GetInt(key, defaultValue); }
    std::string StoredString(const std::string& key) const { return store->GetString(key, ""); }

    // The game stopped and started again: every model is dropped, the store is kept.
    static void Restart() { ModelRegistry::ResetAllForTests(); }

    std::shared_ptr<TestSupport::OverlayResources> resources;
    std::shared_ptr<Engine::MemorySettingsStore> store;
    std::shared_ptr<Engine::FakeClock> clock;
};

}  // namespace Tavorin::Tessaro::Shared::Model::Chests::Testing
