#pragma once
// Fixture levels of the single-tile, viral and spawner tests, read from tests/fixtures/singles.
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "Game/Model/Levels/Layer.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Tiles/Tile.h"

namespace Tavorin::Tessaro::Game::Model::Singles::Testing {

inline std::unique_ptr<Levels::Level> LoadFixture(const std::string& name, int number = 1) {
    const std::string path = std::string(TESSARO_TEST_FIXTURES) + "/singles/" + name + ".json";
    std::ifstream file(path);
    if (!file) throw std::runtime_error("missing fixture " + path);
    std::stringstream text;
    text << file.rdbuf();
    return std::make_unique<Levels::Level>("Test", number, text.str());
}

// The tile covering cell (x, y) of a layer, whatever its name.
inline Tiles::Tile* At(const Levels::Level& level, int layer, int x, int y) { return level.GetLayer(layer)->GetTileAtPosition(x, y); }

template <typename T>
T* At(const Levels::Level& level, int layer, int x, int y) {
    return dynamic_cast<T*>(At(level, layer, x, y));
}

inline void Tap(Tiles::Tile* a, Tiles::Tile* b) {
    a->FlipSelected();
    b->FlipSelected();
}

}  // namespace Tavorin::Tessaro::Game::Model::Singles::Testing
