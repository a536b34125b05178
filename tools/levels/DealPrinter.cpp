/*
 * Writes a board as plain text, so that a deal can be read or compared outside the game. PrintDeal
 * takes the tiles that are not removed, finds the rectangle of cells they span over all layers,
 * then walks each layer cell by cell and asks TileLabel for a tile's text where its top-left cell
 * comes up. Small helpers pad that text to a fixed width, which keeps the columns in line.
 */
#include "DealPrinter.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <vector>

#include "Game/Model/Levels/Layer.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Tiles/IconTile.h"
#include "Game/Model/Tiles/LockTile.h"
#include "Game/Model/Tiles/MultiBlockingTile.h"
#include "Game/Model/Tiles/StandardTile.h"
#include "Game/Model/Tiles/Tile.h"
#include "Game/Model/Tiles/TileFactory.h"

namespace Tavorin::Tessaro::Tools::Levels {

namespace Tiles = Game::Model::Tiles;

namespace {

constexpr int CELL_WIDTH = 4;

std::string LetterOf(const Tiles::Tile& tile) {
    try {
        return Tiles::TileFactory::GetShortType(tile);
    } catch (const std::exception&) {
        return "?";  // a kind that never stands in a level file
    }
}

std::string TwoDigits(int value) {
    if (value < 0) return "??";
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", value);
    return buffer;
}

std::string Cell(const std::string& text) {
    const std::size_t width = static_cast<std::size_t>(CELL_WIDTH);
    // Pads on the left, so "07" gets two blanks before it. Text of four characters or more goes
    // out uncut and shifts the rest of its row.
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

}  // namespace

std::string TileLabel(const Tiles::Tile& tile) {
    if (const auto* iconTile = dynamic_cast<const Tiles::IconTile*>(&tile)) {
        const std::string icon = TwoDigits(iconTile->iconNumber);
        // The exact type is compared because a dynamic_cast would also accept classes derived from
        // StandardTile, and those would lose their letter.
        if (typeid(tile) == typeid(Tiles::StandardTile)) return icon;
        return LetterOf(tile) + icon;
    }
    if (dynamic_cast<const Tiles::LockTile*>(&tile) || dynamic_cast<const Tiles::MultiBlockingTile*>(&tile))
        return LetterOf(tile) + std::to_string(tile.requiredSolveCount);
    return LetterOf(tile);
}

void PrintDeal(const Game::Model::Levels::Level& level, std::ostream& out) {
    // One frame for all layers, so a cell stands at the same column in every layer.
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    for (const auto& layer : level.layers()) {
        for (const Tiles::Tile* tile : layer->allTiles) {
            if (tile->removed()) continue;
            minX = std::min(minX, tile->x());
            minY = std::min(minY, tile->y());
            // A tile covers two columns and two rows, so one at x 4 stretches the frame to column
            // 5.
            maxX = std::max(maxX, tile->x() + 1);
            maxY = std::max(maxY, tile->y() + 1);
        }
    }
    for (const auto& layer : level.layers()) {
        std::vector<const Tiles::Tile*> tiles;
        for (const Tiles::Tile* tile : layer->allTiles)
            if (!tile->removed()) tiles.push_back(tile);
        out << "layer " << layer->index << (layer->index == 0 ? " (floor)" : "") << ": " << tiles.size() << " tiles\n";
        // A layer without tiles gets its heading alone. This also keeps the loops below off the
        // INT_MAX and INT_MIN start values when the whole board is empty.
        if (tiles.empty()) continue;
        for (int y = minY; y <= maxY; ++y) {
            std::string row;
            for (int x = minX; x <= maxX; ++x) {
                const Tiles::Tile* tile = layer->GetTileAtPosition(x, y);
                if (!tile) {
                    row += Cell(".");
                } else if (tile->x() == x && tile->y() == y) {
                    row += Cell(TileLabel(*tile));
                } else {
                    row += Cell("");
                }
            }
            while (!row.empty() && row.back() == ' ') row.pop_back();
            out << row << '\n';
        }
    }
}

}  // namespace Tavorin::Tessaro::Tools::Levels
