#pragma once
// One layer of the board: a matrix of half-tile cells, each holding the tile that covers it,
// and the set of tiles placed on it. Layer 0 is the floor. The free-rule flags of a layer's
// tiles are recomputed only after the layer was invalidated. A tile's flags depend only on
// the cells beside it on its own layer and the cells over it on the next layer, so a change
// to one tile (it leaves, arrives, is removed or put back) marks only its neighbours stale;
// validation then looks at those instead of the whole layer.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace Tavorin::Tessaro::Game::Model::Tiles {
class Tile;
}

namespace Tavorin::Tessaro::Game::Model::Levels {

class Level;

class Layer {
public:
    static constexpr int OVERSCAN = 3;
    // (HEIGHT + 2 * OVERSCAN) * TILE_SIZE rows and (WIDTH + 2 * OVERSCAN) * TILE_SIZE columns.
    static constexpr int ROWS = 28;
    static constexpr int COLUMNS = 26;

    Layer(int index, Level* level) : index(index), level(level) {}
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

    int index;
    Level* level;
    // Cell (x, y) sits at matrix[y + OVERSCAN][x + OVERSCAN].
    std::array<std::array<Tiles::Tile*, COLUMNS>, ROWS> matrix{};
    // Tiles placed here, removed ones included until they leave; in placement order.
    std::vector<Tiles::Tile*> allTiles;
    // False while some flags are stale. Mark staleness through the calls below, never by
    // writing false here: the layer must know which tiles to look at again.
    bool valid = false;

    Layer* GetPrevious() const { return previous_; }
    Layer* GetNext() const { return next_; }
    // Only the level calls this, as it stacks a new layer on this one.
    void StackNext(Layer& next) {
        next_ = &next;
        next.previous_ = this;
    }
    // Every tile of this layer and the one below is stale.
    void InvalidateLayerAndPreviousLayer();
    // Every tile of this layer is stale.
    void Invalidate();
    // The tile (on this layer) changed: its neighbours here and the tiles under it are stale.
    void InvalidateAround(Tiles::Tile& tile);

    // Only the Tile.layer setter calls these two.
    void AddTileToMatrix(Tiles::Tile& tile);
    void RemoveTileFromFineMatrix(Tiles::Tile& tile);
    // The tile (on this layer) was removed or put back: the cells it holds now stand or not.
    void RefreshCellsOf(const Tiles::Tile& tile);
    void AddToAllTiles(Tiles::Tile& tile);
    void RemoveFromAllTiles(Tiles::Tile& tile);
    // Grows whenever a tile is placed on the layer or leaves it.
    std::size_t tilesVersion() const { return tilesVersion_; }
    // Grows with every change of a tile on this layer (placed, left, removed, put back,
    // solved) and whenever the whole layer is marked stale.
    std::size_t changesCount() const { return changesCount_; }

    // The non-removed tile covering cell (x, y), or null (also outside the matrix).
    Tiles::Tile* GetTileAtPosition(int x, int y) const;
    // The raw cell content, removed tiles included; null outside the matrix.
    Tiles::Tile* GetCell(int x, int y) const;
    bool IsAreaEmpty(int left, int top, int width, int height, bool considerAllTiles) const {
        const std::uint32_t columns = ColumnMask(left, width);
        if (columns == 0) return true;
        const auto& rows = considerAllTiles ? standingCells_ : opaqueCells_;
        const int last = std::min(top + height + OVERSCAN, ROWS);
        for (int row = std::max(top + OVERSCAN, 0); row < last; ++row)
            if (rows[static_cast<std::size_t>(row)] & columns) return false;
        return true;
    }
    // The free rule's questions about a tile standing with its top left cell at (x, y) on
    // this layer, or on the layer below (`Over`): the tile's own two columns are always
    // inside the matrix, so a row's word and a shift answer each.
    bool IsOpaqueBeside(int x, int y, int side) const {
        const int column = x + OVERSCAN + side;  // side: -1 left, 2 right
        if (column < 0 || column >= COLUMNS) return false;
        return ((OpaqueRow(y) | OpaqueRow(y + 1)) >> column) & 1u;
    }
    bool IsOpaqueOver(int x, int y) const { return ((OpaqueRow(y) | OpaqueRow(y + 1)) >> (x + OVERSCAN)) & 3u; }
    bool IsFullOver(int x, int y) const { return ((OpaqueRow(y) & OpaqueRow(y + 1)) >> (x + OVERSCAN) & 3u) == 3u; }
    bool IsAreaFull(int left, int top, int width, int height) const {
        if (width <= 0 || height <= 0) return true;
        if (!InMatrix(left, top) || !InMatrix(left + width - 1, top + height - 1)) return false;
        const std::uint32_t columns = ColumnMask(left, width);
        for (int row = top + OVERSCAN; row < top + height + OVERSCAN; ++row)
            if ((opaqueCells_[static_cast<std::size_t>(row)] & columns) != columns) return false;
        return true;
    }

    // Drops every tile that can onto the layer below; true when one fell. After a pass only a
    // tile that changed here since, or one over cells that changed below, can fall, so the
    // next pass looks only at those (all of the layer's tiles after a change of all of them).
    bool FallDown();
    // Records, without dropping anything, that a pass of FallDown now would drop nothing, when
    // that is so. The first move after a deal then skips the pass over every tile of the board.
    void NoteSettledIfNothingCanFall();
    void Validate();
    // After a validation that looked only around changes: the changed tiles and the tiles it
    // validated again (no tile's flags changed elsewhere). Null after a whole-layer one.
    const std::vector<Tiles::Tile*>* lastTouchedTiles() const { return lastValidationPartial_ ? &touchedTiles_ : nullptr; }

private:
    // A change since the last validation: at (x, y) on this layer (tile set) or on the next.
    struct Change {
        Tiles::Tile* tile;
        int x;
        int y;
    };
    // Past this many changes one pass over the layer is cheaper than looking up neighbours.
    static constexpr std::size_t MAX_CHANGES = 32;

    // Past this many a fall pass looks at every tile again.
    static constexpr std::size_t MAX_FALL_CHANGES = 32;

    void RecordChange(const Change& change, bool onThisLayer);
    // The tile changed on this layer (onThisLayer) or at (x, y) on the layer below.
    void RecordFallChange(const Change& change, bool onThisLayer);
    void MarkAllForFalls();
    bool MayFall(const Tiles::Tile& tile) const;
    void ValidateAroundChanges();
    void CollectTilesIn(int left, int top, int right, int bottom);
    // Adds a standing tile of this layer to staleTiles_ once.
    void AddStale(Tiles::Tile& tile);

    // The bits of the cells of one row, columns left to left + width - 1, clipped to the matrix.
    static std::uint32_t ColumnMask(int left, int width) {
        const int first = std::max(left + OVERSCAN, 0);
        const int end = std::min(left + width + OVERSCAN, COLUMNS);
        if (first >= end) return 0;
        return ((std::uint32_t{1} << (end - first)) - 1) << first;
    }
    std::uint32_t OpaqueRow(int y) const {
        return y + OVERSCAN >= 0 && y + OVERSCAN < ROWS ? opaqueCells_[static_cast<std::size_t>(y + OVERSCAN)] : 0;
    }
    // The bits of row y's cells among columns x and x + 1 whose matrix entry is the tile.
    std::uint32_t CellsHeldBy(const Tiles::Tile& tile, int x, int y) const;
    // Row y's cells given: whether they hold a standing tile, and an opaque one.
    void SetCellBits(int y, std::uint32_t cells, bool stand, bool opaque);

    Layer* previous_ = nullptr;
    Layer* next_ = nullptr;
    // A bit per cell, a word per row (bit x + OVERSCAN of row y + OVERSCAN): the cell holds a
    // tile that is not removed, and one that is also opaque. The free rule asks these areas
    // for every tile it looks at, so they are kept beside the matrix rather than worked out
    // from its tiles each time.
    std::array<std::uint32_t, ROWS> standingCells_{};
    std::array<std::uint32_t, ROWS> opaqueCells_{};
    static_assert(COLUMNS <= 32, "a row's cells must fit in one word");

    // While `valid` is false: true when only the recorded changes made the layer stale.
    bool partlyStale_ = false;
    std::vector<Change> changesHere_;
    std::vector<Change> changesAbove_;
    std::vector<Tiles::Tile*> staleTiles_;  // scratch of ValidateAroundChanges
    // Scratch of ValidateAroundChanges: the top left cells of the tiles in staleTiles_, a bit
    // per cell as in standingCells_, and the first tile found there (read only where the bit
    // is set), so that a tile is found new or seen before without a search.
    std::array<std::uint32_t, ROWS> staleOrigins_{};
    std::array<std::array<const Tiles::Tile*, COLUMNS>, ROWS> staleAt_{};
    std::size_t tilesVersion_ = 0;
    std::size_t changesCount_ = 0;
    // Since the last fall pass: every tile may fall (none has run yet), or only those the
    // changes name; fallChecks_ is their copy the running pass reads.
    bool fallAll_ = true;
    std::vector<Change> fallChangesHere_;
    std::vector<Change> fallChangesBelow_;
    std::vector<Change> fallChecksHere_;
    std::vector<Change> fallChecksBelow_;
    bool lastValidationPartial_ = false;
    std::vector<Tiles::Tile*> touchedTiles_;

    static bool InMatrix(int x, int y) {
        return x + OVERSCAN >= 0 && x + OVERSCAN < COLUMNS && y + OVERSCAN >= 0 && y + OVERSCAN < ROWS;
    }
};

}  // namespace Tavorin::Tessaro::Game::Model::Levels
