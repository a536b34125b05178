#pragma once
// One layer of the board: a matrix of half-tile cells, each holding the tile that covers it,
// and the set of tiles placed on it. Layer 0 is the floor. The free-rule flags of a layer's
// tiles are recomputed only after the layer was invalidated. A tile's flags depend only on
// the cells beside it on its own layer and the cells over it on the next layer, so a change
// to one tile (it leaves, arrives, is removed or put back) marks only its neighbours stale;
// validation then looks at those instead of the whole layer.
#include <array>
#include <cstddef>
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

    Layer* GetPrevious() const;
    Layer* GetNext() const;
    // Every tile of this layer and the one below is stale.
    void InvalidateLayerAndPreviousLayer();
    // Every tile of this layer is stale.
    void Invalidate();
    // The tile (on this layer) changed: its neighbours here and the tiles under it are stale.
    void InvalidateAround(Tiles::Tile& tile);

    // Only the Tile.layer setter calls these two.
    void AddTileToMatrix(Tiles::Tile& tile);
    void RemoveTileFromFineMatrix(Tiles::Tile& tile);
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
    bool IsAreaEmpty(int left, int top, int width, int height, bool considerAllTiles) const;
    bool IsAreaFull(int left, int top, int width, int height) const;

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

    // While `valid` is false: true when only the recorded changes made the layer stale.
    bool partlyStale_ = false;
    std::vector<Change> changesHere_;
    std::vector<Change> changesAbove_;
    std::vector<Tiles::Tile*> staleTiles_;  // scratch of ValidateAroundChanges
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
