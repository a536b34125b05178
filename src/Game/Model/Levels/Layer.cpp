#include "Game/Model/Levels/Layer.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "Game/Model/Levels/Level.h"
#include "Game/Model/Tiles/Tile.h"

namespace Tavorin::Tessaro::Game::Model::Levels {

Layer* Layer::GetPrevious() const { return index > 0 ? level->GetLayer(index - 1) : nullptr; }

Layer* Layer::GetNext() const { return level->GetLayer(index + 1); }

void Layer::InvalidateLayerAndPreviousLayer() {
    valid = false;
    if (auto* previous = GetPrevious()) previous->valid = false;
}

void Layer::AddTileToMatrix(Tiles::Tile& tile) {
    const int x = tile.x();
    const int y = tile.y();
    if (x < -OVERSCAN || x + 2 > 20 || y < -OVERSCAN || y + 2 > 22) {
        throw std::out_of_range("Invalid tile position: layer:" + std::to_string(index) + "  x:" + std::to_string(x) +
                                "  y:" + std::to_string(y));
    }
    for (int i = x; i <= x + 1; ++i) {
        for (int a = y; a <= y + 1; ++a) {
            auto*& cell = matrix[a + OVERSCAN][i + OVERSCAN];
            if (cell && cell != &tile && !cell->removed()) {
                const std::string otherName = cell->name;
                RemoveTileFromFineMatrix(tile);
                throw std::logic_error("Layer " + std::to_string(index) + " already has a tile at " + std::to_string(i) +
                                       "/" + std::to_string(a) + ": " + otherName + " (" + tile.name +
                                       " wants to go there)");
            }
            cell = &tile;
        }
    }
}

void Layer::RemoveTileFromFineMatrix(Tiles::Tile& tile) {
    for (int i = tile.x(); i <= tile.x() + 1; ++i) {
        for (int a = tile.y(); a <= tile.y() + 1; ++a) {
            if (!InMatrix(i, a)) continue;
            auto*& cell = matrix[a + OVERSCAN][i + OVERSCAN];
            if (cell == &tile) cell = nullptr;
        }
    }
}

void Layer::AddToAllTiles(Tiles::Tile& tile) {
    if (std::find(allTiles.begin(), allTiles.end(), &tile) == allTiles.end()) allTiles.push_back(&tile);
}

void Layer::RemoveFromAllTiles(Tiles::Tile& tile) { std::erase(allTiles, &tile); }

Tiles::Tile* Layer::GetCell(int x, int y) const {
    if (!InMatrix(x, y)) return nullptr;
    return matrix[y + OVERSCAN][x + OVERSCAN];
}

Tiles::Tile* Layer::GetTileAtPosition(int x, int y) const {
    auto* tile = GetCell(x, y);
    return tile && !tile->removed() ? tile : nullptr;
}

bool Layer::IsAreaEmpty(int left, int top, int width, int height, bool considerAllTiles) const {
    for (int i = left; i < left + width; ++i) {
        for (int j = top; j < top + height; ++j) {
            const auto* tile = GetCell(i, j);
            if (tile && !tile->removed() && (considerAllTiles || tile->opaque())) return false;
        }
    }
    return true;
}

bool Layer::IsAreaFull(int left, int top, int width, int height) const {
    for (int i = left; i < left + width; ++i) {
        for (int j = top; j < top + height; ++j) {
            if (!InMatrix(i, j)) return false;
            const auto* tile = GetCell(i, j);
            if (!tile || tile->removed() || !tile->opaque()) return false;
        }
    }
    return true;
}

bool Layer::FallDown() {
    if (index < 2) return false;  // nothing falls onto the floor layer
    auto* previous = GetPrevious();
    bool anyFell = false;
    const auto snapshot = allTiles;
    for (auto* tile : snapshot) {
        if (!tile->removed() && tile->layer() == this && tile->FallDown(*previous)) anyFell = true;
    }
    return anyFell;
}

void Layer::Validate() {
    if (valid) return;
    const auto snapshot = allTiles;
    for (auto* tile : snapshot) {
        if (!tile->removed()) tile->Validate();
    }
    valid = true;
}

}  // namespace Tavorin::Tessaro::Game::Model::Levels
