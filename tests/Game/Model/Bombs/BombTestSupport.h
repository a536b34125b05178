#pragma once
// Bombs made the way the bomb flow makes them: by class name, for a level.
#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Game/Model/AddOns/AddOnFactory.h"
#include "Game/Model/Levels/BoardTestSupport.h"
#include "Game/Model/Tiles/BombTile.h"
#include "Game/Model/Tiles/FloorTile.h"
#include "Game/Model/Tiles/IceTile.h"
#include "Game/Model/Tiles/IconTile.h"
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

// One tile as "<letter><icon>[*<solves left>][/<ice blocks>][+<add-on letter>][-]@x,y": the
// level-file letter, the icon when it has one, the solves it still needs when more than one,
// the blocked sides of an ice tile, its add-on, and "-" for a floor tile no longer blocked.
inline std::string TileText(const Tile& tile) {
    std::string text = TileFactory::GetShortType(tile);
    if (const auto* icon = dynamic_cast<const IconTile*>(&tile); icon && icon->iconNumber >= 0) text += std::to_string(icon->iconNumber);
    if (tile.requiredSolveCount > 1) text += "*" + std::to_string(tile.requiredSolveCount);
    if (const auto* ice = dynamic_cast<const IceTile*>(&tile)) text += "/" + std::to_string(ice->blockCounter());
    if (tile.addOn()) text += "+" + AddOns::AddOnFactory::GetShortType(*tile.addOn());
    if (const auto* floor = dynamic_cast<const FloorTile*>(&tile); floor && !floor->blocked) text += "-";
    return text + "@" + std::to_string(tile.x()) + "," + std::to_string(tile.y());
}

// The board, one line per layer from the floor up: the tiles on it that are neither removed
// nor solved, by row and then column.
inline std::vector<std::string> BoardText(const Levels::Level& level) {
    std::vector<std::string> lines;
    for (const auto& layer : level.layers()) {
        std::vector<const Tile*> tiles;
        for (const auto* tile : layer->allTiles)
            if (!tile->removed() && !tile->solved()) tiles.push_back(tile);
        std::sort(tiles.begin(), tiles.end(), [](const Tile* a, const Tile* b) {
            return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
        });
        std::string line;
        for (const auto* tile : tiles) {
            if (!line.empty()) line += ' ';
            line += TileText(*tile);
        }
        lines.push_back(line);
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

}  // namespace Tavorin::Tessaro::Game::Model::Tiles::Testing
