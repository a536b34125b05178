#include "Game/Model/Levels/Layer.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <string>

#include "Game/Model/Levels/Level.h"
#include "Game/Model/Tiles/Tile.h"

namespace Tavorin::Tessaro::Game::Model::Levels {

void Layer::InvalidateLayerAndPreviousLayer() {
    Invalidate();
    if (auto* previous = GetPrevious()) previous->Invalidate();
}

void Layer::Invalidate() {
    ++changesCount_;
    MarkAllForFalls();
    if (auto* next = GetNext()) next->MarkAllForFalls();
    valid = false;
    partlyStale_ = false;
    changesHere_.clear();
    changesAbove_.clear();
}

void Layer::InvalidateAround(Tiles::Tile& tile) {
    ++changesCount_;
    const Change change{&tile, tile.x(), tile.y()};
    RecordChange(change, true);
    if (auto* previous = GetPrevious()) previous->RecordChange(change, false);
    RecordFallChange(change, true);
    if (auto* next = GetNext()) next->RecordFallChange(change, false);
}

void Layer::MarkAllForFalls() {
    fallAll_ = true;
    fallChangesHere_.clear();
    fallChangesBelow_.clear();
}

void Layer::RecordFallChange(const Change& change, bool onThisLayer) {
    if (fallAll_ || index < 2) return;
    if (fallChangesHere_.size() + fallChangesBelow_.size() >= MAX_FALL_CHANGES) {
        MarkAllForFalls();
        return;
    }
    (onThisLayer ? fallChangesHere_ : fallChangesBelow_).push_back(change);
}

bool Layer::MayFall(const Tiles::Tile& tile) const {
    // A tile that could not fall at the last pass still cannot unless it changed itself (it
    // came here, or came back) or a cell under it was freed: such a cell lies in the 2 x 2
    // area of a change on the layer below, which then overlaps the tile's own.
    for (const Change& change : fallChecksHere_)
        if (change.tile == &tile) return true;
    for (const Change& change : fallChecksBelow_) {
        if (tile.x() <= change.x + 1 && change.x <= tile.x() + 1 && tile.y() <= change.y + 1 && change.y <= tile.y() + 1)
            return true;
    }
    return false;
}

void Layer::RecordChange(const Change& change, bool onThisLayer) {
    if (valid) {
        valid = false;
        partlyStale_ = true;
        changesHere_.clear();
        changesAbove_.clear();
    }
    if (!partlyStale_) return;  // the whole layer is stale already
    if (changesHere_.size() + changesAbove_.size() >= MAX_CHANGES) {
        Invalidate();
        return;
    }
    (onThisLayer ? changesHere_ : changesAbove_).push_back(change);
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
    // All four cells are the tile's now, and inside the matrix.
    const bool stands = !tile.removed();
    for (int a = y; a <= y + 1; ++a) SetCellBits(a, std::uint32_t{3} << (x + OVERSCAN), stands, stands && tile.opaque());
}

void Layer::RefreshCellsOf(const Tiles::Tile& tile) {
    const bool stands = !tile.removed();
    const bool opaque = stands && tile.opaque();
    const int x = tile.x();
    const int y = tile.y();
    for (int row = y; row <= y + 1; ++row)
        if (const std::uint32_t held = CellsHeldBy(tile, x, row)) SetCellBits(row, held, stands, opaque);
}

std::uint32_t Layer::CellsHeldBy(const Tiles::Tile& tile, int x, int y) const {
    // Of the tile's own two cells on row y, those it still holds (a tile placed over a
    // removed one takes its cells).
    if (!InMatrix(x, y) || !InMatrix(x + 1, y)) return 0;
    const auto& row = matrix[static_cast<std::size_t>(y + OVERSCAN)];
    const auto column = static_cast<std::size_t>(x + OVERSCAN);
    return (row[column] == &tile ? std::uint32_t{1} << column : 0u) | (row[column + 1] == &tile ? std::uint32_t{2} << column : 0u);
}

void Layer::SetCellBits(int y, std::uint32_t cells, bool stand, bool opaque) {
    auto& standing = standingCells_[static_cast<std::size_t>(y + OVERSCAN)];
    auto& opaqueRow = opaqueCells_[static_cast<std::size_t>(y + OVERSCAN)];
    standing = stand ? standing | cells : standing & ~cells;
    opaqueRow = opaque ? opaqueRow | cells : opaqueRow & ~cells;
}

void Layer::RemoveTileFromFineMatrix(Tiles::Tile& tile) {
    const int x = tile.x();
    const int y = tile.y();
    for (int row = y; row <= y + 1; ++row) {
        const std::uint32_t held = CellsHeldBy(tile, x, row);
        if (held == 0) continue;
        for (std::uint32_t cells = held; cells != 0; cells &= cells - 1)
            matrix[static_cast<std::size_t>(row + OVERSCAN)][static_cast<std::size_t>(std::countr_zero(cells))] = nullptr;
        SetCellBits(row, held, false, false);
    }
}

void Layer::AddToAllTiles(Tiles::Tile& tile) {
    // Only a tile coming from no layer arrives (Tile::SetLayer), and it left the list of the
    // layer it was on as it left, so it is not in this one.
    allTiles.push_back(&tile);
    ++tilesVersion_;
}

void Layer::RemoveFromAllTiles(Tiles::Tile& tile) {
    // A tile is in the list once at most (AddToAllTiles).
    const auto found = std::find(allTiles.begin(), allTiles.end(), &tile);
    if (found == allTiles.end()) return;
    allTiles.erase(found);
    ++tilesVersion_;
}

Tiles::Tile* Layer::GetCell(int x, int y) const {
    if (!InMatrix(x, y)) return nullptr;
    return matrix[y + OVERSCAN][x + OVERSCAN];
}

Tiles::Tile* Layer::GetTileAtPosition(int x, int y) const {
    auto* tile = GetCell(x, y);
    return tile && !tile->removed() ? tile : nullptr;
}

bool Layer::FallDown() {
    if (index < 2) return false;  // nothing falls onto the floor layer
    auto* previous = GetPrevious();
    // A tile falls when the cells under it are empty. A tile that falls only fills cells
    // below, so after a pass none of this layer's tiles can fall until a tile here or below
    // changes, and every such change is recorded (InvalidateAround, Invalidate). What the
    // pass itself changes is settled with it.
    if (!fallAll_ && fallChangesHere_.empty() && fallChangesBelow_.empty()) return false;
    const bool all = fallAll_;
    fallChecksHere_.swap(fallChangesHere_);
    fallChecksBelow_.swap(fallChangesBelow_);
    fallAll_ = false;
    fallChangesHere_.clear();
    fallChangesBelow_.clear();
    bool anyFell = false;
    const auto snapshot = allTiles;
    for (auto* tile : snapshot) {
        if ((all || MayFall(*tile)) && !tile->removed() && tile->layer() == this && tile->FallDown(*previous)) anyFell = true;
    }
    fallAll_ = false;
    fallChangesHere_.clear();
    fallChangesBelow_.clear();
    fallChecksHere_.clear();
    fallChecksBelow_.clear();
    return anyFell;
}

void Layer::NoteSettledIfNothingCanFall() {
    if (index < 2) return;
    if (!fallAll_ && fallChangesHere_.empty() && fallChangesBelow_.empty()) return;
    const auto* previous = GetPrevious();
    // A pass drops its tiles one after another, but each only fills cells below: when none of
    // them can fall before the pass, none falls during it.
    for (const auto* tile : allTiles) {
        if (!tile->removed() && tile->layer() == this && tile->CanFallOnto(*previous)) return;
    }
    fallAll_ = false;
    fallChangesHere_.clear();
    fallChangesBelow_.clear();
}

void Layer::Validate() {
    if (valid) return;
    lastValidationPartial_ = partlyStale_;
    touchedTiles_.clear();
    if (partlyStale_) {
        ValidateAroundChanges();
    } else {
        const auto snapshot = allTiles;
        for (auto* tile : snapshot) {
            if (!tile->removed()) tile->Validate();
        }
    }
    valid = true;
    partlyStale_ = false;
    changesHere_.clear();
    changesAbove_.clear();
}

void Layer::ValidateAroundChanges() {
    staleTiles_.clear();
    for (const Change& change : changesHere_) {
        // The tile itself (it may share cells with a removed tile that now holds them) ...
        if (change.tile->layer() == this && !change.tile->removed()) AddStale(*change.tile);
        // ... and every tile whose left or right side touches its cells: such a tile holds a
        // cell in the column just left or right of them, on one of their two rows.
        CollectTilesIn(change.x - 1, change.y, change.x + 2, change.y + 1);
    }
    // Tiles whose 2 x 2 area on the next layer overlaps the changed cells there: each holds
    // one of the cells under them.
    for (const Change& change : changesAbove_) CollectTilesIn(change.x, change.y, change.x + 1, change.y + 1);
    for (const Tiles::Tile* tile : staleTiles_)
        staleOrigins_[static_cast<std::size_t>(tile->y() + OVERSCAN)] &= ~(std::uint32_t{1} << (tile->x() + OVERSCAN));
    for (std::size_t i = 0; i < staleTiles_.size(); ++i) staleTiles_[i]->Validate();
    for (const Change& change : changesHere_) touchedTiles_.push_back(change.tile);
    touchedTiles_.insert(touchedTiles_.end(), staleTiles_.begin(), staleTiles_.end());
}

void Layer::AddStale(Tiles::Tile& tile) {
    auto& origins = staleOrigins_[static_cast<std::size_t>(tile.y() + OVERSCAN)];
    const std::uint32_t bit = std::uint32_t{1} << (tile.x() + OVERSCAN);
    auto& seen = staleAt_[static_cast<std::size_t>(tile.y() + OVERSCAN)][static_cast<std::size_t>(tile.x() + OVERSCAN)];
    if (origins & bit) {
        if (seen == &tile) return;
        // Another tile was found at that cell (a removed tile put back under the one that took
        // its place): only a search tells.
        if (std::find(staleTiles_.begin(), staleTiles_.end(), &tile) != staleTiles_.end()) return;
    } else {
        origins |= bit;
        seen = &tile;
    }
    staleTiles_.push_back(&tile);
}

void Layer::CollectTilesIn(int left, int top, int right, int bottom) {
    // Only the cells whose standing bit is set hold a tile that is not removed; left to right
    // within a row, rows top to bottom, as the cells lie.
    const std::uint32_t columns = ColumnMask(left, right - left + 1);
    const int last = std::min(bottom + OVERSCAN, ROWS - 1);
    for (int row = std::max(top + OVERSCAN, 0); row <= last; ++row) {
        for (std::uint32_t cells = standingCells_[static_cast<std::size_t>(row)] & columns; cells != 0; cells &= cells - 1) {
            Tiles::Tile* tile = matrix[static_cast<std::size_t>(row)][static_cast<std::size_t>(std::countr_zero(cells))];
            if (tile->layer() == this) AddStale(*tile);
        }
    }
}

}  // namespace Tavorin::Tessaro::Game::Model::Levels
