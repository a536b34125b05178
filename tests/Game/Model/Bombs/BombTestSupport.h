#pragma once
// Bombs made the way the bomb flow makes them: by class name, for a level.
#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Game/Model/Levels/BoardTestSupport.h"
#include "Game/Model/Tiles/BombTile.h"
#include "Game/Model/Tiles/TileFactory.h"

namespace Tavorin::Tessaro::Game::Model::Tiles::Testing {

inline BombTile* MakeBomb(Levels::Level& level, const std::string& kind) {
    auto tile = TileFactory::NewInstance(kind + "BombTile");
    auto* bomb = dynamic_cast<BombTile*>(tile.get());
    if (!bomb) return nullptr;
    level.Adopt(std::move(tile));
    bomb->name = "SPAWNED_BOMB_0";
    return bomb;
}

using Cells = std::set<std::pair<int, int>>;

inline Cells CellsOf(const std::vector<Tile*>& tiles) {
    Cells cells;
    for (const auto* tile : tiles) cells.emplace(tile->x(), tile->y());
    return cells;
}

}  // namespace Tavorin::Tessaro::Game::Model::Tiles::Testing
