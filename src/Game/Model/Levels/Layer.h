#pragma once
// One layer of the board: a matrix of half-tile cells, each holding the tile that covers it,
// and the set of tiles placed on it. Layer 0 is the floor. The free-rule flags of a layer's
// tiles are recomputed only after the layer was invalidated.
#include <array>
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
    bool valid = false;

    Layer* GetPrevious() const;
    Layer* GetNext() const;
    void InvalidateLayerAndPreviousLayer();

    // Only the Tile.layer setter calls these two.
    void AddTileToMatrix(Tiles::Tile& tile);
    void RemoveTileFromFineMatrix(Tiles::Tile& tile);
    void AddToAllTiles(Tiles::Tile& tile);
    void RemoveFromAllTiles(Tiles::Tile& tile);

    // The non-removed tile covering cell (x, y), or null (also outside the matrix).
    Tiles::Tile* GetTileAtPosition(int x, int y) const;
    // The raw cell content, removed tiles included; null outside the matrix.
    Tiles::Tile* GetCell(int x, int y) const;
    bool IsAreaEmpty(int left, int top, int width, int height, bool considerAllTiles) const;
    bool IsAreaFull(int left, int top, int width, int height) const;

    bool FallDown();
    void Validate();

private:
    static bool InMatrix(int x, int y) {
        return x + OVERSCAN >= 0 && x + OVERSCAN < COLUMNS && y + OVERSCAN >= 0 && y + OVERSCAN < ROWS;
    }
};

}  // namespace Tavorin::Tessaro::Game::Model::Levels
