#pragma once
// Small helpers for board tests: a level built from row texts, tile lookup by position, two
// tiles swapped as the reshuffle swaps them and a capture of log lines.
#include <memory>
#include <string>
#include <vector>

#include "Engine/Services/Services.h"
#include "Game/Model/Levels/Layer.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Tiles/Tile.h"

namespace Tavorin::Tessaro::Game::Model::Levels::Testing {

// A level JSON text: layers bottom first, each a list of row texts; `settings` holds extra
// keys (without braces), "totalMovesCount" included when wanted.
inline std::string LevelJson(const std::vector<std::vector<std::string>>& layers, const std::string& settings = "",
                             const std::string& goals = "[]") {
    std::string json = "{";
    json += settings.empty() ? "\"totalMovesCount\": 0" : settings;
    json += ", \"layers\": [";
    for (std::size_t i = 0; i < layers.size(); ++i) {
        json += i ? ", " : "";
        json += "{\"rows\": [";
        for (std::size_t r = 0; r < layers[i].size(); ++r) json += (r ? ", \"" : "\"") + layers[i][r] + "\"";
        json += "]}";
    }
    json += "], \"goals\": " + goals + "}";
    return json;
}

inline std::unique_ptr<Level> MakeLevel(const std::vector<std::vector<std::string>>& layers, const std::string& settings = "",
                                        const std::string& goals = "[]", const std::string& group = "Test", int number = 1) {
    return std::make_unique<Level>(group, number, LevelJson(layers, settings, goals));
}

// The tile the level file put at (layer, x, y), by its name.
inline Tiles::Tile* TileAt(const Level& level, int layer, int x, int y) {
    const auto name = "Tile_L" + std::to_string(layer) + "_Y" + std::to_string(y) + "_X" + std::to_string(x);
    for (auto* tile : level.allTiles())
        if (tile->name == name) return tile;
    return nullptr;
}

template <typename T>
T* TileAt(const Level& level, int layer, int x, int y) {
    return dynamic_cast<T*>(TileAt(level, layer, x, y));
}

struct CapturedLog {
    std::vector<std::string> lines;
    Engine::Subscription subscription = Engine::Services::Log().OnLine().Subscribe(
        [this](const Engine::LogLine& line) { lines.push_back(line.message); });
    CapturedLog() { Engine::Services::Log().SetConsoleOutput(false); }
    ~CapturedLog() { Engine::Services::Log().SetConsoleOutput(true); }
    bool Contains(const std::string& text) const {
        for (const auto& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    int IndexOf(const std::string& text) const {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].find(text) != std::string::npos) return static_cast<int>(i);
        return -1;
    }
};

// A floor row of n floor tiles.
inline std::string FloorRow(int n) {
    std::string row;
    for (int i = 0; i < n; ++i) row += i ? " F" : "F";
    return row;
}

}  // namespace Tavorin::Tessaro::Game::Model::Levels::Testing

#include <map>

namespace Tavorin::Tessaro::Game::Model::Levels::Testing {

// Resources served from memory, for catalogue and level-file tests.
class MemoryResources final : public Engine::IResources {
public:
    explicit MemoryResources(std::map<std::string, std::string> texts) : texts_(std::move(texts)) {}
    std::optional<std::string> TryLoadText(const std::string& path) const override {
        // Like the shipped resources, a path may leave out its extension.
        for (const auto& key : {path, path + ".json"}) {
            if (const auto it = texts_.find(key); it != texts_.end()) return it->second;
        }
        return std::nullopt;
    }
    std::optional<std::filesystem::path> FindFile(const std::string&) const override { return std::nullopt; }

private:
    std::map<std::string, std::string> texts_;
};

inline void UseResources(std::map<std::string, std::string> texts) {
    Engine::Services::SetResources(std::make_shared<MemoryResources>(std::move(texts)));
}

// The shipped test levels under tests/fixtures/levels.
inline void UseFixtureLevels() {
    Engine::Services::SetResources(std::make_shared<Engine::FileResources>(
        std::vector<std::filesystem::path>{std::filesystem::path(TESSARO_TEST_FIXTURES) / "levels"}));
}

// Each takes the other's place, as the reshuffle moves tiles.
inline void SwapPlaces(Tiles::Tile& a, Tiles::Tile& b) {
    Layer* layerA = a.layer();
    Layer* layerB = b.layer();
    const int ax = a.x(), ay = a.y();
    a.SetLayer(nullptr);
    b.SetLayer(nullptr);
    a.SetX(b.x());
    a.SetY(b.y());
    b.SetX(ax);
    b.SetY(ay);
    a.SetLayer(layerB);
    b.SetLayer(layerA);
}

}  // namespace Tavorin::Tessaro::Game::Model::Levels::Testing
